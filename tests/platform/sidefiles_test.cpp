#include "platform/sidefiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bytefile.h"
#include "support/files.h"

namespace {

using qavtest::Exists;
using qavtest::WriteBytes;

// The id of a process that has ended (a child, waited for).
long GonePid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status;
  waitpid(pid, &status, 0);
  return pid;
}

class SideFiles : public ::testing::Test {
 protected:
  qavtest::TempDir dir_;
};

TEST_F(SideFiles, AStampTellsAnyChangeOfTheFile) {
  WriteBytes("m.tie", {1, 2, 3});
  const platform::FileStamp first = platform::stamp_file("m.tie");
  EXPECT_EQ(first.size, 3);
  EXPECT_EQ(platform::stamp_file("m.tie"), first);
  const std::vector<uint8_t> same = {1, 2, 3};
  EXPECT_EQ(platform::stamp_of_read("m.tie", same.data(), same.size()), first);

  // Same size, same time, other bytes.
  const std::string mtime_keeper = "touch -r m.tie keep && ";
  ASSERT_EQ(std::system((mtime_keeper + "printf '\\001\\002\\004' > m.tie && touch -r keep m.tie").c_str()), 0);
  platform::FileStamp changed = platform::stamp_file("m.tie");
  EXPECT_EQ(changed.mtime_ns, first.mtime_ns);
  EXPECT_NE(changed, first);
  // Same bytes under a new inode (a checkout, a save by another program).
  ASSERT_EQ(std::system("printf '\\001\\002\\003' > n.tie && touch -r keep n.tie && mv n.tie m.tie"), 0);
  changed = platform::stamp_file("m.tie");
  EXPECT_EQ(changed.hash, first.hash);
  EXPECT_NE(changed, first);
  EXPECT_EQ(platform::stamp_file("gone.tie").size, -1);
}

TEST_F(SideFiles, OwnersAreKnownByIdAndStart) {
  const platform::Owner me = platform::this_process();
  EXPECT_TRUE(platform::owner_running(me));
  EXPECT_FALSE(platform::owner_running({GonePid(), 0, me.machine, me.boot}));
  // A running process with another start is a reused id, not the owner.
  EXPECT_FALSE(platform::owner_running({me.pid, me.start + 1, me.machine, me.boot}));
}

TEST_F(SideFiles, TemporariesOfKilledSavesAreRemovedOthersKept) {
  WriteBytes("m.tie", {1});
  const long gone = GonePid();
  const std::string dead = ".m.tie.qav-" + std::to_string(gone) + "-abcdef";
  const std::string live = ".m.tie.qav-" + std::to_string(platform::this_process().pid) + "-abcdef";
  const std::string old_style = ".m.tie.qav-Zq12ab";
  const std::string fresh_old_style = ".m.tie.qav-Yq12ab";
  for (const std::string& n : {dead, live, old_style, fresh_old_style, std::string(".other.qav-1-abcdef")})
    WriteBytes(n, {9});
  ASSERT_EQ(std::system(("touch -d '2 hours ago' " + old_style).c_str()), 0);
  EXPECT_EQ(platform::remove_stale_temps("."), 2);
  EXPECT_FALSE(Exists(dead));
  EXPECT_FALSE(Exists(old_style));
  EXPECT_TRUE(Exists(live));
  EXPECT_TRUE(Exists(fresh_old_style));
  EXPECT_TRUE(Exists(".other.qav-1-abcdef"));
  // The safe save does the same before it writes, and names its own temporary for this process.
  WriteBytes(dead, {9});
  std::string reason;
  ASSERT_TRUE(platform::save_file("m.tie", "x", 1, &reason)) << reason;
  EXPECT_FALSE(Exists(dead));
  const std::string own = ".m.tie.qav-" + std::to_string(platform::this_process().pid) + ".";
  EXPECT_EQ(platform::temp_name("m.tie").rfind("./" + own, 0), 0u) << platform::temp_name("m.tie");
}

TEST_F(SideFiles, ReplaceFailuresLeaveNothingBehind) {
  std::string reason;
  ASSERT_TRUE(platform::replace_file("j", "abc", 3, &reason));
  EXPECT_EQ(qavtest::ReadBytes("j"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  // A folder under a regular file cannot be written, also by root.
  WriteBytes("plain", {1});
  EXPECT_FALSE(platform::replace_file("plain/j", "abc", 3, &reason));
  EXPECT_NE(reason.find("Not a directory"), std::string::npos) << reason;
  EXPECT_FALSE(platform::make_folders("plain/state/qav", &reason));
  // The test hook: a folder that refuses every write.
  platform::fail_writes_in(".");
  EXPECT_FALSE(platform::replace_file("j", "xyz", 3, &reason));
  EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
  platform::fail_writes_in("");
  EXPECT_EQ(qavtest::ReadBytes("j"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  EXPECT_EQ(qavtest::DirNames(), (std::vector<std::string>{"j", "plain"}));
  // A temporary of an older version's replace_file left by a process that has gone is removed.
  const std::string left = "j.tmp-" + std::to_string(GonePid()) + "-abcdef";
  WriteBytes(left, {1});
  EXPECT_EQ(platform::remove_stale_temps("."), 1);
  EXPECT_FALSE(Exists(left));
}

TEST_F(SideFiles, TheStateFolderFollowsXdgStateHome) {
  const char* saved = std::getenv("XDG_STATE_HOME");
  const std::string keep = saved ? saved : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
  setenv("XDG_STATE_HOME", "/somewhere/state", 1);
  EXPECT_EQ(platform::state_folder(), "/somewhere/state/qav");
  setenv("XDG_STATE_HOME", "relative", 1);  // a relative one is ignored
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(platform::state_folder(), "/home/u/.local/state/qav");
  setenv("HOME", home.c_str(), 1);
  if (saved) setenv("XDG_STATE_HOME", keep.c_str(), 1);
  else unsetenv("XDG_STATE_HOME");
}

}  // namespace
