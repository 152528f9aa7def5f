/*
 * Tests the platform's byte-file calls on real files: whole reads up to a size limit, saves that
 * replace a file, and recovery files written beside a mission. The fixture makes a fresh temporary
 * directory current, so the tests use relative names and can compare complete directory listings,
 * where a leftover temporary file would show. Failing cases compare the exact reason text and then
 * check that the old bytes are still there. Cases that need another user or a file-size limit run
 * in a child process, which reports through its exit code because a failed expectation there would
 * not reach the parent.
 */
#include "platform/bytefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

using qavtest::ReadBytes;
using qavtest::WriteBytes;

// Follows symbolic links. The mask drops the file-type bits and keeps the permission, set-id and
// sticky bits; a failed stat gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class ByteFile : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so the directory starts empty and is removed
  // when the test ends.
  qavtest::TempDir dir_;
  // The two contents differ in length as well as in bytes, so a save that left a tail of the old
  // file or cut the new one short would not compare equal.
  const std::vector<uint8_t> old_{1, 2, 3, 4};
  const std::vector<uint8_t> new_ = std::vector<uint8_t>(5000, 0x42);
};

TEST_F(ByteFile, ReadsWholeFilesWithinTheLimit) {
  WriteBytes("ok.bin", new_);
  std::vector<uint8_t> out;
  platform::FileId id, expected;
  std::string reason;
  // The limit is inclusive: 5000 bytes pass a limit of 5000, while the same file is refused below
  // with 4999.
  ASSERT_TRUE(platform::read_file("ok.bin", 5000, &out, &id, &reason)) << reason;
  EXPECT_EQ(out, new_);
  // The id reported by the read must equal the one looked up by path, so that callers can tell
  // whether two names lead to the same file.
  ASSERT_EQ(platform::path_kind("ok.bin", &expected), platform::PathKind::regular);
  EXPECT_EQ(id, expected);
  EXPECT_FALSE(platform::read_file("ok.bin", 4999, &out, &id, &reason));
  EXPECT_EQ(reason, "File too large");

  // An empty file is a successful read, not an error. The vector passed in was used by the reads
  // above, so its earlier bytes must not remain.
  WriteBytes("empty.bin", {});
  ASSERT_TRUE(platform::read_file("empty.bin", 10, &out, &id, &reason));
  EXPECT_TRUE(out.empty());
}

TEST_F(ByteFile, ReadFailuresSayWhy) {
  mkdir("folder", 0755);
  mkfifo("pipe", 0644);
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"missing.bin", "Cannot open: No such file or directory"},
      {"folder", "Not a regular file"},
      {"pipe", "Not a regular file"},  // and never waits for a writer
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string reason;
    EXPECT_FALSE(platform::read_file(c.path, 100, &out, nullptr, &reason)) << c.path;
    EXPECT_EQ(reason, c.reason);
  }
  char buf[4];
  EXPECT_EQ(platform::read_prefix("missing.bin", buf, 4), -1);
  EXPECT_EQ(platform::read_prefix("folder", buf, 4), -1);
}

TEST_F(ByteFile, UnreadableFileIsRefused) {
  if (!qavtest::CanDropPrivileges()) GTEST_SKIP() << "needs root to run as an unprivileged user";
  // mkdtemp creates the directory with mode 0700. Without this change the lookup itself would be
  // refused with the same message, and the test would pass without reaching the file's own mode.
  chmod(dir_.path().c_str(), 0755);
  WriteBytes("secret.bin", old_);
  chmod("secret.bin", 0600);
  // Exit code 0 means refused for the expected reason, 1 that the file was read, and 2 that the
  // reason differed.
  const int r = qavtest::AsNobody([] {
    std::vector<uint8_t> out;
    std::string reason;
    if (platform::read_file("secret.bin", 100, &out, nullptr, &reason)) return 1;
    return reason == "Cannot open: Permission denied" ? 0 : 2;
  });
  EXPECT_EQ(r, 0);
}

TEST_F(ByteFile, SaveCreatesANewFile) {
  std::string reason;
  ASSERT_TRUE(platform::save_file("new.bin", new_.data(), new_.size(), &reason)) << reason;
  EXPECT_EQ(ReadBytes("new.bin"), new_);
  // The umask can only be read by setting it, so it is set to 0 and put back at once. With a umask
  // of 022 the expected mode is 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf("new.bin"), 0666 & ~mask);
  EXPECT_EQ(qavtest::DirNames(), std::vector<std::string>{"new.bin"});  // no temporary left
}

TEST_F(ByteFile, SaveReplacesKeepingPermissions) {
  WriteBytes("old.bin", old_);
  // With a umask of 022 a newly created file would get 0644, so finding 0640 afterwards shows that
  // the mode was carried over from the old file.
  chmod("old.bin", 0640);
  std::string reason;
  ASSERT_TRUE(platform::save_file("old.bin", new_.data(), new_.size(), &reason)) << reason;
  EXPECT_EQ(ReadBytes("old.bin"), new_);
  EXPECT_EQ(ModeOf("old.bin"), 0640u);
  // A null pointer is accepted when the size is 0, and the existing file becomes empty.
  ASSERT_TRUE(platform::save_file("old.bin", nullptr, 0, &reason)) << reason;
  EXPECT_TRUE(ReadBytes("old.bin").empty());
}

TEST_F(ByteFile, SaveWritesThroughSymbolicLinks) {
  mkdir("real", 0755);
  WriteBytes("real/target.bin", old_);
  symlink("real/target.bin", "link.bin");
  symlink("link.bin", "link2.bin");
  // The target does not exist yet but its directory does, so saving through this link has to
  // create real/later.bin.
  symlink("real/later.bin", "dangling.bin");
  std::string reason;
  ASSERT_TRUE(platform::save_file("link2.bin", new_.data(), new_.size(), &reason)) << reason;
  EXPECT_EQ(ReadBytes("real/target.bin"), new_);
  struct stat st;
  // lstat looks at the link itself, so this fails if the save put a regular file in the link's
  // place.
  ASSERT_EQ(lstat("link2.bin", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(lstat("link.bin", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  ASSERT_TRUE(platform::save_file("dangling.bin", old_.data(), old_.size(), &reason)) << reason;
  EXPECT_EQ(ReadBytes("real/later.bin"), old_);
  ASSERT_EQ(lstat("dangling.bin", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(qavtest::DirNames("real"), (std::vector<std::string>{"later.bin", "target.bin"}));

  // Two links that name each other never reach a file, so the save has to fail rather than follow
  // them for ever.
  symlink("loop2", "loop1");
  symlink("loop1", "loop2");
  EXPECT_FALSE(platform::save_file("loop1", old_.data(), old_.size(), &reason));
}

TEST_F(ByteFile, SaveFailuresChangeNothing) {
  WriteBytes("keep.bin", old_);
  mkdir("folder", 0755);
  mkfifo("pipe", 0644);
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"", "No file name given"},
      {"folder", "Not a regular file"},
      {"pipe", "Not a regular file"},
      {"nodir/x.bin", "Cannot write: No such file or directory"},
      {"keep.bin/x.bin", "Cannot write: Not a directory"},
  };
  const std::vector<std::string> before = qavtest::DirNames();
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(platform::save_file(c.path, new_.data(), new_.size(), &reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  EXPECT_EQ(qavtest::DirNames(), before);
  EXPECT_EQ(ReadBytes("keep.bin"), old_);
  // Checks inside the folder too, since a temporary file left there would not appear in the
  // listing of the current directory.
  EXPECT_TRUE(qavtest::DirNames("folder").empty());
}

TEST_F(ByteFile, WriteFailureLeavesTheOldFile) {
  WriteBytes("keep.bin", old_);
  const std::vector<uint8_t> big(100000, 9);
  // 100000 bytes cannot fit under 4096, so the failure comes while data is being written, after
  // the checks on the path have passed. The limit ends with the child process.
  const int r = qavtest::WithFileSizeLimit(4096, [&big] {
    std::string reason;
    if (platform::save_file("keep.bin", big.data(), big.size(), &reason)) return 1;
    return reason == "Write failed: File too large" ? 0 : 2;
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(ReadBytes("keep.bin"), old_);
  EXPECT_EQ(qavtest::DirNames(), std::vector<std::string>{"keep.bin"});
}

TEST_F(ByteFile, PermissionFailuresLeaveTheOldFile) {
  if (!qavtest::CanDropPrivileges()) GTEST_SKIP() << "needs root to run as an unprivileged user";
  chmod(dir_.path().c_str(), 0755);  // nobody may enter but not write here
  mkdir("open", 0777);
  WriteBytes("keep.bin", old_);
  // The file itself is writable by everyone, so the refusal in the first case comes from the
  // directory: saving needs write permission there as well.
  chmod("keep.bin", 0666);
  WriteBytes("open/readonly.bin", old_);
  chmod("open/readonly.bin", 0444);
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"keep.bin", "Cannot write: Permission denied"},           // directory not writable
      {"new.bin", "Cannot write: Permission denied"},
      {"open/readonly.bin", "Cannot write: Permission denied"},  // file not writable
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> data = new_;
    const int r = qavtest::AsNobody([&c, &data] {
      std::string reason;
      if (platform::save_file(c.path, data.data(), data.size(), &reason)) return 1;
      return reason == c.reason ? 0 : 2;
    });
    EXPECT_EQ(r, 0) << c.path;
  }
  EXPECT_EQ(ReadBytes("keep.bin"), old_);
  EXPECT_EQ(ReadBytes("open/readonly.bin"), old_);
  // The listing also shows that the refused new.bin was not created.
  EXPECT_EQ(qavtest::DirNames(), (std::vector<std::string>{"keep.bin", "open"}));
  EXPECT_EQ(qavtest::DirNames("open"), std::vector<std::string>{"readonly.bin"});
}

TEST_F(ByteFile, ARecoveryFileTakesThePlaceOfTheLastOneNeverThroughALink) {
  std::string written, reason;
  ASSERT_TRUE(platform::write_recovery_file("M.TIE", old_.data(), old_.size(), &written, &reason));
  EXPECT_EQ(written, "M.TIE.save");
  EXPECT_EQ(ReadBytes("M.TIE.save"), old_);
  // A recovery file is private to its owner, unlike a new file from save_file, whose mode follows
  // the umask.
  EXPECT_EQ(ModeOf("M.TIE.save"), 0600u);

  // One per mission: a second one replaces the first.
  ASSERT_TRUE(platform::write_recovery_file("M.TIE", new_.data(), new_.size(), &written, &reason));
  EXPECT_EQ(written, "M.TIE.save");
  EXPECT_EQ(ReadBytes("M.TIE.save"), new_);

  // A link in the way is replaced itself, its target untouched.
  WriteBytes("victim.bin", old_);
  // symlink fails if the name already exists, so the earlier recovery file has to go first.
  std::remove("M.TIE.save");
  symlink("victim.bin", "M.TIE.save");
  ASSERT_TRUE(platform::write_recovery_file("M.TIE", new_.data(), new_.size(), &written, &reason));
  EXPECT_EQ(ReadBytes("victim.bin"), old_);
  EXPECT_EQ(ReadBytes("M.TIE.save"), new_);
  EXPECT_EQ(qavtest::DirNames(), (std::vector<std::string>{"M.TIE.save", "victim.bin"}));

  EXPECT_FALSE(platform::write_recovery_file("nodir/M.TIE", old_.data(), old_.size(), &written,
                                             &reason));
  // The reason names the recovery file rather than the mission, unlike the reasons from save_file.
  EXPECT_EQ(reason, "Cannot write nodir/M.TIE.save: No such file or directory");
}

// Every name the file system takes can be saved and replaced; a recovery file beside a name too
// long for its suffix takes as much of the name as fits.
TEST_F(ByteFile, LongNamesAreSavedAndRecovered) {
  mkdir("sub", 0755);
  for (const char* dir : {"", "sub/"}) {
    // The suffix takes 5 bytes. Where NAME_MAX is 255, a name of 250 still fits whole and gives
    // exactly 255, while a name of 255 is cut to its first 250 bytes and so loses its extension.
    for (const size_t length : {12, 200, 244, 250, NAME_MAX}) {
      const std::string base = std::string(length - 4, 'L') + ".tie";
      const std::string path = dir + base;
      std::string reason;
      ASSERT_TRUE(platform::save_file(path.c_str(), old_.data(), old_.size(), &reason))
          << length << " " << reason;
      ASSERT_TRUE(platform::save_file(path.c_str(), new_.data(), new_.size(), &reason))
          << length << " " << reason;
      EXPECT_EQ(ReadBytes(path), new_) << length;
      for (const std::string suffix : {".save", ".save"}) {  // the second replaces the first
        std::string written;
        ASSERT_TRUE(platform::write_recovery_file(path.c_str(), old_.data(), old_.size(),
                                                  &written, &reason))
            << length << " " << reason;
        const std::string kept = base.substr(0, std::min(base.size(), NAME_MAX - suffix.size()));
        EXPECT_EQ(written, dir + kept + suffix) << length;
        EXPECT_EQ(ReadBytes(written), old_) << length;
      }
      // The sub directory holds the mission and its recovery file, two names; the current
      // directory also lists sub itself, which makes three.
      EXPECT_EQ(qavtest::DirNames(*dir ? dir : ".").size(), *dir ? 2u : 3u) << length;
      // Clears the files before the next length so that the count above stays exact; directories
      // are kept because sub is still needed.
      for (const auto& e : std::filesystem::directory_iterator(*dir ? dir : "."))
        if (e.is_regular_file()) std::filesystem::remove(e.path());
    }
  }
}

TEST_F(ByteFile, RecoveryWriteFailureLeavesNoFile) {
  const std::vector<uint8_t> big(100000, 9);
  const int r = qavtest::WithFileSizeLimit(4096, [&big] {
    std::string written, reason;
    if (platform::write_recovery_file("M.TIE", big.data(), big.size(), &written, &reason)) return 1;
    return reason == "Cannot write M.TIE.save: File too large" ? 0 : 2;
  });
  EXPECT_EQ(r, 0);
  // No earlier recovery file existed, so an empty directory shows that the partly written one was
  // removed.
  EXPECT_TRUE(qavtest::DirNames().empty());
}

}  // namespace
