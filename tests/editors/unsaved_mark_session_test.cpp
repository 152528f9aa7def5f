// The unsaved mark through the real screens: what marks the mission (only a change of its
// bytes), where the mark shows, and how saving moves it, Save As taking the new name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mission/group.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "state/journal.h"
#include "state/state.h"
#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kPanelNameCol = 16, kPanelNameRow = 17;  // the summary panel's MISSION: value
constexpr int kModifiedCol = 72;                       // "Modified" ends the key line at 79

// Three groups and a message, group 1 of model 2 (the list opens on model 0).
Bytes Fixture() {
  Bytes b = MissionBytes(3, 1, 0);
  b[kHeaderSize + offsetof(GROUP, craft)] = 2;
  return b;
}

// Banner; "Open Mission", the only file; the Mission menu's "Edit Flight Groups"; group 1.
void OpenGroupOne(ScriptedTerminal& t) {
  t.Keys({' ', kEnter, kEnter, kRight, kDown, kEnter, kEnter});
}

// What a title bar and the main screen show of the mark for the mission named name.
void ExpectTitleMark(const std::string& name, bool marked) {
  EXPECT_EQ(ScreenText(1, 1, static_cast<int>(name.size()) + 2), name + (marked ? " *" : "  "));
}
void ExpectMainScreenMark(const std::string& name, bool marked) {
  EXPECT_EQ(ScreenText(kPanelNameCol, kPanelNameRow, static_cast<int>(name.size()) + 2),
            name + (marked ? " *" : "  "));
  EXPECT_EQ(ScreenText(kModifiedCol, kScreenRows, 8), marked ? "Modified" : "        ");
}

TEST(UnsavedMark, OnlyAChangeOfTheBytesMarksTheMission) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // on group 1's screen, its first field highlighted
    bool marked;
  };
  const Case cases[] = {
      {"looking at the waypoints", {kTab, kTab, kEnter, kEsc}, false},
      {"a cancelled list", {kDown, kEnter, kEsc}, false},
      {"a cancelled text field", {kEnter, kBackspace, kEsc}, false},
      {"the same value picked", {kDown, kEnter, kEnter}, false},  // the list opens on it
      {"the same text taken", {kEnter, kEnter}, false},
      {"a real change", {kDown, kEnter, kDown, kEnter}, true},
      {"a change undone", {kDown, kEnter, kDown, kEnter, kCtrlU}, false},
      {"undone and redone", {kDown, kEnter, kDown, kEnter, kCtrlU, kCtrlR}, true},
      {"changed and changed back",
       {kDown, kEnter, kDown, kEnter, kEnter, kUp, kEnter}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Bytes original = Fixture();
    WriteBytes("FIX.TIE", original);
    ScriptedTerminal t;
    OpenGroupOne(t);
    t.Check([] { ExpectTitleMark("FIX.TIE", false); });
    for (int k : c.keys) t.Key(k);
    t.Check([&c] {
      EXPECT_EQ(cfg.unsaved(), c.marked);
      ExpectTitleMark("FIX.TIE", c.marked);
    });
    t.Keys({kEsc, kEsc});  // the group's screen, the chooser: the Mission menu
    t.Check([&c] { ExpectMainScreenMark("FIX.TIE", c.marked); });
    t.Key(kEsc);  // the exit asks only when there is something to lose
    if (c.marked) {
      t.Check([] { EXPECT_TRUE(ScreenHas("Save before exiting (Y/N)?")); });
      t.Key('n');
    }
    EXPECT_EQ(RunSession(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("FIX.TIE"), original);
    EXPECT_EQ(DirNames(), std::vector<std::string>{"FIX.TIE"});  // no journal, no .save left
  }
}

// Save As to another name makes the mission that file: its name shows, Save writes there, the
// lock and journal are its; onto its own file it is a Save; a failed one changes nothing.
TEST(UnsavedMark, SaveAsTakesTheNewNameOnlyWhenItWroteAnotherFile) {
  struct Case {
    const char* typed;
    std::string said;  // the start of the bottom row
    const char* name;  // the mission's name after it
    bool marked;
  };
  const Case cases[] = {
      {"COPY.TIE", "Saved as COPY.TIE, ", "COPY.TIE", false},
      {"FIX.TIE", "Saved FIX.TIE, ", "FIX.TIE", false},
      {"DIR.TIE", "", "FIX.TIE", true},  // a folder: the save fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    const Bytes original = Fixture();
    WriteBytes("FIX.TIE", original);
    mkdir("DIR.TIE", 0755);
    ScriptedTerminal t;
    OpenGroupOne(t);
    t.Keys({kDown, kEnter, kDown, kEnter, kEsc, kEsc});  // a change; back in the Mission menu
    auto changed = std::make_shared<Bytes>();
    t.Check([changed] { *changed = MissionImage(); });
    t.Keys({kLeft, kDown, kDown, kEnter}).Type(c.typed).Key(kEnter);  // File, "Save As"
    if (c.said.empty()) {
      t.Check([] { EXPECT_TRUE(ScreenHas("Could not save DIR.TIE")); });
      t.Key(' ');
    } else {
      t.Check([&c] { EXPECT_EQ(ScreenRow(kScreenRows).substr(0, c.said.size()), c.said); });
    }
    t.Check([&c, changed, original] {
      EXPECT_STREQ(cfg.found.ff_name, c.name);
      EXPECT_STREQ(tie.file_name, c.name);
      EXPECT_EQ(cfg.unsaved(), c.marked);
      EXPECT_EQ(ReadBytes(c.name), c.marked ? original : *changed);
      EXPECT_EQ(Exists(journal::LockName(c.name, false)), true);
      if (std::string(c.name) != "FIX.TIE") {
        EXPECT_EQ(ReadBytes("FIX.TIE"), original);  // the old file keeps what it held
        EXPECT_FALSE(Exists(journal::LockName("FIX.TIE", false)));  // and its lock went
      }
    });
    t.Key(kEsc);  // the File menu; once saved, the exit asks nothing
    if (c.marked) {
      t.Check([] { ExpectMainScreenMark("FIX.TIE", true); });
      t.Key('n');
    }
    EXPECT_EQ(RunSession(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
  }
}

// After Save As COPY.TIE the journal of a new change and Save go to COPY.TIE.
TEST(UnsavedMark, AfterSaveAsTheJournalAndSaveFollowTheNewName) {
  TempDir dir;
  const Bytes original = Fixture();
  WriteBytes("FIX.TIE", original);
  ScriptedTerminal t;
  OpenGroupOne(t);
  t.Keys({kDown, kEnter, kDown, kEnter, kEsc, kEsc});
  t.Keys({kLeft, kDown, kDown, kEnter}).Type("COPY.TIE").Key(kEnter);
  t.Check([] { ExpectMainScreenMark("COPY.TIE", false); });
  t.Key(kCtrlU);  // in the File menu: the change goes, and the mission differs from COPY.TIE
  t.Pause(400);   // the journal is written once the keys pause
  t.Check([original] {
    EXPECT_EQ(MissionImage(), original);
    EXPECT_EQ(cfg.unsaved(), true);
    EXPECT_EQ(journal::Path(), journal::JournalName("COPY.TIE", false));
  });
  t.Key(kUp);  // the undo's line goes: the key line is back
  t.Check([] { ExpectMainScreenMark("COPY.TIE", true); });
  t.Key(kEnter);  // "Save Mission"
  t.Check([original] {
    EXPECT_EQ(ReadBytes("COPY.TIE"), original);
    ExpectMainScreenMark("COPY.TIE", false);
  });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(ReadBytes("FIX.TIE"), original);
  EXPECT_EQ(DirNames(), (std::vector<std::string>{"COPY.TIE", "FIX.TIE"}));
}

// A new mission is unsaved only once it differs from the template; saved as ESCORT.TIE it is
// ESCORT.TIE from then on, and no NEWFILE.TIE is ever written.
TEST(UnsavedMark, ANewMissionSavedAsANameTakesIt) {
  TempDir dir;
  ScriptedTerminal t;
  t.Keys({' ', kDown, kDown, kDown, kEnter});  // File menu, "New Mission"
  t.Check([] {
    EXPECT_FALSE(cfg.unsaved());
    ExpectMainScreenMark("NEWFILE.TIE", false);
  });
  t.Keys({kRight, kDown, kEnter, kEnter, kDown, kEnter, kDown, kEnter, kEsc, kEsc});
  t.Check([] { ExpectMainScreenMark("NEWFILE.TIE", true); });
  t.Keys({kLeft, kUp, kEnter}).Type("ESCORT.TIE").Key(kEnter);  // "Save As"
  t.Check([] {
    EXPECT_EQ(NoteRow().substr(0, 20), "Saved as ESCORT.TIE,");
    ExpectMainScreenMark("ESCORT.TIE", false);
  });
  t.Keys({kCtrlU, kUp, kEnter});  // a change back to the template, then "Save Mission"
  t.Check([] { EXPECT_EQ(NoteRow().substr(0, 17), "Saved ESCORT.TIE,"); });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(DirNames(), std::vector<std::string>{"ESCORT.TIE"});
}

// A delete says on the bottom row what went and that Ctrl-U brings it back; Ctrl-U and Ctrl-R
// work right there, in the Delete chooser as in the radio message list.
TEST(UnsavedMark, ADeleteSaysWhatWentAndIsUndoneWhereItWasMade) {
  struct Case {
    std::vector<int> to_list;  // from the Mission menu on its first entry
    std::vector<int> remove;
    std::string said, undone;
  };
  const Case cases[] = {
      {{kDown, kDown, kDown, kEnter}, {kDown, kEnter}, "Deleted FG 2 ALPHA3 (Ctrl-U undoes)",
       "Undone: FG 2 deleted"},
      {{kRight, kDown, kEnter}, {kDel}, "Deleted message 1 (Ctrl-U undoes)",
       "Undone: message 1 deleted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    TempDir dir;
    Bytes original = MissionBytes(3, 2, 0);
    const char name[] = "ALPHA3";
    std::memcpy(&original[kHeaderSize + kGrp + offsetof(GROUP, name)], name, sizeof name);
    WriteBytes("FIX.TIE", original);
    ScriptedTerminal t;
    t.Keys({' ', kEnter, kEnter, kRight});
    for (int k : c.to_list) t.Key(k);
    for (int k : c.remove) t.Key(k);
    auto removed = std::make_shared<Bytes>();
    t.Check([&c, removed] {
      EXPECT_EQ(NoteRow(), c.said);
      EXPECT_EQ(tie.groups + tie.messages, 4);
      *removed = MissionImage();
    });
    t.Key(kCtrlU);
    t.Check([&c, original] {
      EXPECT_EQ(NoteRow(), c.undone);
      EXPECT_EQ(MissionImage(), original);
      EXPECT_FALSE(cfg.unsaved());
    });
    t.Key(kCtrlR);
    t.Check([removed] {
      EXPECT_EQ(MissionImage(), *removed);
      EXPECT_TRUE(cfg.unsaved());
    });
    t.Keys({kEsc, kEsc});  // the list, the menu: the exit asks
    t.Check([] { EXPECT_TRUE(ScreenHas("Save before exiting (Y/N)?")); });
    t.Key('n');
    EXPECT_EQ(RunSession(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("FIX.TIE"), original);
  }
}

// A list over a screen that takes Ctrl-U and Ctrl-R takes them too; one that is a choice for a
// field being edited says that they wait until it is closed, and changes nothing.
TEST(UnsavedMark, ListsTakeUndoWhereTheScreenUnderThemDoes) {
  struct Case {
    const char* what;
    std::vector<int> to_list;  // from group 1's screen, its Model just changed
    const char* shows;         // of the list, on the screen
    bool takes;
    std::vector<int> leave;  // from the list to the Mission or File menu
  };
  const Case cases[] = {
      {"the chooser of F2 on the waypoints", {kTab, kTab, kEnter, kF2}, " FLIGHT GRPS ", true,
       {kEsc, kEsc, kEsc, kEsc}},
      {"Print Selection's marking chooser", {kEsc, kEsc, kDown, kDown, kDown, kDown, kDown, kEnter},
       "SPACE marks a group", true, {kEsc}},
      {"the Open list", {kEsc, kEsc, kLeft, kEnter}, "Select a TIE Mission file", true, {kEsc}},
      {"the pick list of a field", {kEnter}, "Model", false, {kEsc, kEsc, kEsc}},
      {"the chooser of the player's group",
       {kEsc, kEsc, kDown, kDown, kDown, kDown, kEnter, kEnter}, " FLIGHT GRPS ", false,
       {kEsc, kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Bytes original = Fixture();
    WriteBytes("FIX.TIE", original);
    ScriptedTerminal t;
    OpenGroupOne(t);
    t.Keys({kDown, kEnter, kDown, kEnter});  // a new Model
    for (int k : c.to_list) t.Key(k);
    t.Check([&c] { EXPECT_TRUE(ScreenHas(c.shows)); });
    if (c.takes) {
      ScriptUndoAndRedo(t, "FG 1 Model", original);
    } else {
      auto changed = std::make_shared<Bytes>();
      t.Check([changed] { *changed = MissionImage(); });
      t.Key(kCtrlU);
      t.Check([changed] {
        EXPECT_EQ(NoteRow(),
                  "Ctrl-U and Ctrl-R undo and redo once this list is closed (Enter or Esc)");
        EXPECT_EQ(MissionImage(), *changed);
      });
    }
    for (int k : c.leave) t.Key(k);
    t.Key(kEsc);
    t.Check([] { EXPECT_TRUE(ScreenHas("Save before exiting (Y/N)?")); });
    t.Key('n');
    EXPECT_EQ(RunSession(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("FIX.TIE"), original);
  }
}

// N at the changed-on-disk question: nothing is written, and the line says the work is still
// unsaved.
TEST(UnsavedMark, DecliningToReplaceAChangedFileSaysNothingWasWritten) {
  TempDir dir;
  const Bytes original = Fixture();
  WriteBytes("FIX.TIE", original);
  ScriptedTerminal t;
  OpenGroupOne(t);
  t.Keys({kDown, kEnter, kDown, kEnter, kEsc, kEsc});
  const Bytes theirs = MissionBytes(1, 0, 0, 7);
  t.Check([theirs] { WriteBytes("FIX.TIE", theirs); });
  t.Keys({kLeft, kDown, kEnter});  // "Save Mission"
  t.Check([] { EXPECT_TRUE(ScreenHas("FIX.TIE has changed on disk since it was opened.")); });
  t.Key('n');
  t.Check([] {
    EXPECT_EQ(NoteRow(),
              "FIX.TIE was not replaced: nothing was written; the mission is still unsaved");
    EXPECT_TRUE(cfg.unsaved());
  });
  t.Keys({kEsc, 'n'});
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(ReadBytes("FIX.TIE"), theirs);
}

}  // namespace
