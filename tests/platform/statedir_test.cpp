/*
 * Checks how the state folder is chosen from XDG_STATE_HOME and HOME, how it is created, and what
 * the current folder is called. The first test mostly compares names; the second creates folders
 * and reads their modes back through ModeOf. Environment variables belong to the whole process, so
 * each test sets them through Env objects tied to a scope.
 */
#include "platform/statedir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "support/files.h"

namespace {

using Env = qavtest::ScopedEnv;

// Gives 0 when stat fails, so a folder that was not made fails the comparison with 0700.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(StateDir, FollowsTheXdgRules) {
  qavtest::TempDir dir;
  const std::string home = dir.path() + "/home";
  const Env h("HOME", home.c_str());
  struct Case {
    const char* xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"/var/state", "/var/state/qav"},
      {nullptr, home + "/.local/state/qav"},
      {"", home + "/.local/state/qav"},
      {"relative/state", home + "/.local/state/qav"},  // only absolute paths count
  };
  for (const Case& c : cases) {
    const Env x("XDG_STATE_HOME", c.xdg);
    EXPECT_EQ(platform::state_dir_name(), c.expected) << (c.xdg ? c.xdg : "unset");
  }
  const Env x("XDG_STATE_HOME", nullptr);
  // With neither variable usable there is no folder to name: the name is empty, and make_state_dir
  // must fail and give a reason.
  const Env no_home("HOME", "");
  EXPECT_EQ(platform::state_dir_name(), "");
  std::string made, reason;
  EXPECT_FALSE(platform::make_state_dir(&made, &reason));
  EXPECT_FALSE(reason.empty());
}

TEST(StateDir, IsMadeWithItsParentsForTheUserAlone) {
  qavtest::TempDir dir;
  // Neither "a" nor "b" exists yet, so the call has to make the parents too.
  const std::string xdg = dir.path() + "/a/b";
  const Env x("XDG_STATE_HOME", xdg.c_str());
  std::string made, reason;
  ASSERT_TRUE(platform::make_state_dir(&made, &reason)) << reason;
  EXPECT_EQ(made, xdg + "/qav");
  EXPECT_EQ(ModeOf(made), 0700u);
  EXPECT_EQ(ModeOf(xdg), 0700u);
  ASSERT_TRUE(platform::make_state_dir(&made, &reason)) << reason;  // there already

  // A file where a folder must be.
  const std::string blocked = dir.path() + "/file";
  qavtest::WriteBytes(blocked, {1});
  const Env y("XDG_STATE_HOME", blocked.c_str());
  EXPECT_FALSE(platform::make_state_dir(&made, &reason));
  // The reason names the path that blocks, not the "qav" folder wanted below it.
  EXPECT_EQ(reason, blocked + ": not a folder");
}

TEST(StateDir, CurrentDirIsTheFullPath) {
  qavtest::TempDir dir;
  char real[PATH_MAX];
  // realpath resolves symbolic links, so the test also holds where the temporary folder is reached
  // through one.
  ASSERT_NE(realpath(dir.path().c_str(), real), nullptr);
  EXPECT_EQ(platform::current_dir(), real);
}

}  // namespace
