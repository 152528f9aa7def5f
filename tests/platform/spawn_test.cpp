// Child processes: found beside the program or on PATH, started from an argument array, their
// input given, their errors read back and their status returned.
#include "platform/spawn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Spawn, FindsProgramsBesideItselfThenOnPath) {
  const std::string self = platform::own_folder();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(platform::find_program("qav_platform_tests"), self + "/qav_platform_tests");
  EXPECT_NE(platform::find_program("sh"), "");
  EXPECT_EQ(platform::find_program("qav-no-such-program"), "");
  EXPECT_EQ(platform::find_program("bin/sh"), "");  // a name, not a path
  EXPECT_EQ(platform::find_program(""), "");
}

TEST(Spawn, RunsAChildWithItsInputAndReadsItsErrors) {
  const std::string sh = platform::find_program("sh");
  const std::string big(65535, 'x');  // more than a pipe holds
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string errors;
  } cases[] = {
      {"status and errors", {"-c", "echo oops >&2; exit 3"}, "", 3, "oops\n"},
      {"the input arrives", {"-c", "cat >&2"}, "mission bytes", 0, "mission bytes"},
      {"no shell reads the arguments", {"-c", "echo \"$1\" >&2", "sh", "a b; exit 9"}, "", 0,
       "a b; exit 9\n"},
      {"a child that reads nothing of a large input", {"-c", "exit 4"}, big, 4, ""},
      {"standard output goes nowhere", {"-c", "echo out"}, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::ChildResult r = platform::run_program(sh, c.args, c.input);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.errors, c.errors);
  }
  const platform::ChildResult gone = platform::run_program("/nonexistent/qav-text", {}, "");
  EXPECT_FALSE(gone.started);
  EXPECT_NE(gone.reason.find("/nonexistent/qav-text"), std::string::npos);
}

}  // namespace
