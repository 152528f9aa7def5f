// Undo and redo through the real screens: each kind of change, undone and redone where it was
// made, the unsaved mark that follows, the screens that follow their record, and the refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "platform/sidefiles.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "state/history.h"
#include "state/journal.h"
#include "state/state.h"
#include "support/files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

using Bytes = std::vector<uint8_t>;

// Three groups, one message and five trailing bytes, every other byte a pattern.
Bytes Fixture() {
  Bytes b(456 + 3 * 292 + 90 + 84 + 818 + 5);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
  b[0] = b[1] = 0xFF;
  b[2] = 3, b[3] = 0;
  b[4] = 1, b[5] = 0;
  for (int g = 0; g < 3; ++g) {  // names, and values the one-key steps can take
    uint8_t* r = &b[456 + g * 292];
    std::snprintf(reinterpret_cast<char*>(r + offsetof(GROUP, name)), kNameSize, "Group %d", g + 1);
    r[offsetof(GROUP, waves)] = 1;
    r[offsetof(GROUP, talk)] = 0;
    r[offsetof(GROUP, number)] = 2;
    r[offsetof(GROUP, special_ship)] = 2;
    r[offsetof(GROUP, special_random)] = 0;
  }
  return b;
}

void Keys(ScriptedTerminal& t, const std::vector<int>& keys) {
  for (int k : keys) t.Key(k);
}
std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<int> Times(int n, int key) { return std::vector<int>(n, key); }

// From the Mission menu on its first entry to the flight-group screen of group 1.
const std::vector<int> kGroupOne = {kDown, kEnter, kEnter};

TEST(UndoSession, EveryKindOfChangeIsUndoneAndRedoneWhereItWasMade) {
  struct Case {
    const char* label;        // what the line names
    std::vector<int> change;  // from the Mission menu on its first entry, to a screen
    std::vector<int> leave;   // from that screen back to the Mission menu
  } cases[] = {
      {"FG 1 Wavs", Then(kGroupOne, Then(Times(10, kDown), {kEnter})), {kEsc, kEsc}},
      {"FG 1 Spc Shp, Numb", Then(kGroupOne, Then(Times(9, kDown), {kEnter})), {kEsc, kEsc}},
      {"FG 1 Talk", Then(kGroupOne, Then({kTab}, Then(Times(7, kDown), {kEnter}))), {kEsc, kEsc}},
      {"FG 1 Designator", Then(kGroupOne, Then(Times(13, kDown), {kEnter, 'Z', kEnter})),
       {kEsc, kEsc}},
      {"FG 1 Arrival Point 1 Active", Then(kGroupOne, {kTab, kTab, kEnter, kLeft, kEnter}), {kEsc, kEsc, kEsc}},
      {"FG 1 Arrival Point 2 X, Y, Z",  // a point's X, Y and Z in one go: one step
       Then(kGroupOne, {kTab, kTab, kEnter, kDown, kEnter, '1', kEnter, '2', kTab, '3', kEnter}),
       {kEsc, kEsc, kEsc}},
      {"FG 1 Departure Point Active", Then(kGroupOne, {kTab, kTab, kEnter, kEnd, ' '}),
       {kEsc, kEsc, kEsc}},
      {"FG 1 Order 1", Then(kGroupOne, {kTab, kTab, kDown, kEnter, kDown, kEnter}),
       {kEsc, kEsc, kEsc}},
      {"FG 4 added", {kDown, kDown, kEnter, kEsc}, {}},
      {"FG 2 deleted", {kDown, kDown, kDown, kEnter, kDown, kEnter, kEsc}, {}},
      {"briefing personnel", {kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kEnter}, {kEsc}},
      {"primary goal operator", {kEnter, kDown, kEnter}, {kEsc}},
      {"end-of-mission text 1", {kRight, kEnter, kEnter, kBackspace, kEnter}, {kEsc, kLeft}},
      {"message 2 added", {kRight, kDown, kEnter, kIns, kEsc}, {kEsc, kLeft}},
      {"message 1 text", {kRight, kDown, kEnter, kEnter, kEnter, kBackspace, kEnter}, {kEsc, kEsc, kLeft}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const Bytes original = Fixture();
    WriteBytes("FIX.TIE", original);
    ScriptedTerminal t;
    t.Key(kRight);  // the Mission menu
    Keys(t, c.change);
    ScriptUndoAndRedo(t, c.label, original);
    // The line goes with the next key, which does what it always does.
    t.Key(kCtrlU);
    Keys(t, c.leave);
    t.Key(kLeft);  // the File menu; Esc there ends the program, asking nothing: nothing unsaved
    t.Check([] { EXPECT_EQ(NoteRow(), KeysLine(KeysOf(KeyScreen::menu_bar))); });  // the line went
    t.Key(kEsc);
    EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("FIX.TIE"), original);
    EXPECT_EQ(DirNames(".", true), std::vector<std::string>{"FIX.TIE"});  // no lock, no journal
  }
}

TEST(UndoSession, NothingToUndoSaysSoAndChangesNothing) {
  TempDir dir;
  WriteBytes("FIX.TIE", Fixture());
  ScriptedTerminal t;
  t.Key(kCtrlU);
  t.Check([] { EXPECT_EQ(NoteRow(), "Nothing to undo"); });
  t.Key(kCtrlR);
  t.Check([] {
    EXPECT_EQ(NoteRow(), "Nothing to redo");
    EXPECT_EQ(cfg.unsaved(), 0);
  });
  t.Key(kEsc);
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
}

// Group 3's screen is open when an undo puts group 1 back before it: the screen stays on the
// same group, now group 4, and an edit there changes that group. Undoing the add of the group
// the screen shows is refused until the screen is left.
TEST(UndoSession, AnOpenScreenStaysOnItsRecordAndKeepsItFromBeingTakenAway) {
  TempDir dir;
  const Bytes original = Fixture();
  WriteBytes("FIX.TIE", original);
  ScriptedTerminal t;
  t.Key(kRight);
  Keys(t, {kDown, kDown, kEnter, kEsc});  // FG 4 added
  Keys(t, {kDown, kEnter, kEnter});       // FG 1 deleted (the chooser's first group)
  Keys(t, {kEsc, kUp, kUp, kEnter});      // group 3 of now three ("NEW Flight")
  Keys(t, {kDown, kDown, kEnter});
  t.Check([] { EXPECT_TRUE(ScreenHas("NEW Flight")); });
  t.Key(kCtrlU);  // group 1 comes back: the screen shows the same group, now group 4
  t.Check([] {
    EXPECT_EQ(NoteRow(), "Undone: FG 1 deleted");
    EXPECT_EQ(tie.groups, 4);
    EXPECT_TRUE(ScreenHas("NEW Flight"));
  });
  Keys(t, Then(Times(10, kDown), {kEnter}));  // Wavs of the group shown
  t.Check([] {
    EXPECT_EQ(gp[3].waves, 1);
    EXPECT_STREQ(gp[3].name, "NEW Flight");
  });
  t.Key(kCtrlU);  // the Wavs
  t.Key(kCtrlU);
  t.Check([] {
    EXPECT_EQ(NoteRow(), "Cannot undo FG 4 added while FG 4 is open");
    EXPECT_EQ(tie.groups, 4);
  });
  Keys(t, {kEsc, kEsc});
  t.Key(kCtrlU);  // in the Mission menu again
  t.Check([] {
    EXPECT_EQ(NoteRow(), "Undone: FG 4 added");
    EXPECT_EQ(tie.groups, 3);
  });
  t.Key(kLeft);
  t.Key(kEsc);
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

// The new group of Add a Flight Group is part of the mission while its screen is open: its edits
// are undone there; taking it away waits until it has joined the mission.
TEST(UndoSession, TheGroupBeingAddedIsUndoneOnItsOwnScreen) {
  TempDir dir;
  WriteBytes("FIX.TIE", Fixture());
  ScriptedTerminal t;
  t.Key(kRight);
  Keys(t, Then({kDown, kDown, kEnter}, Then(Times(10, kDown), {kEnter})));
  t.Key(kCtrlU);
  t.Check([] { EXPECT_EQ(NoteRow(), "Undone: FG 4 Wavs"); });
  t.Key(kCtrlU);
  t.Check([] {
    EXPECT_EQ(NoteRow(), "Cannot undo FG 4 added while a new flight group is being set up");
  });
  Keys(t, {kEsc, kLeft, kEsc, 'N'});  // the exit asks: the group was added
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

// Save keeps the history and the mark follows it from the saved state.
TEST(UndoSession, AfterASaveUndoMarksTheMissionUnsavedAndRedoClean) {
  TempDir dir;
  const Bytes original = Fixture();
  WriteBytes("FIX.TIE", original);
  ScriptedTerminal t;
  t.Key(kRight);
  Keys(t, Then(kGroupOne, Then(Times(10, kDown), {kEnter, kEsc, kEsc})));
  Keys(t, {kLeft, kDown, kEnter});  // Save Mission
  t.Check([] { EXPECT_EQ(cfg.unsaved(), 0); });
  t.Key(kCtrlU);
  t.Check([&original] {
    EXPECT_EQ(cfg.unsaved(), 1);
    EXPECT_EQ(MissionImage(), original);
  });
  t.Key(kCtrlR);
  t.Check([] { EXPECT_EQ(cfg.unsaved(), 0); });
  t.Key(kEsc);
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

}  // namespace

namespace {

// A hangup's recovery file beside the mission is offered at the next start, the question saying
// what each answer does: N keeps it as a mission file of its own, named on the bottom row, and
// opens the file; Y opens its changes marked unsaved, as one change that undo takes back to the
// file. A killed save's temporary file goes.
TEST(UndoSession, TheRecoveryFileOfAHangupIsOfferedAtTheNextStart) {
  for (const char answer : {'n', 'y'}) {
    SCOPED_TRACE(answer);
    TempDir dir;
    const Bytes original = Fixture();
    Bytes kept = original;
    kept[456 + offsetof(GROUP, waves)] = 7;
    WriteBytes("FIX.TIE", original);
    WriteBytes("FIX.TIE.save", kept);
    // And the temporary file of a save killed midway, which the start removes.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    WriteBytes(".FIX.TIE.qav-" + std::to_string(gone) + "-Ab12Cd", {1, 2});
    ScriptedTerminal t;
    t.Check([] {
      EXPECT_TRUE(ScreenHas("FIX.TIE.save from "));
      EXPECT_TRUE(ScreenHas(" holds unsaved changes."));
      EXPECT_TRUE(ScreenHas("Recover them (Y/N)?"));
      EXPECT_TRUE(ScreenHas("Y opens them, marked unsaved. N keeps them in FIX (unsaved "));
    });
    t.Key(answer);
    t.Check([&] {
      EXPECT_EQ(MissionImage(), answer == 'y' ? kept : original);
      EXPECT_EQ(cfg.unsaved(), answer == 'y');
      EXPECT_EQ(NoteRow().rfind("Unsaved work kept in FIX (unsaved ", 0) == 0, answer == 'n')
          << NoteRow();
    });
    if (answer == 'y') {
      t.Key(kCtrlU);
      t.Check([&original] {
        EXPECT_EQ(NoteRow(), "Undone: recovered changes");
        EXPECT_EQ(MissionImage(), original);
      });
    }
    t.Key(kEsc);
    EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    // N keeps the work as a mission file of its own beside the mission, named for its time.
    const std::vector<std::string> left = DirNames(".", true);
    ASSERT_EQ(left.size(), answer == 'y' ? 1u : 2u);
    EXPECT_EQ(left.back(), "FIX.TIE");
    if (answer == 'n') {
      EXPECT_EQ(left[0].rfind("FIX (unsaved ", 0), 0u) << left[0];
      EXPECT_EQ(left[0].substr(left[0].size() - 5), ").tie");
      EXPECT_EQ(ReadBytes(left[0]), kept);
      // A mission file like any other: it opens, with nothing to offer.
      ScriptedTerminal again;
      again.Check([&kept] { EXPECT_EQ(MissionImage(), kept); });
      again.Key(kEsc);
      EXPECT_EQ(RunCommandLine(again, {left[0].c_str()}), 1);
      EXPECT_EQ(again.keys_left(), 0u);
    }
  }
}

// In a folder that takes no new file, the question does not promise one: N leaves the work,
// and older work, where it is, to be offered again, and says so.
TEST(UndoSession, WhereTheFolderTakesNoFileTheQuestionSaysNLeavesTheWork) {
  TempDir dir;
  const Bytes original = Fixture();
  Bytes kept = original;
  kept[456 + offsetof(GROUP, waves)] = 7;
  WriteBytes("FIX.TIE", original);
  WriteBytes("FIX.TIE.save", kept);
  Bytes older = original;  // and older work, of an earlier version's second hangup
  older[456 + offsetof(GROUP, waves)] = 5;
  WriteBytes("FIX.TIE.save.1", older);
  namespace fs = std::filesystem;
  fs::last_write_time("FIX.TIE.save.1", fs::last_write_time("FIX.TIE.save") - std::chrono::hours(1));
  platform::fail_writes_in(".");
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_TRUE(ScreenHas("unsaved work of it (1) stays where it is either way."));
    EXPECT_TRUE(ScreenHas("Y opens them, marked unsaved. N opens the file as it is and keeps"));
    EXPECT_TRUE(ScreenHas("them where they are, offered again at the next start: this folder"));
    EXPECT_TRUE(ScreenHas("takes no new file."));
    EXPECT_FALSE(ScreenHas("N keeps them in"));
  });
  t.Key('n');
  t.Check([&original] {
    EXPECT_EQ(MissionImage(), original);
    EXPECT_EQ(NoteRow(),
              "The unsaved work could not be kept beside the mission; it is offered again");
  });
  t.Key(kEsc);
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  platform::fail_writes_in("");
  EXPECT_EQ(DirNames(".", true),
            (std::vector<std::string>{"FIX.TIE", "FIX.TIE.save", "FIX.TIE.save.1"}));
  EXPECT_EQ(ReadBytes("FIX.TIE.save"), kept);
  EXPECT_EQ(ReadBytes("FIX.TIE.save.1"), older);
}

// A recovery file that another user planted beside the mission is named once and never offered:
// the mission opens as the file is, and the planted file stays.
TEST(UndoSession, ARecoveryFileOfAnotherUserIsNamedNotOffered) {
  TempDir dir;
  const Bytes original = Fixture();
  Bytes planted = original;
  planted[456 + offsetof(GROUP, waves)] = 7;
  WriteBytes("FIX.TIE", original);
  WriteBytes("FIX.TIE.save", planted);
  if (!GiveToSecondUser("FIX.TIE.save")) GTEST_SKIP() << "needs root and a second user";
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_TRUE(ScreenHas("FIX.TIE.save belongs to another user."));
    EXPECT_TRUE(ScreenHas("It is not offered as unsaved work of yours."));
    EXPECT_FALSE(ScreenHas("Recover them (Y/N)?"));
  });
  t.Key(' ');
  t.Check([&original] {
    EXPECT_EQ(MissionImage(), original);
    EXPECT_FALSE(cfg.unsaved());
  });
  t.Key(kEsc);
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(DirNames(".", true), (std::vector<std::string>{"FIX.TIE", "FIX.TIE.save"}));
}

// A journal beside the mission that holds nothing whole is named and set aside at the open, in
// words too long for the bottom row: they are said whole in a box, never cut on the row.
TEST(UndoSession, ADamagedJournalIsNamedWholeAndSetAside) {
  struct Case {
    const char* what;
    void (*plant)(const char* path);
  };
  const Case cases[] = {
      {"garbage", [](const char* path) { WriteBytes(path, Bytes(3000, 0x5A)); }},
      {"a folder", [](const char* path) { std::filesystem::create_directory(path); }},
      {"a link", [](const char* path) { std::filesystem::create_symlink("FIX.TIE", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Bytes original = Fixture();
    WriteBytes("FIX.TIE", original);
    c.plant(".FIX.TIE.999991.qav-journal");
    ScriptedTerminal t;
    t.Check([] {
      EXPECT_TRUE(ScreenHas("NOTE:"));
      EXPECT_TRUE(ScreenHas(".FIX.TIE.999991.qav-journal"));
      EXPECT_TRUE(ScreenHas(".FIX.TIE.999991.qav-damaged"));
    });
    t.Key(' ');  // the box goes
    t.Check([&original] {
      EXPECT_EQ(NoteRow().find("journal"), std::string::npos);  // not again, cut, on the row
      EXPECT_EQ(MissionImage(), original);
      EXPECT_FALSE(cfg.unsaved());
    });
    t.Key(kEsc);
    EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(DirNames(), (std::vector<std::string>{".FIX.TIE.999991.qav-damaged", "FIX.TIE"}));
  }
}

// Where neither the mission's folder nor the state folder takes a file, the editor works on
// without a journal and says so once, whole, in a box that names what is kept.
TEST(UndoSession, WithoutAJournalTheEditorWorksOnAndSaysSoOnce) {
  TempDir dir;
  WriteBytes("FIX.TIE", Fixture());
  WriteBytes("plain", {1});
  const char* saved = std::getenv("XDG_STATE_HOME");
  const std::string keep = saved ? saved : "";
  setenv("XDG_STATE_HOME", (dir.path() + "/plain").c_str(), 1);
  platform::fail_writes_in(".");
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_TRUE(ScreenHas("No journal can be kept: Cannot make"));
    EXPECT_TRUE(ScreenHas("The changes are kept in memory only, until they are saved."));
  });
  t.Key(kEnter);  // the box goes
  t.Key(kRight);
  Keys(t, Then(kGroupOne, Then(Times(10, kDown), {kEnter})));
  t.Check([] {
    EXPECT_EQ(NoteRow(), "");
    EXPECT_EQ(cfg.unsaved(), 1);
  });
  t.Key(kCtrlU);
  t.Check([] { EXPECT_EQ(NoteRow(), "Undone: FG 1 Wavs"); });
  Keys(t, {kEsc, kEsc, kLeft, kEsc});
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  platform::fail_writes_in("");
  if (saved) setenv("XDG_STATE_HOME", keep.c_str(), 1);
  else unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(DirNames(".", true), (std::vector<std::string>{"FIX.TIE", "plain"}));
}

}  // namespace

namespace {

// The journal waits while keys come: a change is journaled once input pauses a moment, or about
// a second after it while keys keep coming, never between a key and its frame.
TEST(UndoSession, TheJournalIsWrittenWhenKeysPauseOrASecondAfterAChange) {
  TempDir dir;
  WriteBytes("FIX.TIE", Fixture());
  ScriptedTerminal t;
  t.Key(kRight);
  Keys(t, Then(kGroupOne, Then(Times(10, kDown), {kEnter})));  // FG 1 Wavs
  t.Check([] { EXPECT_EQ(journal::Path(), ""); });  // the next key comes before the journal
  t.Key(kDown);
  t.Pause(400);
  t.Check([] {
    ASSERT_NE(journal::Path(), "");
    EXPECT_EQ(journal::ReadJournal(ReadBytes(journal::Path())).image, MissionImageAsShown());
  });
  t.Key(kUp);
  t.Key(kEnter);  // Wavs again
  t.Check([] {
    EXPECT_NE(journal::ReadJournal(ReadBytes(journal::Path())).image, MissionImageAsShown());
  });
  Keys(t, Times(12, kUp));  // keys 100 ms apart, without a pause
  t.Check([] {
    EXPECT_EQ(journal::ReadJournal(ReadBytes(journal::Path())).image, MissionImageAsShown());
  });
  t.Keys({kEsc, kEsc, kEsc, 'n'});
  EXPECT_EQ(RunCommandLine(t, {"FIX.TIE"}), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(DirNames(".", true), std::vector<std::string>{"FIX.TIE"});
}

}  // namespace
