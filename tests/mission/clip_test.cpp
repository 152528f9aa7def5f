/*
 * Checks how a copied flight-group or message record survives the clipboard file: EncodeClip turns
 * a Clip into bytes, and DecodeClip must give the same Clip back or refuse the bytes and say why.
 * The first three tests use clips built by hand and need no mission. The last one loads a mission
 * into the global tie and its records, takes clips from there, and resets that shared state before
 * and after.
 */
#include "mission/clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "support/mission_files.h"

namespace {

// The record's bytes run 1, 4, 7 and so on modulo 256, so neighbours differ and a dropped or
// shifted byte shows in a comparison.
Clip GroupClip() {
  Clip c;
  c.kind = ClipKind::group;
  c.source = "/home/me/missions/B.TIE";
  c.source_groups = 7;
  c.index = 1;
  for (int i = 0; i < kGroupSize; ++i) c.record.push_back(static_cast<uint8_t>(i * 3 + 1));
  return c;
}

void ExpectSame(const Clip& a, const Clip& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.source, b.source);
  EXPECT_EQ(a.source_groups, b.source_groups);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.record, b.record);
}

TEST(Clip, BytesGiveBackTheClip) {
  const Clip group = GroupClip();
  Clip message;
  message.kind = ClipKind::message;
  message.source = "";  // a mission never saved still has a name; an empty one is kept too
  message.index = 727;
  message.record.assign(kMessageSize, 0xFF);
  for (const Clip& c : {group, message}) {
    Clip back;
    ASSERT_TRUE(DecodeClip(EncodeClip(c), &back));
    ExpectSame(back, c);
  }
}

TEST(Clip, RefusesAnythingButOneWholeClip) {
  const std::vector<uint8_t> good = EncodeClip(GroupClip());
  std::vector<std::vector<uint8_t>> bad = {{}, {'Q', 'A', 'V'}};
  bad.push_back(good);
  bad.back()[0] = 'X';  // not the magic
  bad.push_back(good);
  bad.back()[8] = 'Z';  // no such kind
  bad.push_back(good);
  bad.back()[8] = 'M';  // a message's kind with a group's record
  bad.push_back(good);
  bad.back().pop_back();  // cut short
  bad.push_back(good);
  bad.back().push_back(0);  // one byte more
  bad.push_back(good);
  bad.back()[13] = 0xFF;  // a source longer than the file
  for (const std::vector<uint8_t>& b : bad) {
    // The output starts with index 42, which none of the inputs holds, so a decoder that stores
    // fields before it has checked everything would be caught.
    Clip c = GroupClip();
    c.index = 42;
    EXPECT_FALSE(DecodeClip(b, &c)) << b.size();
    EXPECT_EQ(c.index, 42);  // left as it was
  }
}

// Any one bit changed anywhere in a clip file, and any cut, is refused with its reason: no
// pasted record differs from the one copied.
TEST(Clip, EveryFlippedBitAndEveryCutIsRefusedWithAReason) {
  const std::vector<uint8_t> good = EncodeClip(GroupClip());
  for (size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::vector<uint8_t> b = good;
    b[bit / 8] ^= static_cast<uint8_t>(1 << (bit % 8));
    Clip c;
    std::string reason;
    ASSERT_FALSE(DecodeClip(b, &c, &reason)) << "bit " << bit;
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the reason free.
    ASSERT_EQ(reason.rfind("The clipboard file is damaged", 0), 0u) << bit << ": " << reason;
  }
  struct Case {
    size_t keep;
    const char* reason;
  };
  const std::string cut = "The clipboard file is damaged: it holds " +
                          std::to_string(good.size() - 28) + " bytes where it says ";
  // A null reason means that only the prefix in cut is compared. With 20 bytes dropped, the
  // reported count is 28 below the whole size, because it leaves out 8 of the bytes kept.
  const Case cases[] = {
      {good.size() - 20, nullptr},
      {3, "The clipboard file is damaged"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> b(good.begin(), good.begin() + static_cast<long>(c.keep));
    Clip got;
    std::string reason;
    EXPECT_FALSE(DecodeClip(b, &got, &reason)) << c.keep;
    if (c.reason)
      EXPECT_EQ(reason, c.reason);
    else
      EXPECT_EQ(reason.rfind(cut, 0), 0u) << reason;
  }
  std::vector<uint8_t> older = good;
  older[7] = '1';
  std::string reason;
  Clip got;
  EXPECT_FALSE(DecodeClip(older, &got, &reason));
  EXPECT_NE(reason.find("older qav"), std::string::npos) << reason;
}

TEST(Clip, TakesRecordsFromTheMissionAndKnowsItsOwnNumbering) {
  qavtest::ResetMission();
  const std::vector<uint8_t> bytes = qavtest::MissionBytes(3, 2, 0);
  tie.file_size = static_cast<int32_t>(bytes.size());
  ASSERT_EQ(tie.read_header(bytes.data(), bytes.size()), 1);
  tie.calc_sizes();
  ASSERT_EQ(AllocateMission(tie), ALLOC_OK);
  // The records need their memory, sized from the header's counts, before the image can fill them.
  LoadMissionImage(bytes.data());

  const Clip g = ClipOfGroup(2, "/m/A.TIE");
  EXPECT_EQ(g.kind, ClipKind::group);
  EXPECT_EQ(g.index, 2);
  EXPECT_EQ(g.source_groups, 3);
  // Group 2 takes bytes 1040 to 1331; message 1 below takes 1422 to 1511, after all three groups
  // and message 0.
  EXPECT_EQ(g.record, std::vector<uint8_t>(bytes.begin() + 456 + 2 * 292,
                                           bytes.begin() + 456 + 3 * 292));
  const Clip m = ClipOfMessage(1, "/m/A.TIE");
  EXPECT_EQ(m.record, std::vector<uint8_t>(bytes.begin() + 456 + 3 * 292 + 90,
                                           bytes.begin() + 456 + 3 * 292 + 180));

  // The path alone is not enough: the clip's group count, 3, must also equal the mission's, which
  // drops to 2 below.
  EXPECT_TRUE(ClipNumbersAsHere(g, "/m/A.TIE"));
  EXPECT_FALSE(ClipNumbersAsHere(g, "/n/A.TIE"));  // another folder: another mission
  SetMissionCounts(2, 2);                          // the same mission, renumbered since
  EXPECT_FALSE(ClipNumbersAsHere(g, "/m/A.TIE"));
  qavtest::ResetMission();
}

}  // namespace
