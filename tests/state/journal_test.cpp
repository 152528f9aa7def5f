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

// A change recorded, and the journal written as it is once input pauses.
void Commit() {
  history::Commit();
  journal::Write();
}

// An editor in a child process that opens the mission, does `work` and waits to be killed;
// its id is returned once the work is done.
template <typename Work>
pid_t EditorLeftRunning(Work work) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t editor = fork();
  if (editor == 0) {
    OpenMission();
    work();
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char done = 0;
  const bool worked = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  close(ready[1]);
  return worked ? editor : -1;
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
  const pid_t editor = EditorLeftRunning([] {
    std::strcpy(gp[0].name, "Killed");
    Commit();
  });
  ASSERT_GT(editor, 0);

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

namespace {

// The journal's records: the mission whole, then only what each write adds, every state read
// back exactly; past the mission's size of appended changes, a whole copy again.
TEST_F(Journal, IsTheMissionWholeThenTheChangesOfEachWrite) {
  gp[0].waves = 2;
  Commit();
  const std::string path = journal::Path();
  size_t size = qavtest::ReadBytes(path).size();
  for (int i = 0; i < 5; ++i) {
    gp[i % 3].name[1] = static_cast<char>('a' + i);
    Commit();
    const Image bytes = qavtest::ReadBytes(path);
    EXPECT_LT(bytes.size() - size, 100u) << i;  // a field's change, not the mission again
    size = bytes.size();
    const journal::Contents c = journal::ReadJournal(bytes);
    EXPECT_EQ(c.damage, journal::Contents::kWhole);
    EXPECT_EQ(c.records, static_cast<size_t>(i + 2));
    EXPECT_EQ(c.image, MissionImageAsShown()) << i;
  }
  // Changes of every group at each write soon outgrow the mission: the journal starts again.
  size_t whole_again = 0;
  for (int i = 0; i < 12; ++i) {
    for (int g = 0; g < 3; ++g) std::memset(gp[g].name, 'A' + i, 8);
    std::memset(anim, i, sizeof anim);
    Commit();
    const journal::Contents c = journal::ReadJournal(qavtest::ReadBytes(path));
    EXPECT_EQ(c.image, MissionImageAsShown()) << i;
    whole_again += c.records == 1;
  }
  EXPECT_GE(whole_again, 1u);
  EXPECT_LE(qavtest::ReadBytes(path).size(), 3 * MissionImageAsShown().size());
}

// A journal of an editor that no longer runs, with three changes after the whole mission: the
// states after each, and its bytes.
struct DeadJournal {
  std::vector<Image> states;  // after the whole copy and after each change
  Image bytes;
};
DeadJournal MakeDeadJournal() {
  DeadJournal d;
  gp[0].waves = 2;
  Commit();
  d.states.push_back(MissionImageAsShown());
  for (int i = 0; i < 3; ++i) {
    gp[1].name[0] = static_cast<char>('K' + i);
    Commit();
    d.states.push_back(MissionImageAsShown());
  }
  d.bytes = qavtest::ReadBytes(journal::Path());
  journal::End();
  // Its head names a process that is gone.
  const std::string text(d.bytes.begin(), d.bytes.end());
  const size_t pid = text.find("\npid "), end = text.find('\n', pid + 1);
  const std::string dead = "\npid 999999 0";
  d.bytes.erase(d.bytes.begin() + pid, d.bytes.begin() + end);
  d.bytes.insert(d.bytes.begin() + pid, dead.begin(), dead.end());
  return d;
}

constexpr char kDeadName[] = ".m.tie.999999.qav-journal";

// Every kind of damage: what is whole is offered and the question says how far; a file that
// holds nothing whole is named once and set aside.
TEST_F(Journal, ADamagedJournalIsRecoveredAsFarAsItIsWholeOrNamedAndSetAside) {
  const DeadJournal dead = MakeDeadJournal();
  const std::string text(dead.bytes.begin(), dead.bytes.end());
  const Image head_only(dead.bytes.begin(), dead.bytes.begin() + text.find("\n\n") + 2);
  Image flipped = dead.bytes;
  flipped[flipped.size() - 10] ^= 0x40;
  enum Make { kBytes, kBig, kDirectory, kFifo, kLink };
  struct Case {
    const char* what;
    Make make;
    Image bytes;
    int state;             // the state offered, -1 for none
    const char* damage;    // in the question, or in the line that names it
  } cases[] = {
      {"whole", kBytes, dead.bytes, 3, ""},
      {"garbage", kBytes, Image(3000, 0x5A), -1, "damaged"},
      {"head only", kBytes, head_only, -1, "cut short"},
      {"half cut", kBytes, Image(dead.bytes.begin(), dead.bytes.begin() + dead.bytes.size() / 2),
       -1, "cut short"},
      {"last 20 bytes cut", kBytes, Image(dead.bytes.begin(), dead.bytes.end() - 20), 2,
       "cut short"},
      {"a flipped bit", kBytes, flipped, 2, "damaged"},
      {"100 MiB", kBig, {}, -1, "not a file that can be read"},
      {"a directory", kDirectory, {}, -1, "not a file that can be read"},
      {"a FIFO", kFifo, {}, -1, "not a file that can be read"},
      {"a link", kLink, {}, -1, "not a file that can be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    switch (c.make) {
      case kBytes: qavtest::WriteBytes(kDeadName, c.bytes); break;
      case kBig:
        qavtest::WriteBytes(kDeadName, dead.bytes);
        ASSERT_EQ(truncate(kDeadName, 100 << 20), 0);
        break;
      case kDirectory: ASSERT_EQ(mkdir(kDeadName, 0700), 0); break;
      case kFifo: ASSERT_EQ(mkfifo(kDeadName, 0600), 0); break;
      case kLink:
        qavtest::WriteBytes("elsewhere", dead.bytes);
        ASSERT_EQ(symlink("elsewhere", kDeadName), 0);
        break;
    }
    journal::Begin("m.tie");
    const journal::Found found = journal::FindRecoveries("m.tie", file_);
    if (c.state >= 0) {
      ASSERT_EQ(found.offers.size(), 1u);
      EXPECT_EQ(found.offers[0].image, dead.states[c.state]);
      EXPECT_NE(found.offers[0].damage.find(c.damage), std::string::npos) << found.offers[0].damage;
      EXPECT_EQ(*c.damage == 0, found.offers[0].damage.empty());
      EXPECT_TRUE(found.notes.empty());
      EXPECT_FALSE(journal::SetAside(found.offers[0], "m.tie").empty());
    } else {
      EXPECT_TRUE(found.offers.empty());
      ASSERT_EQ(found.notes.size(), 1u);
      EXPECT_NE(found.notes[0].find(kDeadName), std::string::npos) << found.notes[0];
      EXPECT_NE(found.notes[0].find(c.damage), std::string::npos) << found.notes[0];
      EXPECT_NE(found.notes[0].find("set aside as .m.tie.999999.qav-damaged"), std::string::npos)
          << found.notes[0];
    }
    // Named once: the next opening finds nothing.
    EXPECT_FALSE(Exists(kDeadName));
    journal::Begin("m.tie");
    const journal::Found again = journal::FindRecoveries("m.tie", file_);
    EXPECT_TRUE(again.offers.empty());
    EXPECT_TRUE(again.notes.empty());
    if (c.make == kLink) {
      EXPECT_EQ(qavtest::ReadBytes("elsewhere"), dead.bytes);
    }
    std::system("rm -rf .m.tie.999999.qav-damaged elsewhere ./*unsaved*");
  }
}

// Change 1 journaled beside the mission, then the folder fills and change 2 goes to the state
// folder: the newer is offered, and an older one the same editor left beside it is set aside
// with it, whichever folder it lies in and whatever the files' times say.
TEST_F(Journal, OfSeveralJournalsTheNewestWorkIsOffered) {
  journal::End();
  const pid_t editor = EditorLeftRunning([] {
    gp[0].waves = 5;
    Commit();
    const std::string beside = journal::Path();
    const Image first = qavtest::ReadBytes(beside);
    platform::fail_writes_in(".");
    gp[0].waves = 6;
    Commit();
    // As an earlier version did, the journal beside it stays; its time is made the newer.
    qavtest::WriteBytes(beside, first);
    if (std::system(("touch -d 'tomorrow' " + beside).c_str()) != 0) _exit(1);
  });
  ASSERT_GT(editor, 0);
  kill(editor, SIGKILL);
  waitpid(editor, nullptr, 0);
  journal::Begin("m.tie");
  const journal::Found found = journal::FindRecoveries("m.tie", file_);
  ASSERT_EQ(found.offers.size(), 2u);
  Image change2 = file_;
  change2[kHeaderSize + offsetof(GROUP, waves)] = 6;
  EXPECT_EQ(found.offers[0].image, change2);
  EXPECT_EQ(found.offers[0].file.rfind(dir_.path() + "/state/qav/", 0), 0u) << found.offers[0].file;
  EXPECT_FALSE(found.offers[0].superseded);
  EXPECT_TRUE(found.offers[1].superseded);
  EXPECT_EQ(found.offers[1].image[kHeaderSize + offsetof(GROUP, waves)], 5);
}

// Opening a mission reads its folder once, whatever side files lie there.
TEST_F(Journal, AnOpeningReadsTheFolderOnce) {
  journal::End();
  for (const char* name : {".m.tie.999999.qav-lock", ".m.tie.999998.qav-journal", "m.tie.save",
                           ".m.tie.qav-999997-Ab12Cd", ".m.tie.999996.qav-lock.tmp-999995-Xy12Zw",
                           ".m.tie.999994.qav-declined"})
    qavtest::WriteBytes(name, {1, 2, 3});
  const size_t before = platform::folder_reads();
  journal::Claim("m.tie");
  journal::Begin("m.tie");
  journal::FindRecoveries("m.tie", file_, true);
  EXPECT_EQ(platform::folder_reads() - before, 2u);  // the mission's folder and the state folder
}

// When the journal is due: after input has been idle a moment, and no later than about a
// second after the first change not yet written while keys keep coming.
TEST_F(Journal, IsDueWhenInputPausesOrASecondAfterAChange) {
  EXPECT_LT(journal::DueInMs(1000, 1000), 0);  // nothing changed
  gp[0].waves = 2;
  history::Commit();
  struct Case {
    int64_t now, last_key;
    int due;
  } cases[] = {
      {1000, 1000, 250},  // the change's key: a moment of idle input
      {1100, 1000, 150},
      {1250, 1000, 0},
      {1300, 1200, 150},  // keys keep coming
      {1900, 1900, 100},  // a second after the change, whatever the keys
      {2000, 1990, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(journal::DueInMs(c.now, c.last_key), c.due) << c.now;
  journal::Write();
  EXPECT_LT(journal::DueInMs(2000, 1990), 0);  // the first write is whole, and flushed
  EXPECT_FALSE(journal::Path().empty());
  const size_t whole = qavtest::ReadBytes(journal::Path()).size();

  // A change appended while keys keep coming is flushed once input is idle, and only then is
  // nothing left due.
  gp[0].waves = 3;
  history::Commit();
  EXPECT_EQ(journal::DueInMs(3000, 3000), 250);
  EXPECT_EQ(journal::DueInMs(4000, 3990), 0);  // a second on, keys still coming
  journal::Write();
  // Appended at once, so that a killed editor leaves it; only the flush waits.
  EXPECT_GT(qavtest::ReadBytes(journal::Path()).size(), whole);
  EXPECT_EQ(journal::DueInMs(4000, 3990), 240);  // the flush, when input pauses
  EXPECT_EQ(journal::DueInMs(4240, 3990), 0);
  journal::Write();
  EXPECT_LT(journal::DueInMs(4240, 3990), 0);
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
    const std::vector<journal::Recovery> found = journal::FindRecoveries("m.tie", file_).offers;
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
  const pid_t editor = EditorLeftRunning([] {
    std::strcpy(gp[0].name, "Killed");
    Commit();
  });
  ASSERT_GT(editor, 0);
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
        return journal::FindRecoveries("m.tie", file).offers.size() == 1 ? 0 : 4;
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
  ASSERT_EQ(journal::FindRecoveries("m.tie", file_).offers.size(), 2u);
  // A link to the user's own journal, in another editor's name: not followed.
  ASSERT_EQ(symlink(journal_name.c_str(), ".m.tie.4242424.qav-journal"), 0);
  EXPECT_EQ(journal::FindRecoveries("m.tie", file_).offers.size(), 2u);
  if (!qavtest::GiveToSecondUser(journal_name) || !qavtest::GiveToSecondUser("m.tie.save"))
    GTEST_SKIP() << "needs root and a second user";
  const journal::Found found = journal::FindRecoveries("m.tie", file_);
  EXPECT_TRUE(found.offers.empty());
  std::vector<std::string> foreign = found.foreign;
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
  const std::string child_lock = ".m.tie." + std::to_string(child) + ".qav-lock";
  qavtest::WriteBytes(child_lock, std::vector<uint8_t>(head.begin(), head.end()));
  const journal::OtherEditor other = journal::FindOtherEditor("m.tie");
  // A co-author's lock (another user's, in a shared folder) warns as well.
  const bool given = qavtest::GiveToSecondUser(child_lock);
  const journal::OtherEditor co_author = journal::FindOtherEditor("m.tie");
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(other.found);
  EXPECT_TRUE(other.is_qav);
  if (given) {
    EXPECT_TRUE(co_author.found);
  }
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

namespace {

// What earlier versions set aside at an N (a journal renamed to end in .qav-declined, a
// recovery file to end in .declined) is offered once more, the same way, and goes with the
// answer.
TEST_F(Journal, WorkEarlierVersionsSetAsideIsOfferedOnce) {
  const std::string head = "QAV 1\npid 999999 0\nsince 1000\nhost h\nmission x\n\n";
  Image declined(head.begin(), head.end()), one = file_, two = file_;
  one[kHeaderSize + 7] ^= 1;
  two[kHeaderSize + 8] ^= 1;
  declined.insert(declined.end(), one.begin(), one.end());
  qavtest::WriteBytes(".m.tie.999999.qav-declined", declined);
  qavtest::WriteBytes("m.tie.save.declined", two);
  journal::Begin("m.tie");
  const journal::Found found = journal::FindRecoveries("m.tie", file_);
  ASSERT_EQ(found.offers.size(), 2u);
  std::vector<Image> images = {found.offers[0].image, found.offers[1].image};
  std::sort(images.begin(), images.end());
  std::vector<Image> expected = {one, two};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(images, expected);
  for (const journal::Recovery& r : found.offers) EXPECT_FALSE(journal::SetAside(r, "m.tie").empty());
  EXPECT_FALSE(Exists(".m.tie.999999.qav-declined"));
  EXPECT_FALSE(Exists("m.tie.save.declined"));
  EXPECT_TRUE(journal::FindRecoveries("m.tie", file_).offers.empty());
}

}  // namespace
