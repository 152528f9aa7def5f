#include "state/journal.h"

#include <gtest/gtest.h>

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

// A change recorded, and the journal written as it is once input pauses.
void Commit() {
  history::Commit();
  journal::Write();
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
  Commit();
  const std::string path = journal::Path();
  ASSERT_EQ(path, journal::JournalName("m.tie", false));
  ASSERT_TRUE(Exists(path));
  EXPECT_EQ(journal::ReadJournal(qavtest::ReadBytes(path)).image, MissionImageAsShown());
  // Back at the file's state there is nothing to recover.
  history::Undo();
  EXPECT_FALSE(Exists(path));
  history::Redo();
  journal::Write();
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
    Commit();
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
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).offers.empty());  // its owner still runs

  kill(editor, SIGKILL);
  int status;
  waitpid(editor, &status, 0);
  EXPECT_FALSE(journal::FindOtherEditor("m.tie").found);  // a dead editor's lock is no lock
  std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_).offers;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].is_journal);
  EXPECT_LE(platform::now_seconds() - found[0].time, 60);
  Image expected = file_;
  std::memcpy(expected.data() + kHeaderSize + offsetof(GROUP, name), "Killed", 7);
  EXPECT_EQ(found[0].image, expected);

  // N keeps it as a mission file of its own, named for when it was left; it is not offered again.
  const std::string aside = journal::SetAside(found[0], "m.tie");
  EXPECT_EQ(aside, journal::UnsavedName("m.tie", found[0].time));
  EXPECT_EQ(qavtest::ReadBytes(aside), expected);
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).offers.empty());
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
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).offers.empty());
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
  const std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_).offers;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].image, changed);

  journal::Begin("m.tie");  // this editor's own lock again
  gp[1].name[0] ^= 1;
  Commit();  // this editor's own journal, under the same name
  EXPECT_FALSE(journal::FindOtherEditor("m.tie").found);
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).offers.empty());
}

TEST_F(Journal, TheHangupsRecoveryFilesAreOfferedNewestFirst) {
  Image older = file_, newer = file_;
  older[kHeaderSize + 5] ^= 1;
  newer[kHeaderSize + 6] ^= 1;
  qavtest::WriteBytes("m.tie.save", older);
  qavtest::WriteBytes("m.tie.save.1", newer);       // of an earlier version
  qavtest::WriteBytes("m.tie.save.2", file_);       // the same as the file: removed unasked
  qavtest::WriteBytes("m.tie.save.3", {1, 2, 3});   // not a mission
  ASSERT_EQ(std::system("touch -d '1 hour ago' m.tie.save"), 0);
  journal::Begin("m.tie");  // an opening reads the folder anew
  const std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_).offers;
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].file, "./m.tie.save.1");
  EXPECT_EQ(found[1].file, "./m.tie.save");
  EXPECT_FALSE(found[0].is_journal);
  EXPECT_FALSE(found[1].superseded);
  EXPECT_FALSE(Exists("m.tie.save.2"));
  const std::string kept = journal::SetAside(found[1], "m.tie");
  EXPECT_EQ(kept.find(" (unsaved "), 1u) << kept;
  EXPECT_EQ(qavtest::ReadBytes(kept), older);
  EXPECT_FALSE(Exists("m.tie.save"));
}

TEST_F(Journal, AFolderThatCannotBeWrittenSendsItToTheStateFolder) {
  journal::End();
  platform::fail_writes_in(".");
  journal::Begin("m.tie");
  EXPECT_TRUE(Exists(journal::LockName("m.tie", true)));
  gp[0].waves = 2;
  Commit();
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
  Commit();
  EXPECT_EQ(journal::Path(), journal::JournalName("m.tie", false));
  platform::fail_writes_in(".");
  gp[0].waves = 3;
  Commit();
  EXPECT_EQ(journal::Path(), journal::JournalName("m.tie", true));
  EXPECT_TRUE(Exists(journal::LockName("m.tie", true)));
  // The journal left beside it holds older work: it goes once the new one is written.
  EXPECT_FALSE(Exists(journal::JournalName("m.tie", false)));
}

}  // namespace
