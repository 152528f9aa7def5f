/*
 * Follows a mission from raw bytes into memory and back: the bytes are checked, the counts and
 * file size give the section sizes, the sections are copied into the global records, and an image
 * is built from those records again. The tests share the globals tie, hdr, gp, msg, gbl, anim and
 * buffer, so the state is reset around those that load something. Section sizes are written as
 * plain numbers (456 header, 292 per group, 90 per message, 84 goals, 818 block), so a record
 * whose size changes makes a test fail. The three fixed sections add up to the 1358 seen
 * throughout.
 */
#include "mission/tieclass.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/mission_files.h"

namespace {

using qavtest::MissionBytes;

// The goals size is set from the start, while the header and 818-byte block sizes stay 0 until
// calc_sizes runs.
TEST(Tie, StartsEmpty) {
  const TIE t;
  EXPECT_EQ(t.groups, 0);
  EXPECT_EQ(t.messages, 0);
  EXPECT_EQ(t.header_size, 0);
  EXPECT_EQ(t.goals_size, 84);
  EXPECT_EQ(t.anim_size, 0);
  EXPECT_EQ(t.file_size, 0);
  EXPECT_STREQ(t.file_name, "");
}

// The buffer holds what is left after the fixed sections and the records: for 3 groups and 4
// messages in 2631 bytes, 2631 - 1358 - 876 - 360 = 37.
TEST(Tie, CalcSizesFromCountsAndFileSize) {
  struct Case {
    int groups, messages;
    int32_t file_size;
    int groups_size, messages_size, buffer_size;
  };
  // In the last two rows the sections need more than the file has. For 224 groups the remainder is
  // -1231, which 16 bits hold as 64305.
  const Case cases[] = {
      {1, 1, 1740, 292, 90, 0},
      {0, 0, 1358, 0, 0, 0},
      {2, 0, 1942, 584, 0, 0},
      {3, 4, 2631, 876, 360, 37},
      {224, 0, 65535, 65408, 0, 65535 - 1358 - 65408 + 65536},  // 16-bit arithmetic wraps
      {0, 728, 65535, 0, 65520, 65535 - 1358 - 65520 + 65536},
  };
  for (const Case& c : cases) {
    TIE t;
    t.groups = static_cast<int16_t>(c.groups);
    t.messages = static_cast<int16_t>(c.messages);
    t.file_size = c.file_size;
    t.calc_sizes();
    EXPECT_EQ(t.header_size, 456);
    EXPECT_EQ(t.groups_size, c.groups_size);
    EXPECT_EQ(t.messages_size, c.messages_size);
    EXPECT_EQ(t.goals_size, 84);
    EXPECT_EQ(t.anim_size, 818);
    EXPECT_EQ(t.buffer_size, static_cast<uint16_t>(c.buffer_size)) << c.groups << " " << c.messages;
  }
}

// The expected results also fix which complaint wins: a bad marker comes before a short length, so
// an empty file is not_a_mission, while 200 bytes with a good marker are too_short.
TEST(CheckMission, RefusesWhatCannotBeLoaded) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    MissionCheck result;
  };
  std::vector<uint8_t> wrong_marker = MissionBytes(1, 1, 0);
  qavtest::PutWord(wrong_marker, 0, 0xFFFE);
  std::vector<uint8_t> negative = MissionBytes(1, 1, 0);
  // As a signed 16-bit count, 0xFFFF is -1.
  qavtest::PutWord(negative, 4, 0xFFFF);
  std::vector<uint8_t> short_by_one = MissionBytes(2, 3, 0);
  short_by_one.pop_back();
  std::vector<uint8_t> half_header = MissionBytes(0, 0, 0);
  half_header.resize(200);
  std::vector<uint8_t> too_many_groups = MissionBytes(0, 0, 0);
  // The data still has just 1358 bytes, so the answer is too_short and not too_large, which is
  // about the real length.
  qavtest::PutWord(too_many_groups, 2, 225);  // its section alone passes 65,535 bytes
  // The limits are met exactly: 219 groups, 2 messages and 49 trailing bytes make 1358 + 63948 +
  // 180 + 49 = 65535. With 220 groups and nothing else the file is 65598 bytes, one group too
  // many.
  const Case cases[] = {
      {"empty", {}, MissionCheck::not_a_mission},
      {"one byte", {0xFF}, MissionCheck::not_a_mission},
      {"wrong marker", wrong_marker, MissionCheck::not_a_mission},
      {"header cut short", half_header, MissionCheck::too_short},
      {"negative count", negative, MissionCheck::bad_counts},
      {"one byte short of its counts", short_by_one, MissionCheck::too_short},
      {"more groups than fit", too_many_groups, MissionCheck::too_short},
      {"65,536 bytes", MissionBytes(0, 0, 65536 - 1358), MissionCheck::too_large},
      {"no trailing bytes", MissionBytes(2, 3, 0), MissionCheck::ok},
      {"65,535 bytes", MissionBytes(0, 0, 65535 - 1358), MissionCheck::ok},
      {"the most groups", MissionBytes(219, 2, 49), MissionCheck::ok},
      {"the most messages", MissionBytes(0, 713, 7), MissionCheck::ok},
      {"a group too many", MissionBytes(220, 0, 0), MissionCheck::too_large},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckMission(c.bytes.data(), c.bytes.size()), c.result) << c.what;
}

TEST(Tie, SetFileNameTakesADirectoryEntry) {
  TIE t;
  ASSERT_EQ(t.set_file_name({"Long mission name.tie", 1740}), 1);
  EXPECT_STREQ(t.file_name, "Long mission name.tie");
  EXPECT_EQ(t.file_size, 1740);
  const TIE before = t;
  EXPECT_EQ(t.set_file_name({"", 99}), 0);  // an entry without a name changes nothing
  EXPECT_STREQ(t.file_name, before.file_name);
  EXPECT_EQ(t.file_size, before.file_size);
}

// The counts live in both tie and hdr, and the section sizes follow from them, so one call has to
// move all of them. This test has no fixture, hence its own resets before and after.
TEST(Tie, SetMissionCountsKeepsBothCountsAndTheSectionsTogether) {
  qavtest::ResetMission();
  SetMissionCounts(3, 4);
  EXPECT_EQ(tie.groups, 3);
  EXPECT_EQ(tie.messages, 4);
  EXPECT_EQ(hdr.num_groups, 3);
  EXPECT_EQ(hdr.num_messages, 4);
  EXPECT_EQ(tie.groups_size, 3 * 292);
  EXPECT_EQ(tie.messages_size, 4 * 90);
  qavtest::ResetMission();
}

// Resetting on both sides keeps a loaded mission from reaching the next test, even when an
// assertion ends the test early.
class TieFiles : public ::testing::Test {
 protected:
  void SetUp() override { qavtest::ResetMission(); }
  void TearDown() override { qavtest::ResetMission(); }
};

// Loads bytes the way Open does, then writes them back.
std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& bytes) {
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns one.
  EXPECT_EQ(CheckMission(bytes.data(), bytes.size()), MissionCheck::ok);
  TIE t;
  EXPECT_EQ(t.read_header(bytes.data(), bytes.size()), 1);
  // calc_sizes works from the counts and the file size, so both must be set before it; the size of
  // the trailing buffer depends on them.
  t.file_size = static_cast<int32_t>(bytes.size());
  t.calc_sizes();
  EXPECT_EQ(PutMissionInMemory(t, bytes.data()), ALLOC_OK);
  // Takes no argument: the image comes from the global records, so equal bytes show that the load
  // filled them completely.
  return MissionImage();
}

TEST_F(TieFiles, LoadingAndWritingGivesBackEveryByte) {
  struct Shape {
    int groups, messages;
    size_t trailing;
  };
  const Shape shapes[] = {
      {1, 1, 0},   {0, 0, 0},    {3, 0, 17},  {0, 5, 1},   {12, 40, 1000},
      // the largest files: 65,535 bytes with the most groups, or the most messages, they allow
      {219, 2, 65535 - 1358 - 219 * 292 - 2 * 90},
      {219, 0, 65535 - 1358 - 219 * 292},
      {0, 713, 65535 - 1358 - 713 * 90},
      {100, 300, 65535 - 1358 - 100 * 292 - 300 * 90},
  };
  uint8_t seed = 1;
  for (const Shape& s : shapes) {
    // A new seed for each shape changes the pattern, so bytes left over from the previous load
    // would not match.
    const std::vector<uint8_t> bytes = MissionBytes(s.groups, s.messages, s.trailing, seed++);
    EXPECT_EQ(RoundTrip(bytes), bytes) << s.groups << " " << s.messages << " " << s.trailing;
    EXPECT_EQ(tie.buffer_size, s.trailing);
  }
}

TEST_F(TieFiles, SectionsLandInTheirRecords) {
  std::vector<uint8_t> bytes = MissionBytes(2, 1, 3);
  // With 2 groups and 1 message these are 748, 1040 and 1130. The 818-byte block then runs from
  // 1214 to 2031, and the 3 trailing bytes from 2032 to 2034, which makes the last byte buffer[2].
  const size_t group1 = 456 + 292, message0 = 456 + 2 * 292, goals = message0 + 90;
  bytes[group1 + 0x34] = 42;                  // craft of the second group
  bytes[message0 + 74] = 'Q';                 // short id of the message
  bytes[goals + 27] = 1;                      // op of the primary goal
  bytes[goals + 84] = 0xEE;                   // first byte of the 818-byte block
  bytes[bytes.size() - 1] = 0xDD;             // last trailing byte
  RoundTrip(bytes);
  EXPECT_EQ(hdr.num_groups, 2);
  EXPECT_EQ(gp[1].craft, 42);
  EXPECT_EQ(msg[0].short_id[0], 'Q');
  EXPECT_EQ(gbl.primary.op, 1);
  EXPECT_EQ(anim[0], 0xEE);
  EXPECT_EQ(buffer[2], 0xDD);
}

TEST_F(TieFiles, AllocationFailuresNameTheirArray) {
  TIE t;
  t.groups = 1;
  t.messages = 1;
  t.file_size = 1740;
  t.calc_sizes();
  // The order of this list is the order of allocation: groups, messages, then trailing buffer.
  const AllocFailure expected[] = {ALLOC_GRPS, ALLOC_MSG, ALLOC_BUFF};
  for (int n = 1; n <= 3; ++n) {
    // Frees what the previous round managed to allocate before the next failure is set up.
    ReleaseMission();
    FailNthAllocation(n);
    EXPECT_EQ(AllocateMission(t), expected[n - 1]) << n;
  }
  ReleaseMission();
  FailNthAllocation(4);  // beyond the three: nothing fails
  EXPECT_EQ(AllocateMission(t), ALLOC_OK);
}

TEST_F(TieFiles, AFailedPutLeavesNoMissionInMemory) {
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 3);
  TIE t;
  ASSERT_EQ(PrepareMission(bytes.data(), bytes.size(), &t), MissionCheck::ok);
  const AllocFailure expected[] = {ALLOC_GRPS, ALLOC_MSG, ALLOC_BUFF};
  for (int n = 1; n <= 3; ++n) {
    // A good load comes first in each round, so the null pointers below prove that the failed one
    // cleared the old mission, not that nothing was there.
    ASSERT_EQ(PutMissionInMemory(t, bytes.data()), ALLOC_OK);
    FailNthAllocation(n);
    EXPECT_EQ(PutMissionInMemory(t, bytes.data()), expected[n - 1]) << n;
    EXPECT_EQ(gp, nullptr) << n;
    EXPECT_EQ(msg, nullptr) << n;
    EXPECT_EQ(buffer, nullptr) << n;
    // The counts must drop with the arrays, or loops over tie.groups would run through a null
    // pointer.
    EXPECT_EQ(tie.groups, 0) << n;
    EXPECT_EQ(tie.file_size, 0) << n;
  }
}

// A file of 1358 bytes has no groups, messages or trailing bytes, yet all three pointers must be
// non-null after success.
TEST_F(TieFiles, EmptySectionsStillGetBlocks) {
  TIE t;
  t.file_size = 1358;
  t.calc_sizes();
  ASSERT_EQ(AllocateMission(t), ALLOC_OK);
  EXPECT_NE(gp, nullptr);
  EXPECT_NE(msg, nullptr);
  EXPECT_NE(buffer, nullptr);
  ReleaseMission();
  EXPECT_EQ(gp, nullptr);
  ReleaseMission();  // twice is harmless
}

// The one bound: a file below 65,536 bytes, whatever the mix of records and trailing bytes.
TEST_F(TieFiles, RoomForMoreRecordsKeepsTheFileBelow64K) {
  // The second row is full to the byte: 1358 + 218 * 292 + 229 = 65243, and one more group makes
  // 65535. One trailing byte more gives 65536 and is refused. The last row adds nothing to a full
  // file, which is allowed.
  struct Case {
    int groups, messages;
    size_t trailing;
    int more_groups, more_messages;
    bool room;
  } cases[] = {
      {1, 1, 0, 1, 1, true},
      {218, 0, 229, 1, 0, true},     // exactly 65,535 bytes with the new group
      {218, 0, 230, 1, 0, false},
      {218, 0, 229, 1, 1, false},
      {219, 0, 0, 1, 0, false},      // the section alone would still fit 16 bits
      {0, 713, 7, 0, 1, false},
      {0, 712, 7, 0, 1, true},      // exactly 65,535 bytes with the new message
      {100, 300, 0, 0, 100, false},
      {219, 2, 65535 - 1358 - 219 * 292 - 2 * 90, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Called for its effect: it leaves the mission in the globals that MissionHasRoomFor measures.
    RoundTrip(MissionBytes(c.groups, c.messages, c.trailing));
    EXPECT_EQ(MissionHasRoomFor(c.more_groups, c.more_messages), c.room)
        << c.groups << " " << c.messages << " " << c.trailing << " +" << c.more_groups << " +"
        << c.more_messages;
  }
}

// A group or message being set up on its screen is part of the mission as shown, appended as the
// last of its records and counted; it is forgotten when its screen closes.
TEST_F(TieFiles, TheMissionAsShownHoldsThePendingRecords) {
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 3);
  RoundTrip(bytes);
  GROUP g;
  ClearGroup(&g);
  std::memcpy(g.name, "Pending", 8);
  MESSAGE m;
  std::memset(&m, 0x5A, sizeof m);
  const auto* gb = reinterpret_cast<const uint8_t*>(&g);
  const auto* mb = reinterpret_cast<const uint8_t*>(&m);
  std::vector<uint8_t> with_group = bytes;
  // Raises the low byte of the group count at offset 2 from 2 to 3; the high byte stays 0.
  with_group[2] = 3;
  // Goes in at 1040, after the two groups and before the message, which moves back by 292 bytes.
  with_group.insert(with_group.begin() + 456 + 2 * 292, gb, gb + 292);
  std::vector<uint8_t> with_both = with_group;
  with_both[4] = 2;
  // With three groups the messages start at 1332, so the place after the existing one is 1422.
  with_both.insert(with_both.begin() + 456 + 3 * 292 + 90, mb, mb + 90);
  {
    // The record counts as pending for as long as this object lives. The inner scope ends first,
    // so the message drops out while the group is still shown.
    const PendingGroup pending_group(&g);
    EXPECT_EQ(MissionImageAsShown(), with_group);
    {
      const PendingMessage pending_message(&m);
      EXPECT_EQ(MissionImageAsShown(), with_both);
      EXPECT_EQ(MissionImage(), bytes);  // what Save writes: only what joined the arrays
    }
    EXPECT_EQ(MissionImageAsShown(), with_group);
  }
  EXPECT_EQ(MissionImageAsShown(), bytes);
  // The counts in the shown image were raised in the image alone; the global ones never joined in.
  EXPECT_EQ(hdr.num_groups, 2);
  EXPECT_EQ(tie.groups, 2);
}

}  // namespace
