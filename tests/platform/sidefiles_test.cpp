#include "platform/sidefiles.h"

#include <gtest/gtest.h>

#include <pwd.h>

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

// Where the state folder lies, by what the environment gives, down to a folder of the user's
// own in the temporary folder (standing here for /tmp) when there is no home at all.
TEST_F(SideFiles, TheStateFolderIsTheUsersOwnWhateverTheEnvironment) {
  const passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  const std::string passwd_home = pw->pw_dir;
  const std::string tmp = dir_.path() + "/tmp";
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/x/state", "/home/u", "/x/state/qav"},
      {"relative", "/home/u", "/home/u/.local/state/qav"},
      {nullptr, "/home/u", "/home/u/.local/state/qav"},
      {nullptr, nullptr, passwd_home + "/.local/state/qav"},
      {nullptr, "", passwd_home + "/.local/state/qav"},
  };
  const qavtest::ScopedEnv tmpdir("TMPDIR", tmp.c_str());
  for (const Case& c : cases) {
    const qavtest::ScopedEnv xdg("XDG_STATE_HOME", c.xdg);
    const qavtest::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform::state_folder(), c.folder) << (c.xdg ? c.xdg : "-") << " "
                                                  << (c.home ? c.home : "-");
  }
  // No home in the environment nor in passwd: a child without a passwd entry stands for it.
  if (qavtest::CanDropPrivileges()) {
    const int r = qavtest::InChild(
        [] { return setuid(54321) == 0 ? 0 : qavtest::kCannotDrop; },
        [&tmp] {
          unsetenv("XDG_STATE_HOME");
          unsetenv("HOME");
          setenv("TMPDIR", tmp.c_str(), 1);
          return platform::state_folder() == tmp + "/qav-54321" ? 0 : 1;
        });
    EXPECT_EQ(r, 0);
  }
}

// A state folder that someone else could reach into is not used: the folders on the way are
// checked, each missing one made 0700.
TEST_F(SideFiles, AStateFolderSomeoneElseCouldReachIntoIsRefused) {
  const std::string base = dir_.path() + "/home";
  const qavtest::ScopedEnv xdg("XDG_STATE_HOME", nullptr);
  const qavtest::ScopedEnv home("HOME", base.c_str());
  std::string reason;
  ASSERT_TRUE(platform::state_folder_ready(true, &reason)) << reason;
  for (const std::string part : {"/.local", "/.local/state", "/.local/state/qav"}) {
    struct stat st;
    ASSERT_EQ(lstat((base + part).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
  }
  struct Case {
    const char* setup;  // run in the home folder
    const char* says;
    bool needs_second_user;
  };
  const Case cases[] = {
      {"chmod 777 .local/state", ".local/state can be written by others", false},
      {"chmod 770 .local", ".local can be written by others", false},
      {"rm -r .local/state/qav && mkdir -p elsewhere && ln -s ../../elsewhere .local/state/qav",
       ".local/state/qav is a symbolic link", false},
      {"rm -r .local/state/qav && touch .local/state/qav", ".local/state/qav is not a folder",
       false},
      {"", ".local/state/qav belongs to another user", true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(std::system(("rm -rf '" + base + "' && mkdir -p '" + base +
                           "/.local/state/qav' && chmod -R 700 '" + base + "'")
                              .c_str()),
              0);
    if (c.needs_second_user) {
      if (!qavtest::GiveToSecondUser(base + "/.local/state/qav")) continue;
    } else {
      ASSERT_EQ(std::system(("cd '" + base + "' && " + c.setup).c_str()), 0) << c.setup;
    }
    for (bool create : {false, true}) {
      EXPECT_FALSE(platform::state_folder_ready(create, &reason)) << c.setup;
      EXPECT_EQ(reason, "No side files are kept in " + base + "/.local/state/qav: " + base + "/" +
                            c.says)
          << c.setup;
    }
  }
}

// The temporaries of the one writer name their owner as a lock does: those of an editor that
// has ended or ran in an earlier boot go, those of a live one or of another machine stay.
TEST_F(SideFiles, TemporariesAreJudgedByMachineBootProcessAndStart) {
  const platform::Owner me = platform::this_process();
  const std::string mine = platform::temp_name("m.tie");
  auto named = [&](long pid, int64_t start, const std::string& machine, const std::string& boot) {
    // The owner part of a temporary: PID.START.MACHINE.BOOT, the ids hashed.
    std::string name = platform::temp_name("m.tie");
    const std::string own = std::to_string(me.pid) + "." + std::to_string(me.start) + ".";
    const size_t at = name.find(own);
    std::string rest = name.substr(at + own.size());  // MACHINE.BOOT-XXXXXX
    std::string m = rest.substr(0, 8), b = rest.substr(9, 8);
    if (machine != me.machine) m = "00000000";
    if (boot != me.boot) b = "00000000";
    return "." + name.substr(3, at - 3) + std::to_string(pid) + "." + std::to_string(start) +
           "." + m + "." + b + "-Ab12Cd";
  };
  const std::string dead = named(GonePid(), 5, me.machine, me.boot);
  const std::string reused = named(me.pid, me.start + 1, me.machine, me.boot);
  const std::string old_boot = named(me.pid, me.start, me.machine, "other");
  const std::string live = named(me.pid, me.start, me.machine, me.boot);
  const std::string other_machine = named(GonePid(), 5, "other", me.boot);
  for (const std::string& n : {dead, reused, old_boot, live, other_machine}) WriteBytes(n, {1});
  EXPECT_EQ(platform::remove_stale_temps("."), 3);
  EXPECT_EQ(qavtest::DirNames(), (std::vector<std::string>{live, other_machine}));
  EXPECT_EQ(mine.rfind("./.m.tie.qav-", 0), 0u);
}

}  // namespace
