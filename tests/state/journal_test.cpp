#include "state/journal.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sidefiles.h"
#include "state/history.h"
#include "state/state.h"
#include "support/files.h"
#include "support/mission_files.h"

namespace {

using Image = std::vector<uint8_t>;
using qavtest::Exists;

// The mission file m.tie, in memory with a new history and its journal begun.
Image OpenMission() {
  qavtest::ResetMission();
  std::memset(&cfg, 0, sizeof cfg);
  const Image bytes = qavtest::MissionBytes(3, 2, 0);
  qavtest::WriteBytes("m.tie", bytes);
  PrepareMission(bytes.data(), bytes.size(), &tie);
  AllocateMission(tie);
  LoadMissionImage(bytes.data());
  cfg.file_open = 1;
  history::Start();
  history::SetChangeListener(&journal::Write);
  journal::Begin("m.tie");
  return bytes;
}

class Journal : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", (dir_.path() + "/state").c_str(), 1);
    file_ = OpenMission();
  }
  void TearDown() override {
    journal::End();
    platform::fail_writes_in("");
    history::SetChangeListener(nullptr);
    history::Stop();
    qavtest::ResetMission();
  }
  qavtest::TempDir dir_;
  Image file_;
};

TEST_F(Journal, FollowsEveryChangeAndGoesWithASaveAndTheEnd) {
  const std::string lock = journal::LockName("m.tie", false);
  EXPECT_TRUE(Exists(lock));
  EXPECT_EQ(journal::Path(), "");  // nothing changed yet
  gp[1].waves = 3;
  history::Commit();
  const std::string path = journal::Path();
  ASSERT_EQ(path, journal::JournalName("m.tie", false));
  ASSERT_TRUE(Exists(path));
  const Image written = qavtest::ReadBytes(path);
  const Image image = MissionImageAsShown();
  ASSERT_GE(written.size(), image.size());
  EXPECT_TRUE(std::equal(image.begin(), image.end(), written.end() - image.size()));
  // Back at the file's state there is nothing to recover.
  history::Undo();
  EXPECT_FALSE(Exists(path));
  history::Redo();
  EXPECT_TRUE(Exists(path));
  history::MarkSaved();
  journal::Saved();
  EXPECT_FALSE(Exists(path));
  EXPECT_TRUE(Exists(lock));
  journal::End();
  EXPECT_EQ(qavtest::DirNames(".", true), (std::vector<std::string>{"m.tie"}));
}

TEST_F(Journal, AnEditorKilledMidSessionLeavesItsWorkForTheNextStart) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t editor = fork();
  if (editor == 0) {
    OpenMission();
    std::strcpy(gp[0].name, "Killed");
    history::Commit();
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  close(ready[1]);

  const journal::OtherEditor other = journal::FindOtherEditor("m.tie");
  EXPECT_TRUE(other.found);
  EXPECT_EQ(other.pid, editor);
  EXPECT_LE(platform::now_seconds() - other.since, 60);
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).empty());  // its owner still runs

  kill(editor, SIGKILL);
  int status;
  waitpid(editor, &status, 0);
  EXPECT_FALSE(journal::FindOtherEditor("m.tie").found);  // a dead editor's lock is no lock
  std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].is_journal);
  EXPECT_LE(platform::now_seconds() - found[0].time, 60);
  Image expected = file_;
  std::memcpy(expected.data() + kHeaderSize + offsetof(GROUP, name), "Killed", 7);
  EXPECT_EQ(found[0].image, expected);

  // N sets it aside under a name that says so; it is not offered again.
  const std::string aside = journal::SetAside(found[0]);
  EXPECT_NE(aside.find("declined"), std::string::npos);
  EXPECT_TRUE(Exists(aside));
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).empty());
}

// The lock and the journal of an editor on another machine (a shared folder) cannot be looked
// up here: the lock stands, naming the machine, and the journal is not offered.
TEST_F(Journal, AnEditorOnAnotherMachineKeepsItsLockAndJournal) {
  const std::string head = "QAV 1\npid 999999 0\nsince 1000\nhost elsewhere.example\nmission x\n\n";
  qavtest::WriteBytes(".m.tie.999999.qav-lock", std::vector<uint8_t>(head.begin(), head.end()));
  Image journal(head.begin(), head.end());
  Image changed = file_;
  changed[kHeaderSize + 3] ^= 1;
  journal.insert(journal.end(), changed.begin(), changed.end());
  qavtest::WriteBytes(".m.tie.999999.qav-journal", journal);
  const journal::OtherEditor other = journal::FindOtherEditor("m.tie");
  EXPECT_TRUE(other.found);
  EXPECT_EQ(other.pid, 999999);
  EXPECT_EQ(other.host, "elsewhere.example");
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).empty());
  EXPECT_TRUE(Exists(".m.tie.999999.qav-lock"));
}

// An editor that ran before under this process's pid (a reboot, another container) left its
// lock and journal under this editor's own names: the lock is no lock, the work is offered, and
// this editor's own journal, once written, is never offered to itself.
TEST_F(Journal, WorkLeftUnderThisProcesssPidIsOfferedNotTakenForOwn) {
  const platform::Owner me = platform::this_process();
  const std::string head = "QAV 1\npid " + std::to_string(me.pid) + " " +
                           std::to_string(me.start - 100) + "\nsince 1000\nhost " +
                           platform::host_name() + "\nmission x\n\n";
  const std::string stem = ".m.tie." + std::to_string(me.pid);
  qavtest::WriteBytes(stem + ".qav-lock", std::vector<uint8_t>(head.begin(), head.end()));
  Image journal(head.begin(), head.end());
  Image changed = file_;
  changed[kHeaderSize + 3] ^= 1;
  journal.insert(journal.end(), changed.begin(), changed.end());
  qavtest::WriteBytes(stem + ".qav-journal", journal);
  EXPECT_FALSE(journal::FindOtherEditor("m.tie").found);
  const std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].image, changed);

  journal::Begin("m.tie");  // this editor's own lock again
  gp[1].name[0] ^= 1;
  history::Commit();  // this editor's own journal, under the same name
  EXPECT_FALSE(journal::FindOtherEditor("m.tie").found);
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).empty());
}

TEST_F(Journal, TheHangupsRecoveryFilesAreOfferedNewestFirst) {
  Image older = file_, newer = file_;
  older[kHeaderSize + 5] ^= 1;
  newer[kHeaderSize + 6] ^= 1;
  qavtest::WriteBytes("m.tie.save", older);
  qavtest::WriteBytes("m.tie.save.1", newer);
  qavtest::WriteBytes("m.tie.save.2", file_);       // the same as the file: nothing to recover
  qavtest::WriteBytes("m.tie.save.3", {1, 2, 3});   // not a mission
  ASSERT_EQ(std::system("touch -d '1 hour ago' m.tie.save"), 0);
  const std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].file, "./m.tie.save.1");
  EXPECT_EQ(found[1].file, "./m.tie.save");
  EXPECT_FALSE(found[0].is_journal);
  EXPECT_EQ(journal::SetAside(found[1]), "./m.tie.save.declined");
}

TEST_F(Journal, AFolderThatCannotBeWrittenSendsItToTheStateFolder) {
  journal::End();
  platform::fail_writes_in(".");
  journal::Begin("m.tie");
  EXPECT_TRUE(Exists(journal::LockName("m.tie", true)));
  gp[0].waves = 2;
  history::Commit();
  EXPECT_EQ(journal::Path(), journal::JournalName("m.tie", true));
  EXPECT_EQ(journal::Path().rfind(dir_.path() + "/state/qav/m.tie-", 0), 0u) << journal::Path();
  EXPECT_EQ(journal::TakeWarning(), "");
  // Another start finds the lock there too.
  EXPECT_EQ(qavtest::DirNames(".", true), (std::vector<std::string>{"m.tie", "state"}));
}

TEST_F(Journal, WithNoFolderToWriteTheEditorWorksOnAndSaysSoOnce) {
  journal::End();
  platform::fail_writes_in(".");
  qavtest::WriteBytes("plain", {1});
  setenv("XDG_STATE_HOME", (dir_.path() + "/plain").c_str(), 1);  // under a regular file
  journal::Begin("m.tie");
  const std::string warning = journal::TakeWarning();
  EXPECT_EQ(warning.rfind("No journal can be kept: ", 0), 0u) << warning;
  EXPECT_EQ(journal::TakeWarning(), "");
  gp[0].waves = 2;
  EXPECT_TRUE(history::Commit());
  EXPECT_EQ(history::Undo().kind, history::Outcome::kDone);
  EXPECT_EQ(journal::Path(), "");
  EXPECT_EQ(journal::TakeWarning(), "");
  EXPECT_EQ(qavtest::DirNames(".", true), (std::vector<std::string>{"m.tie", "plain"}));
}

TEST_F(Journal, AFolderThatStopsTakingFilesMovesTheJournalMidSession) {
  gp[0].waves = 2;
  history::Commit();
  EXPECT_EQ(journal::Path(), journal::JournalName("m.tie", false));
  platform::fail_writes_in(".");
  gp[0].waves = 3;
  history::Commit();
  EXPECT_EQ(journal::Path(), journal::JournalName("m.tie", true));
  EXPECT_TRUE(Exists(journal::LockName("m.tie", true)));
}

// The head of a lock or journal as an editor writes it.
std::string HeadOf(long pid, int64_t start, int64_t since, const std::string& host,
                   const std::string& machine, const std::string& boot) {
  return "QAV 1\npid " + std::to_string(pid) + " " + std::to_string(start) + "\nsince " +
         std::to_string(since) + "\nhost " + host + "\nmachine " + machine + "\nboot " + boot +
         "\nmission x\n\n";
}

// The id of a process that has ended.
long EndedPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status;
  waitpid(pid, &status, 0);
  return pid;
}

// A lock and a journal of a killed editor, written as it would have.
Image LeaveKilledEditor(const Image& file, long pid, const std::string& head) {
  qavtest::WriteBytes(".m.tie." + std::to_string(pid) + ".qav-lock",
                      std::vector<uint8_t>(head.begin(), head.end()));
  Image changed = file;
  changed[kHeaderSize + 3] ^= 1;
  Image journal(head.begin(), head.end());
  journal.insert(journal.end(), changed.begin(), changed.end());
  qavtest::WriteBytes(".m.tie." + std::to_string(pid) + ".qav-journal", journal);
  return changed;
}

// Machines are told apart by their machine id, boots by their boot id; the host name, which a
// container changes at every start, is only shown.
TEST_F(Journal, AnOwnerIsJudgedByMachineAndBootNotByHostName) {
  const platform::Owner me = platform::this_process();
  struct Case {
    const char* what;
    std::string host, machine, boot;
    bool lock_stands;  // the lock counts as another editor's, and its journal is not offered
  };
  const Case cases[] = {
      {"a killed editor under another host name", "old-host", me.machine, me.boot, false},
      {"an editor of an earlier boot", platform::host_name(), me.machine, "earlier-boot", false},
      {"an editor on another machine", platform::host_name(), "other-machine", me.boot, true},
  };
  for (const Case& c : cases) {
    const long pid = EndedPid();
    const Image changed =
        LeaveKilledEditor(file_, pid, HeadOf(pid, 77, platform::now_seconds(), c.host, c.machine, c.boot));
    const journal::OtherEditor other = journal::FindOtherEditor("m.tie");
    EXPECT_EQ(other.found, c.lock_stands) << c.what;
    const std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_);
    EXPECT_EQ(found.size(), c.lock_stands ? 0u : 1u) << c.what;
    if (!found.empty()) {
      EXPECT_EQ(found[0].image, changed) << c.what;
    }
    for (const std::string& n : qavtest::DirNames(".", true))
      if (n != "m.tie" && n != "state") unlink(n.c_str());
  }
}

// The editor killed, the next one started under another host name in a new UTS namespace, as
// a container starts: the work is offered and no lock stands.
TEST_F(Journal, AChangedHostNameStillFindsTheKilledEditorsWork) {
  journal::End();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t editor = fork();
  if (editor == 0) {
    OpenMission();
    std::strcpy(gp[0].name, "Killed");
    history::Commit();
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  kill(editor, SIGKILL);
  int status;
  waitpid(editor, &status, 0);
  const Image file = file_;
  const int r = qavtest::InChild(
      [] {
        if (unshare(CLONE_NEWUTS) != 0) return 77;
        return sethostname("renamed-host", 12) == 0 ? 0 : 77;
      },
      [&file] {
        if (platform::host_name() != "renamed-host") return 2;
        if (journal::FindOtherEditor("m.tie").found) return 3;
        return journal::FindRecoveries("m.tie", file).size() == 1 ? 0 : 4;
      });
  if (r == 77) GTEST_SKIP() << "no new UTS namespace here (needs root)";
  EXPECT_EQ(r, 0);
}

// A journal or recovery file another user owns (or planted) is never offered, and is named; a
// link in a journal's place is not followed.
TEST_F(Journal, AnotherUsersJournalIsNeverOfferedButNamed) {
  const long pid = EndedPid();
  const platform::Owner me = platform::this_process();
  LeaveKilledEditor(file_, pid, HeadOf(pid, 77, 1000, "h", me.machine, me.boot));
  Image changed = file_;
  changed[kHeaderSize + 9] ^= 1;
  qavtest::WriteBytes("m.tie.save", changed);
  const std::string journal_name = ".m.tie." + std::to_string(pid) + ".qav-journal";
  ASSERT_EQ(journal::FindRecoveries("m.tie", file_).size(), 2u);
  // A link to the user's own journal, in another editor's name: not followed.
  ASSERT_EQ(symlink(journal_name.c_str(), ".m.tie.4242424.qav-journal"), 0);
  EXPECT_EQ(journal::FindRecoveries("m.tie", file_).size(), 2u);
  if (!qavtest::GiveToSecondUser(journal_name) || !qavtest::GiveToSecondUser("m.tie.save"))
    GTEST_SKIP() << "needs root and a second user";
  std::vector<std::string> foreign;
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_, &foreign).empty());
  std::sort(foreign.begin(), foreign.end());
  EXPECT_EQ(foreign, (std::vector<std::string>{"./" + journal_name, "./m.tie.save"}));
}

// A lock says when its process runs another program, or when its time cannot be true.
TEST_F(Journal, ALockOfAnotherProgramOrAnImpossibleTimeSaysSo) {
  journal::End();
  const platform::Owner me = platform::this_process();
  const std::string lock = ".m.tie.1.qav-lock";  // process 1 runs, and is no qav
  struct Case {
    int64_t since;
    bool since_known;
  };
  for (const Case& c : {Case{platform::now_seconds() - 60, true}, Case{0, false},
                        Case{platform::now_seconds() + 400 * 86400, false}}) {
    const std::string head = HeadOf(1, 0, c.since, "h", me.machine, me.boot);
    qavtest::WriteBytes(lock, std::vector<uint8_t>(head.begin(), head.end()));
    const journal::OtherEditor other = journal::FindOtherEditor("m.tie");
    ASSERT_TRUE(other.found);
    EXPECT_FALSE(other.is_qav);
    EXPECT_EQ(other.program, platform::process_name(1));
    EXPECT_EQ(other.since_known, c.since_known) << c.since;
  }
  // One of this program: a live child of this test, whose process runs the same program.
  const pid_t child = fork();
  if (child == 0) {
    for (;;) pause();
  }
  const std::string head = HeadOf(child, 0, platform::now_seconds(), "h", me.machine, me.boot);
  unlink(lock.c_str());
  qavtest::WriteBytes(".m.tie." + std::to_string(child) + ".qav-lock",
                      std::vector<uint8_t>(head.begin(), head.end()));
  const journal::OtherEditor other = journal::FindOtherEditor("m.tie");
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(other.found);
  EXPECT_TRUE(other.is_qav);
}

// The lock beside a mission is readable by whoever may write the mission: in a shared group
// folder a co-author's editor can read it and warn.
TEST_F(Journal, TheLockIsReadableByTheMissionsWriters) {
  journal::End();
  struct Case {
    mode_t mission;
    mode_t lock;
  };
  for (const Case& c : {Case{0644, 0600}, Case{0664, 0640}, Case{0666, 0644}}) {
    ASSERT_EQ(chmod("m.tie", c.mission), 0);
    journal::Begin("m.tie");
    struct stat st;
    ASSERT_EQ(stat(journal::LockName("m.tie", false).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.lock) << std::oct << c.mission;
    struct stat mission;
    ASSERT_EQ(stat("m.tie", &mission), 0);
    EXPECT_EQ(st.st_gid, mission.st_gid);
    journal::End();
  }
}

// Two editors started at the same instant (released together from a barrier): in every pair
// at least one of them sees the other, since each takes its lock before it looks.
TEST_F(Journal, TwoEditorsStartingAtOnceNeverBothMissEachOther) {
  journal::End();
  constexpr int kPairs = 100;
  int unwarned = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    int barrier[2], results[2], release[2];
    ASSERT_EQ(pipe(barrier), 0);
    ASSERT_EQ(pipe(results), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t editors[2];
    for (pid_t& e : editors) {
      e = fork();
      if (e == 0) {
        close(barrier[1]);
        close(release[1]);
        char c;
        if (read(barrier[0], &c, 1) != 0) _exit(1);  // the barrier: all wake at its close
        const char found = journal::Claim("m.tie").found ? 1 : 0;
        if (write(results[1], &found, 1) != 1) _exit(1);
        if (read(release[0], &c, 1) != 0) _exit(1);  // alive until both have looked
        _exit(0);
      }
    }
    close(barrier[0]);
    close(release[0]);
    close(results[1]);
    close(barrier[1]);  // both go
    int warned = 0;
    for (int i = 0; i < 2; ++i) {
      char found = 0;
      ASSERT_EQ(read(results[0], &found, 1), 1);
      warned += found;
    }
    close(release[1]);
    close(results[0]);
    for (pid_t e : editors) waitpid(e, nullptr, 0);
    if (warned == 0) ++unwarned;
  }
  EXPECT_EQ(unwarned, 0) << "pairs that opened with no warning, of " << kPairs;
}

}  // namespace
