// The clipboard as two processes of the user share it: a copy kept by one is found by another.
#include "state/clipboard.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "state/state.h"
#include "support/files.h"

namespace {

class Clipboard : public ::testing::Test {
 protected:
  qavtest::TempDir dir_;
  const std::string state_ = dir_.path() + "/state";
  const qavtest::ScopedEnv xdg_{"XDG_STATE_HOME", state_.c_str()};
};

Clip MessageClip(uint8_t fill) {
  Clip c;
  c.kind = ClipKind::message;
  c.source = "/m/A.TIE";
  c.source_groups = 4;
  c.index = 3;
  c.record.assign(kMessageSize, fill);
  return c;
}

TEST_F(Clipboard, ACopyKeptByOneProcessIsFoundByAnother) {
  Clip got;
  std::string reason = "not cleared";
  EXPECT_FALSE(GetClip(ClipKind::message, &got, &reason));  // nothing copied yet
  EXPECT_EQ(reason, "");

  // The child keeps a copy and ends; the parent, which never held it, reads it from the file.
  const int kept = qavtest::InChild([] { return 0; }, [] {
    std::string why;
    return PutClip(MessageClip(0x11), &why) ? 0 : 1;
  });
  ASSERT_EQ(kept, 0);
  ASSERT_TRUE(GetClip(ClipKind::message, &got, &reason)) << reason;
  EXPECT_EQ(got.record, MessageClip(0x11).record);
  EXPECT_EQ(got.source, "/m/A.TIE");
  EXPECT_EQ(got.index, 3);

  // And the other way: the parent's next copy replaces it for the next child.
  ASSERT_TRUE(PutClip(MessageClip(0x22), &reason)) << reason;
  const int read = qavtest::InChild([] { return 0; }, [] {
    Clip c;
    std::string why;
    return GetClip(ClipKind::message, &c, &why) && c.record == MessageClip(0x22).record ? 0 : 1;
  });
  EXPECT_EQ(read, 0);
  EXPECT_EQ(qavtest::DirNames(state_ + "/qav"), std::vector<std::string>{"message.clip"});
}

TEST_F(Clipboard, EachKindKeepsItsOwnCopy) {
  Clip group = MessageClip(0);
  group.kind = ClipKind::group;
  group.record.assign(kGroupSize, 0x33);
  std::string reason;
  ASSERT_TRUE(PutClip(group, &reason)) << reason;
  ASSERT_TRUE(PutClip(MessageClip(0x44), &reason)) << reason;
  Clip got;
  ASSERT_TRUE(GetClip(ClipKind::group, &got, &reason)) << reason;
  EXPECT_EQ(got.record, group.record);
  ASSERT_TRUE(GetClip(ClipKind::message, &got, &reason)) << reason;
  EXPECT_EQ(got.record, MessageClip(0x44).record);
}

TEST_F(Clipboard, ADamagedOrUnwritableClipboardSaysSo) {
  std::string reason;
  ASSERT_TRUE(PutClip(MessageClip(1), &reason));
  qavtest::WriteBytes(state_ + "/qav/message.clip", {'Q', 'A', 'V'});
  Clip got = MessageClip(9);
  EXPECT_FALSE(GetClip(ClipKind::message, &got, &reason));
  EXPECT_EQ(reason, "The clipboard file is damaged");
  EXPECT_EQ(got.record, MessageClip(9).record);

  // A file where the state folder must be: the copy cannot be kept, and nothing pretends it was.
  const std::string blocked = dir_.path() + "/blocked";
  qavtest::WriteBytes(blocked, {1});
  const qavtest::ScopedEnv xdg("XDG_STATE_HOME", blocked.c_str());
  EXPECT_FALSE(PutClip(MessageClip(2), &reason));
  EXPECT_EQ(reason, "Cannot make " + blocked + ": Not a directory");
}

TEST_F(Clipboard, TheMissionGoesByItsFolderAndName) {
  SetOpenFileName("B.TIE");
  char real[PATH_MAX];
  ASSERT_NE(realpath(dir_.path().c_str(), real), nullptr);
  EXPECT_EQ(MissionSourceName(), std::string(real) + "/B.TIE");
}

}  // namespace
