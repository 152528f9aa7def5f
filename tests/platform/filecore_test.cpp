/*
 * Exercises path splitting, recovery file names, and the writing and reading of whole files under
 * different options. The file tests work on real links, pipes and folders in a temporary
 * directory, since what matters is how each kind of entry is treated. Writes go through one helper
 * that turns a string into the list of parts the writer takes, and the results are then checked
 * from the file system itself.
 */
#include "platform/filecore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

using qavtest::Exists;
using qavtest::ReadBytes;
using qavtest::WriteBytes;

// lstat describes the link itself, where stat would describe its target. A path that does not
// exist counts as no link.
bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Write(const std::string& path, const std::string& text, const platform::WriteOptions& o,
           std::string* reason) {
  // The part only points at the bytes of text, which must therefore outlive the call; here the
  // caller's string does.
  const platform::Part part{text.data(), text.size()};
  return platform::write_file(path, {&part, 1}, o, reason);
}

TEST(FileCore, SplitsAPathIntoFolderAndName) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
  };
  // A path without a slash lies in ".", a file in the root keeps "/" as its folder, and a trailing
  // slash leaves the name empty.
  const Case cases[] = {
      {"m.tie", ".", "m.tie"},     {"a/m.tie", "a", "m.tie"}, {"/m.tie", "/", "m.tie"},
      {"/a/b/m.tie", "/a/b", "m.tie"}, {"a/", "a", ""},       {"", ".", ""},
  };
  for (const Case& c : cases) {
    const platform::PathParts p = platform::split_path(c.path);
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
  }
}

TEST(FileCore, RecoveryFileNamesAreMadeAndReadInOnePlace) {
  const std::string longest(NAME_MAX, 'L');
  struct Case {
    std::string mission;
    int n;
    std::string name;
  };
  // The suffix must fit within NAME_MAX, so a long mission name is cut to make room: ".save" takes
  // 5 characters and ".save.3" takes 7. With a NAME_MAX of 255 that leaves 250 and 248 of the
  // original.
  const Case cases[] = {
      {"m.tie", 0, "m.tie.save"},
      {"m.tie", 1, "m.tie.save.1"},
      {"d/m.tie", 12, "d/m.tie.save.12"},
      {longest, 0, longest.substr(0, NAME_MAX - 5) + ".save"},
      {longest, 3, longest.substr(0, NAME_MAX - 7) + ".save.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::recovery_file_name(c.mission, c.n), c.name);
    const platform::PathParts p = platform::split_path(c.name);
    // The name just made is read back against the full mission name, so the reader has to
    // recognise the shortened form as well.
    EXPECT_EQ(platform::recovery_file_number(platform::base_of(c.mission), p.name), c.n) << c.name;
  }
  // "m.tie.save.01" is refused although 1 is a valid number, which leaves each number a single
  // spelling.
  for (const char* other : {"m.tie", "m.tie.save.", "m.tie.save.x", "m.tie.save.01",
                            "m.tie.saved", "n.tie.save", "m.tie.save.declined"})
    EXPECT_EQ(platform::recovery_file_number("m.tie", other), -1) << other;
}

TEST(FileCore, TheWritersOptionsDecideLinksModesAndReplacing) {
  qavtest::TempDir dir;
  WriteBytes("victim", {'v'});
  std::string reason;
  // Not following: a link is replaced by the file, its target untouched.
  ASSERT_EQ(symlink("victim", "side"), 0);
  ASSERT_TRUE(Write("side", "new", platform::side_write(), &reason)) << reason;
  EXPECT_FALSE(IsLink("side"));
  EXPECT_EQ(ReadBytes("victim"), std::vector<uint8_t>{'v'});
  struct stat st;
  ASSERT_EQ(stat("side", &st), 0);
  // The mask removes the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // Following: the mission's link saves into its target.
  ASSERT_EQ(symlink("victim", "mission"), 0);
  ASSERT_TRUE(Write("mission", "saved", platform::mission_write(), &reason)) << reason;
  EXPECT_TRUE(IsLink("mission"));
  EXPECT_EQ(ReadBytes("victim"), (std::vector<uint8_t>{'s', 'a', 'v', 'e', 'd'}));
  // New only: neither a file nor a link (dangling or not) of that name is replaced.
  ASSERT_EQ(symlink("absent", "dangling"), 0);
  for (const char* taken : {"side", "mission", "dangling"}) {
    // Cleared on each round, so that an EEXIST left by the previous name cannot satisfy the check
    // below.
    errno = 0;
    EXPECT_FALSE(Write(taken, "x", platform::lock_write(), &reason)) << taken;
    EXPECT_EQ(errno, EEXIST) << taken;
  }
  // Creating a file through the dangling link would have made its target appear.
  EXPECT_FALSE(Exists("absent"));
  ASSERT_TRUE(Write("fresh", "lock", platform::lock_write(), &reason)) << reason;
  EXPECT_EQ(ReadBytes("fresh").size(), 4u);
  // The group a lock is given follows the option.
  platform::WriteOptions grouped = platform::lock_write();
  grouped.mode = 0640;
  // The process's own group is used because an unprivileged process may give a file only to a
  // group it belongs to.
  grouped.group = static_cast<long>(getegid());
  ASSERT_TRUE(Write("grouped", "lock", grouped, &reason)) << reason;
  ASSERT_EQ(stat("grouped", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, getegid());
  // Nothing of the writes is left behind.
  EXPECT_EQ(qavtest::DirNames(), (std::vector<std::string>{"dangling", "fresh", "grouped",
                                                           "mission", "side", "victim"}));
}

TEST(FileCore, TheReaderRefusesLinksPipesAndOversizedFiles) {
  qavtest::TempDir dir;
  WriteBytes("file", {1, 2, 3});
  ASSERT_EQ(symlink("file", "link"), 0);
  // Nothing ever writes to this pipe, so a reader that opened it in the ordinary blocking way
  // would hang the test instead of failing it.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  mkdir("folder", 0700);
  struct Case {
    const char* path;
    platform::ReadOptions options;
    platform::ReadResult result;
    size_t size;
  };
  // Options not named keep their defaults, so the first "link" row also shows that links are
  // followed unless told otherwise. The limit is inclusive: 3 bytes pass a limit of 3 and fail a
  // limit of 2, unless prefix is set, which yields the first 2. A folder is refused even with
  // any_kind.
  const Case cases[] = {
      {"file", {.limit = 3}, platform::ReadResult::ok, 3},
      {"file", {.limit = 2}, platform::ReadResult::too_large, 0},
      {"file", {.limit = 2, .prefix = true}, platform::ReadResult::ok, 2},
      {"link", {.limit = 3}, platform::ReadResult::ok, 3},
      {"link", {.limit = 3, .follow_links = false}, platform::ReadResult::not_regular, 0},
      {"pipe", {.limit = 3}, platform::ReadResult::not_regular, 0},
      {"folder", {.limit = 3, .any_kind = true}, platform::ReadResult::not_regular, 0},
      {"missing", {.limit = 3}, platform::ReadResult::missing, 0},
      {"file", {.limit = 3, .own_only = true}, platform::ReadResult::ok, 3},
  };
  for (const Case& c : cases) {
    // A new vector for each case, so that a size of 0 after a refusal is not confused with bytes
    // of an earlier read.
    std::vector<uint8_t> out;
    std::string reason;
    EXPECT_EQ(platform::read_whole_file(c.path, c.options, &out, nullptr, &reason), c.result)
        << c.path << " " << reason;
    EXPECT_EQ(out.size(), c.size) << c.path;
  }
}

}  // namespace
