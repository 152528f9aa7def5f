// The clipboard as two processes of the user share it: a copy kept by one is found by another.
#include "state/clipboard.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "platform/filecore.h"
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

// Another user prepares the state folder and a link in it to a file of the victim's: the copy
// is refused and says why, and the victim's file is untouched. The link of a clip in the user's
// own folder is replaced, never followed.
TEST_F(Clipboard, APlantedFolderOrLinkNeverRedirectsTheCopy) {
  const std::string victim = dir_.path() + "/profile";
  qavtest::WriteBytes(victim, {'m', 'i', 'n', 'e'});
  const std::string shared = dir_.path() + "/shared";
  struct Case {
    const char* how;
    bool second_user;
    const char* says;
  };
  const Case cases[] = {
      {"chmod 777", false, "can be written by others"},
      {"chmod 700", true, "belongs to another user"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(std::system(("rm -rf " + shared + " && mkdir -p " + shared + "/qav && " + c.how +
                           " " + shared + "/qav")
                              .c_str()),
              0);
    ASSERT_EQ(symlink(victim.c_str(), (shared + "/qav/group.clip").c_str()), 0);
    if (c.second_user && !(qavtest::GiveToSecondUser(shared + "/qav/group.clip") &&
                           qavtest::GiveToSecondUser(shared + "/qav")))
      continue;
    const qavtest::ScopedEnv xdg("XDG_STATE_HOME", shared.c_str());
    Clip group = MessageClip(7);
    group.kind = ClipKind::group;
    group.record.assign(kGroupSize, 7);
    std::string reason;
    EXPECT_FALSE(PutClip(group, &reason)) << c.how;
    EXPECT_EQ(reason, "No side files are kept in " + shared + "/qav: " + shared + "/qav " + c.says);
    EXPECT_EQ(qavtest::ReadBytes(victim), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    Clip got;
    EXPECT_FALSE(GetClip(ClipKind::group, &got, &reason));
    EXPECT_NE(reason, "");
  }
  // In the user's own folder: the link goes, the clip takes its place.
  std::string reason;
  ASSERT_TRUE(PutClip(MessageClip(1), &reason)) << reason;
  const std::string clip = state_ + "/qav/message.clip";
  ASSERT_EQ(unlink(clip.c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), clip.c_str()), 0);
  Clip got;
  EXPECT_FALSE(GetClip(ClipKind::message, &got, &reason));  // never read through the link
  EXPECT_EQ(reason, "The clipboard file " + clip + " is refused: Cannot open: Too many levels of "
                    "symbolic links");
  ASSERT_TRUE(PutClip(MessageClip(2), &reason)) << reason;
  EXPECT_EQ(qavtest::ReadBytes(victim), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
  ASSERT_TRUE(GetClip(ClipKind::message, &got, &reason)) << reason;
  EXPECT_EQ(got.record, MessageClip(2).record);
  // A clip another user owns is not taken.
  if (qavtest::GiveToSecondUser(clip)) {
    EXPECT_FALSE(GetClip(ClipKind::message, &got, &reason));
    EXPECT_EQ(reason, "The clipboard file " + clip + " is refused: Owned by another user");
  }
}

// A copy killed before it was kept leaves a temporary; the next start removes it.
TEST_F(Clipboard, TheTemporaryOfAKilledCopyGoesAtTheNextStart) {
  std::string reason;
  ASSERT_TRUE(PutClip(MessageClip(1), &reason)) << reason;
  const pid_t child = fork();
  if (child == 0) {
    // As a copy killed midway leaves it: a temporary of the writer, of a process that ends.
    const std::string temp = platform::temp_name(state_ + "/qav/group.clip");
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    _exit(mkstemp(name.data()) >= 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(qavtest::DirNames(state_ + "/qav").size(), 2u);
  RemoveLeftClipTemporaries();
  EXPECT_EQ(qavtest::DirNames(state_ + "/qav"), std::vector<std::string>{"message.clip"});
}

}  // namespace
