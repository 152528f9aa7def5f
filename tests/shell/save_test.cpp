#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"
#include "platform/terminal.h"
#include "scrn/console.h"
#include "scrn/twclass.h"
#include "scrn/dialog.h"
#include "shell/dialogs.h"
#include "shell/files.h"
#include "shell/main.h"
#include "state/history.h"
#include "state/state.h"

namespace {

using namespace qavtest;

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }

  // Runs a file operation against a scripted terminal.
  template <typename F>
  int Run(ScriptedTerminal& t, F op) {
    TerminalScope scope(t);
    return op();
  }
  int SaveKeys(ScriptedTerminal& t) { return Run(t, [] { return Save(); }); }
  int SaveAsKeys(ScriptedTerminal& t) { return Run(t, [] { return SaveAs(); }); }
  int SaveAsName(const std::string& name, std::initializer_list<int> more = {}) {
    ScriptedTerminal t;
    t.Type(name).Key(kEnter).Keys(more);
    const int r = SaveAsKeys(t);
    EXPECT_EQ(t.keys_left(), 0u) << name;
    return r;
  }

  // Opens a file written from bytes and marks the mission changed in memory.
  std::vector<uint8_t> OpenChanged(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteBytes(name, bytes);
    EXPECT_EQ(OpenMission(name), 1);
    std::strcpy(gp[0].pilot, "Edited");
    return MissionImage();
  }

  TempDir dir_;
};

TEST_F(SaveTest, NoMissionShowsTheWarningAndWritesNothing) {
  for (auto op : {+[] { return Save(); }, +[] { return SaveAs(); }}) {
    ResetProgramState();
    ScriptedTerminal t;
    t.Check([] {
      EXPECT_TRUE(FrameAt({14, 7, 45, 11}, SINGLE_LINE));
      EXPECT_EQ(AttrAt(20, 10), ATTR(WHITE, BLUE));
      EXPECT_EQ(ScreenText(15, 7, 8), "WARNING:");
      EXPECT_EQ(AttrAt(15, 7), ATTR(YELLOW, BLUE));
      EXPECT_EQ(ScreenText(16, 9, 27), "You must open a file first!");
      EXPECT_EQ(AttrAt(16, 9), ATTR(WHITE, BLUE));
      EXPECT_EQ(AttrAt(47, 12), ATTR(LIGHTGRAY, BLACK));  // the shadow
    });
    t.Key(kF1);
    EXPECT_EQ(Run(t, op), 0);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_TRUE(DirNames().empty());
  }
}

TEST_F(SaveTest, SavingAnOpenedMissionGivesBackItsBytes) {
  struct Shape {
    int groups, messages;
    size_t trailing;
  };
  const Shape shapes[] = {{1, 1, 0}, {3, 0, 12}, {0, 0, 0}, {219, 2, 49}, {0, 713, 7}, {50, 100, 999}};
  const std::string name = "A mission saved under its own long name.tie";
  uint8_t seed = 9;
  for (const Shape& s : shapes) {
    const std::vector<uint8_t> bytes = MissionBytes(s.groups, s.messages, s.trailing, seed++);
    WriteBytes(name, bytes);
    ASSERT_EQ(OpenMission(name), 1);
    ScriptedTerminal t;  // no question: it is the mission's own file
    EXPECT_EQ(SaveKeys(t), 1);
    EXPECT_EQ(cfg.unsaved(), 0);
    EXPECT_EQ(ReadBytes(name), bytes) << s.groups << " " << s.messages;
    EXPECT_EQ(DirNames(), std::vector<std::string>{name});
  }
}

TEST_F(SaveTest, SaveWritesTheRecordsInMemory) {
  std::vector<uint8_t> bytes = MissionBytes(2, 2, 3);
  const std::vector<uint8_t> changed = OpenChanged("M.TIE", bytes);
  // A group and a message fewer: only the counted records are written.
  tie.groups = hdr.num_groups = 1;
  tie.messages = hdr.num_messages = 1;
  ScriptedTerminal t;
  ASSERT_EQ(SaveKeys(t), 1);
  const std::vector<uint8_t> saved = ReadBytes("M.TIE");
  ASSERT_EQ(saved.size(), bytes.size() - 292 - 90);
  EXPECT_EQ(saved[2], 1);
  EXPECT_EQ(saved[4], 1);
  EXPECT_EQ(std::memcmp(&saved[456 + 14], "Edited", 7), 0);
  EXPECT_TRUE(std::equal(saved.end() - 905, saved.end(), bytes.end() - 905));  // goals on
  EXPECT_EQ(tie.groups_size, 292);
  EXPECT_EQ(tie.messages_size, 90);
}

TEST_F(SaveTest, SaveAsWritesElsewhereAndTheMissionBecomesThatFile) {
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 7);
  const std::vector<uint8_t> changed = OpenChanged("ORIG.TIE", bytes);
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(22, 6, 15), "New File Name: ");
    EXPECT_EQ(AttrAt(22, 6), ATTR(LIGHTGREEN, BLACK));
    EXPECT_TRUE(FrameAt({22, 7, 39, 11}, DOUBLE_LINE));
    EXPECT_EQ(AttrAt(22, 7), ATTR(LIGHTGREEN, BLACK));
  });
  t.Type("COPY.TIE").Key(kEnter);
  EXPECT_EQ(SaveAsKeys(t), 1);
  EXPECT_EQ(ReadBytes("COPY.TIE"), changed);
  EXPECT_EQ(ReadBytes("ORIG.TIE"), bytes);
  EXPECT_EQ(cfg.unsaved(), 0);
  EXPECT_STREQ(cfg.found.ff_name, "COPY.TIE");
  EXPECT_STREQ(tie.file_name, "COPY.TIE");

  // From here the mission is COPY.TIE: Save writes there, asking nothing, and ORIG.TIE keeps
  // what it held.
  std::strcpy(gp[0].cargo, "More");
  EXPECT_EQ(cfg.unsaved(), 1);
  ScriptedTerminal t2;
  EXPECT_EQ(SaveKeys(t2), 1);
  EXPECT_EQ(t2.keys_left(), 0u);
  EXPECT_EQ(ReadBytes("COPY.TIE"), MissionImage());
  EXPECT_EQ(ReadBytes("ORIG.TIE"), bytes);
  EXPECT_EQ(cfg.unsaved(), 0);
}

// Save As starts from the mission's name: a variant is a few keys away.
TEST_F(SaveTest, SaveAsStartsFromTheMissionsName) {
  const std::vector<uint8_t> changed = OpenChanged("ORIG.TIE", MissionBytes(2, 1, 7));
  ScriptedTerminal t;
  t.Keys({kEnd, kLeft, kLeft, kLeft, kLeft, '2', kEnter});
  EXPECT_EQ(SaveAsKeys(t), 1);
  EXPECT_EQ(ReadBytes("ORIG2.TIE"), changed);
  EXPECT_STREQ(cfg.found.ff_name, "ORIG2.TIE");
}

// Esc in the name field cancels Save As: no box, no file, the mission still marked changed.
TEST_F(SaveTest, EscInSaveAsCancels) {
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 0);
  OpenChanged("MINE.TIE", bytes);
  for (const char* typed : {"", "OTHER.TIE"}) {
    ScriptedTerminal t;
    t.Type(typed).Key(kEsc);
    EXPECT_EQ(SaveAsKeys(t), 0) << typed;
    EXPECT_EQ(t.keys_left(), 0u);  // no box waited for a key
    EXPECT_FALSE(ScreenHas("ERROR:")) << typed;
    EXPECT_EQ(cfg.unsaved(), 1);
    EXPECT_EQ(DirNames(), std::vector<std::string>{"MINE.TIE"});
    EXPECT_EQ(ReadBytes("MINE.TIE"), bytes);
  }
}

// The field takes a whole 8.3 name and the long names Open lists; a name without the .tie ending
// is asked about once: Y adds it (in the name's case), N keeps the name, Esc saves nothing.
TEST_F(SaveTest, SaveAsNameRules) {
  const std::string long_name = "Convoy Escort Long Name Number 1.tie";
  struct Case {
    std::string typed;
    std::vector<int> answer;  // to the question about the ending; none: no question
    const char* written;      // nullptr: nothing
  };
  const std::vector<Case> cases = {
      {"ABCDEFGH.TIE", {}, "ABCDEFGH.TIE"},
      {"Convoy Escort 1.tie", {}, "Convoy Escort 1.tie"},
      {long_name, {}, long_name.c_str()},
      {"mixed.TiE", {}, "mixed.TiE"},
      {"ESCORT", {'y'}, "ESCORT.TIE"},
      {"escort2", {'Y'}, "escort2.tie"},
      {"Escort3", {'y'}, "Escort3.tie"},
      {"ESCORT4", {'n'}, "ESCORT4"},
      {"ESCORT5", {kEsc}, nullptr},
  };
  for (const Case& c : cases) {
    TempDir dir;
    OpenChanged("ORIG.TIE", MissionBytes(1, 1, 0));
    ScriptedTerminal t;
    t.Type(c.typed).Key(kEnter);
    if (!c.answer.empty()) {
      t.Check([&c] { EXPECT_TRUE(ScreenHas("(Y/N/Esc)?")) << c.typed; });
      t.Keys({'x', kDown});  // no answer: the question stays
      t.Keys({c.answer[0]});
    }
    EXPECT_EQ(SaveAsKeys(t), c.written ? 1 : 0) << c.typed;
    EXPECT_EQ(t.keys_left(), 0u) << c.typed;  // asked once at most
    std::vector<std::string> names = {"ORIG.TIE"};
    if (c.written) names.push_back(c.written);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(DirNames(), names) << c.typed;
    EXPECT_EQ(cfg.unsaved(), c.written ? 0 : 1) << c.typed;
  }
}

// A name longer than the field scrolls in it, the cursor always in view, and every key of the
// field editors works on the whole name.
TEST_F(SaveTest, SaveAsFieldScrollsLongNames) {
  OpenChanged("ORIG.TIE", MissionBytes(1, 1, 0));
  constexpr int kFieldX = 25, kFieldY = 9, kWidth = 13;
  ScriptedTerminal t;
  t.Check([] {  // the field opens on the mission's name, selected
    EXPECT_EQ(ScreenText(kFieldX, kFieldY, kWidth), "ORIG.TIE" + std::string(5, '\xB1'));
    EXPECT_EQ(AttrAt(kFieldX, kFieldY), ATTR(BLUE, LIGHTGRAY));
    EXPECT_EQ(cursor_shape(), NORMALCURSOR);
  });
  t.Type("ABCDEFGH.TIE");  // replaces it: a whole 8.3 name, the cursor behind it in the field
  t.Check([&t] {
    EXPECT_EQ(ScreenText(kFieldX, kFieldY, kWidth), "ABCDEFGH.TIE\xB1");
    EXPECT_EQ(AttrAt(kFieldX, kFieldY), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(kFieldX + 12, kFieldY), ATTR(WHITE, BLUE));
    EXPECT_EQ(t.last_frame().cursor_col, kFieldX + 12);
  });
  t.Keys({kHome, kDel, kDel, kDel, kDel});
  t.Type("Convoy Escort 1 ");  // inserted at the start; the field scrolls to keep the cursor
  t.Check([&t] {
    EXPECT_EQ(ScreenText(kFieldX, kFieldY, kWidth), "oy Escort 1 E");
    EXPECT_EQ(t.last_frame().cursor_col, kFieldX + 12);
  });
  t.Key(kHome);
  t.Check([] { EXPECT_EQ(ScreenText(kFieldX, kFieldY, kWidth), "Convoy Escort"); });
  t.Keys({kEnd, kBackspace, kBackspace, kBackspace});
  t.Check([] { EXPECT_EQ(ScreenText(kFieldX, kFieldY, kWidth), "t 1 EFGH.\xB1\xB1\xB1\xB1"); });
  t.Type("tie").Key(kEnter);
  EXPECT_EQ(SaveAsKeys(t), 1);
  EXPECT_TRUE(Exists("Convoy Escort 1 EFGH.tie"));
  EXPECT_EQ(cursor_shape(), NOCURSOR);
}

// Save and Save As say on the main screen's bottom row what they wrote, until the next key,
// which then does what it always does; the row then shows what it showed before.
TEST_F(SaveTest, SaveAndSaveAsSayWhatTheyWrote) {
  const std::vector<uint8_t> bytes = MissionBytes(40, 3, 0);
  WriteBytes("ROAD.TIE", bytes);
  ScriptedTerminal t;
  std::string keys_row;
  t.Keys({' ', kEnter});
  PickKeys(t, "ROAD.TIE");
  t.Check([&keys_row] { keys_row = ScreenRow(25); });
  t.Keys({kDown, kEnter});  // Save Mission
  t.Check([&bytes] {
    const std::string said = "Saved ROAD.TIE, " + std::to_string(bytes.size() / 1000) + "," +
                             std::to_string(bytes.size() % 1000 + 1000).substr(1) + " bytes";
    EXPECT_EQ(ScreenRow(25), said + std::string(79 - said.size(), ' ') + ScreenRow(25).substr(79));
    EXPECT_EQ(AttrAt(1, 25), ATTR(WHITE, BLUE));
  });
  t.Key(kDown);  // the key goes to the menu and the line goes
  t.Check([&keys_row] {
    EXPECT_EQ(ScreenRow(25), keys_row);
    EXPECT_EQ(AttrAt(7, 5), ATTR(YELLOW, BLUE));  // on Save As
  });
  t.Key(kEnter).Type("ESCORT.TIE").Key(kEnter);
  t.Check([&bytes] {
    const std::string said = "Saved as ESCORT.TIE, " + std::to_string(bytes.size() / 1000) +
                             "," + std::to_string(bytes.size() % 1000 + 1000).substr(1) + " bytes";
    EXPECT_EQ(ScreenRow(25).substr(0, said.size() + 1), said + " ");
  });
  t.Key(kEsc);  // nothing unsaved: the program ends
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(ReadBytes("ROAD.TIE"), bytes);
  EXPECT_EQ(ReadBytes("ESCORT.TIE"), bytes);
}

// Replacing a file that is not the mission's own asks first.
TEST_F(SaveTest, SaveAsOntoAnotherFileAsksFirst) {
  const std::vector<uint8_t> other = MissionBytes(1, 1, 1, 7);
  struct Case {
    int answer;
    bool replaced;
  };
  for (const Case c : {Case{'y', true}, Case{'Y', true}, Case{'n', false}, Case{kEsc, false},
                       Case{kEnter, false}, Case{kF1, false}}) {
    ResetProgramState();
    WriteBytes("OTHER.TIE", other);
    const std::vector<uint8_t> changed = OpenChanged("MINE.TIE", MissionBytes(2, 2, 2));
    ScriptedTerminal t;
    t.Type("OTHER.TIE").Key(kEnter);
    t.Check([&t] {
      EXPECT_TRUE(ScreenHas("OTHER.TIE already exists."));
      EXPECT_TRUE(ScreenHas("Replace it (Y/N)?"));
      EXPECT_EQ(t.last_frame().cursor_shape, NOCURSOR);  // the name field has ended
    });
    t.Key(c.answer);
    EXPECT_EQ(SaveAsKeys(t), c.replaced ? 1 : 0) << c.answer;
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("OTHER.TIE"), c.replaced ? changed : other) << c.answer;
    EXPECT_EQ(cfg.unsaved(), c.replaced ? 0 : 1);
  }
}

TEST_F(SaveTest, OwnFilesAreReplacedWithoutAQuestion) {
  OpenChanged("MINE.TIE", MissionBytes(2, 2, 2));
  EXPECT_EQ(SaveAsName("MINE.TIE"), 1);      // the file it was opened from
  EXPECT_EQ(SaveAsName("COPY.TIE"), 1);      // new: nothing to ask
  EXPECT_EQ(SaveAsName("COPY.TIE"), 1);      // saved to before
  symlink("COPY.TIE", "alias.tie");
  EXPECT_EQ(SaveAsName("alias.tie"), 1);     // the same file under another name
  EXPECT_EQ(ReadBytes("COPY.TIE"), MissionImage());
}

// The mission's own file changed on disk since it was opened (another editor, qav-text build,
// a checkout): Save asks, N writes nothing and keeps the mark, Y replaces it; once saved, the
// next Save asks nothing.
TEST_F(SaveTest, AFileChangedOnDiskSinceItWasOpenedIsAskedAbout) {
  const std::vector<uint8_t> theirs = MissionBytes(2, 2, 2, 5);
  const struct {
    const char* what;
    const char* shell;  // how the other program changes MINE.TIE (theirs is in THEIRS)
  } cases[] = {
      {"saved over it by renaming", "cp THEIRS MINE.TIE.new && mv MINE.TIE.new MINE.TIE"},
      {"rewritten in place, same size and time",
       "touch -r MINE.TIE keep && cat THEIRS > MINE.TIE && touch -r keep MINE.TIE"},
      {"only touched", "touch -d '1 hour ago' MINE.TIE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> mine = OpenChanged("MINE.TIE", MissionBytes(2, 2, 2));
    WriteBytes("THEIRS", theirs);
    ASSERT_EQ(std::system(c.shell), 0);
    const std::vector<uint8_t> on_disk = ReadBytes("MINE.TIE");
    for (const char answer : {'n', 'y'}) {
      ScriptedTerminal t;
      t.Check([] {
        EXPECT_TRUE(ScreenHas("MINE.TIE has changed on disk since it was opened."));
        EXPECT_TRUE(ScreenHas("Replace it (Y/N)?"));
      });
      t.Key(answer);
      EXPECT_EQ(SaveKeys(t), answer == 'y');
      EXPECT_EQ(ReadBytes("MINE.TIE"), answer == 'y' ? mine : on_disk);
      EXPECT_EQ(cfg.unsaved(), answer == 'n');
    }
    console_reset();
    ScriptedTerminal t;
    EXPECT_EQ(SaveKeys(t), 1);
    EXPECT_FALSE(ScreenHas("has changed on disk"));
  }
}

// Save As under another spelling of the mission's own file is a Save: it asks about a change
// on disk, and the next Save knows the file it wrote.
TEST_F(SaveTest, SaveAsToTheOwnFileByAnotherNameIsASave) {
  OpenChanged("MINE.TIE", MissionBytes(2, 2, 2));
  ASSERT_EQ(std::system("touch -d '1 hour ago' MINE.TIE"), 0);
  {
    ScriptedTerminal t;
    t.Type("./MINE.TIE").Key(kEnter);
    t.Check([] { EXPECT_TRUE(ScreenHas("has changed on disk since it was opened.")); });
    t.Key('y');
    EXPECT_EQ(SaveAsKeys(t), 1);
  }
  console_reset();
  ScriptedTerminal t;
  EXPECT_EQ(SaveKeys(t), 1);
  EXPECT_FALSE(ScreenHas("has changed on disk"));
}

TEST_F(SaveTest, FailuresSayWhyAndKeepTheFlag) {
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 0);
  OpenChanged("MINE.TIE", bytes);
  mkdir("ADIR.TIE", 0755);
  mkfifo("PIPE.TIE", 0644);
  struct Case {
    const char* name;  // typed in Save As in place of the mission's name, then Enter
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"", "Could not save the mission", "No file name was given"},
      {"nodir/X.TIE", "Could not save nodir/X.TIE", "Cannot write: No such file or directory"},
      {"ADIR.TIE", "Could not save ADIR.TIE", "Not a regular file"},
      {"PIPE.TIE", "Could not save PIPE.TIE", "Not a regular file"},
  };
  const std::vector<std::string> files = DirNames();
  for (const Case& c : cases) {
    ScriptedTerminal t;
    if (!*c.name) {  // the mission's name taken away
      t.Key(kEnd);
      for (size_t i = 0; i < std::strlen("MINE.TIE"); ++i) t.Key(kBackspace);
    }
    t.Type(c.name).Key(kEnter);
    t.Check([&c] {
      EXPECT_TRUE(ScreenHas(c.line)) << c.name;
      EXPECT_TRUE(ScreenHas(c.reason)) << c.name;
      EXPECT_TRUE(ScreenHas("ERROR:"));
    });
    t.Key(' ');
    EXPECT_EQ(SaveAsKeys(t), 0) << c.name;
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(cfg.unsaved(), 1);
  }
  EXPECT_EQ(DirNames(), files);
  EXPECT_EQ(ReadBytes("MINE.TIE"), bytes);
}

// For a child process: Save fails, its box says why and the mission stays marked as changed.
// 0 when all of that holds.
int SaveFailsSaying(const char* reason) {
  bool box = false;
  ScriptedTerminal t;
  t.Check([&box, reason] { box = ScreenHas(reason); });
  t.Key(' ');
  TerminalScope scope(t);
  if (Save() != 0) return 1;
  return box && cfg.unsaved() == 1 ? 0 : 2;
}

// Under a shell's file-size limit every save fails as a full disk would: the old file stays, the
// reason is given, and neither a temporary file nor a cut recovery file is left.
TEST_F(SaveTest, AFileSizeLimitFailsEverySaveCleanly) {
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 0);
  OpenChanged("MINE.TIE", MissionBytes(30, 30, 0));  // larger than the limit below
  WriteBytes("MINE.TIE", bytes);                       // on disk: the smaller version
  MissionStampSet(platform::stamp_file("MINE.TIE"));  // as if opened so: nothing to ask
  MissionOriginsClear();
  platform::FileId id;
  platform::path_kind("MINE.TIE", &id);
  MissionOriginsAdd(id);
  const std::function<int()> paths[] = {
      [] { return SaveFailsSaying("Write failed: File too large"); },
      [] {  // the exit prompt's save, and its recovery file
        bool box = false;
        ScriptedTerminal t;
        t.Check([&box] {
          box = ScreenHas("Could not save MINE.TIE: Write failed: File too large") &&
                ScreenHas("No recovery file either: Cannot write MINE.TIE.save: File too large") &&
                ScreenHas("No journal could be kept: the changes are lost.");  // whole, wrapped
        });
        t.Key(' ');
        TerminalScope scope(t);
        SaveBeforeExit();
        return box && cfg.unsaved() == 1 ? 0 : 2;
      },
      [] {  // the hangup's recovery file
        return SaveOnHangup() == "No recovery file: Cannot write MINE.TIE.save: File too large"
                   ? 0
                   : 2;
      },
  };
  for (size_t i = 0; i < std::size(paths); ++i) {
    EXPECT_EQ(WithFileSizeLimit(4096, paths[i]), 0) << i;
    EXPECT_EQ(ReadBytes("MINE.TIE"), bytes) << i;
    EXPECT_EQ(DirNames(), std::vector<std::string>{"MINE.TIE"}) << i;
  }
}

TEST_F(SaveTest, NoPermissionLeavesTheOldFile) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "needs root to run as an unprivileged user";
  chmod(dir_.path().c_str(), 0755);
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 0);
  OpenChanged("MINE.TIE", bytes);
  WriteBytes("MINE.TIE", bytes);
  chmod("MINE.TIE", 0666);  // the file may be written, its directory may not
  MissionStampSet(platform::stamp_file("MINE.TIE"));
  const int r = AsNobody([] { return SaveFailsSaying("Cannot write: Permission denied"); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(ReadBytes("MINE.TIE"), bytes);
  EXPECT_EQ(DirNames(), std::vector<std::string>{"MINE.TIE"});
}

TEST_F(SaveTest, TooManyRecordsAreNotWritten) {
  const std::vector<uint8_t> bytes = MissionBytes(219, 0, 0);
  OpenChanged("BIG.TIE", bytes);
  // One group more than a mission file can hold (as an editor would add it).
  GROUP* more = static_cast<GROUP*>(MissionAlloc(220 * sizeof(GROUP)));
  std::memcpy(more, gp, 219 * sizeof(GROUP));
  MissionFree(gp);
  gp = more;
  tie.groups = hdr.num_groups = 220;
  ScriptedTerminal t;
  t.Check([] { EXPECT_TRUE(ScreenHas("The mission would be 65,536 bytes or more")); });
  t.Key(' ');
  EXPECT_EQ(SaveKeys(t), 0);
  EXPECT_EQ(ReadBytes("BIG.TIE"), bytes);
  EXPECT_EQ(cfg.unsaved(), 1);
}

TEST_F(SaveTest, ExitSaveThatFailsWritesARecoveryFile) {
  const std::vector<uint8_t> changed = OpenChanged("MINE.TIE", MissionBytes(2, 1, 0));
  std::remove("MINE.TIE");
  mkdir("MINE.TIE", 0755);  // the save cannot replace a directory
  for (const char* recovery : {"MINE.TIE.save", "MINE.TIE.save"}) {  // the second replaces it
    ScriptedTerminal t;
    t.Check([recovery] {
      EXPECT_TRUE(ScreenHas("Could not save MINE.TIE: Not a regular file"));
      EXPECT_TRUE(ScreenHas(std::string("The mission was written to ") + recovery));
    });
    t.Key(' ');
    Run(t, [] {
      SaveBeforeExit();
      return 0;
    });
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes(recovery), changed);
    struct stat st;
    ASSERT_EQ(stat(recovery, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
}

TEST_F(SaveTest, ExitSaveNotAllowedToReplaceWritesARecoveryFile) {
  const std::vector<uint8_t> theirs = MissionBytes(1, 0, 0, 4);
  WriteBytes("NEWFILE.TIE", theirs);
  {
    ScriptedTerminal t;
    Run(t, [] {
      NewMission();
      return 0;
    });
  }
  ScriptedTerminal t;
  t.Check([] { EXPECT_TRUE(ScreenHas("Replace it (Y/N)?")); });
  t.Key('n');
  t.Check([] {
    EXPECT_TRUE(ScreenHas("NEWFILE.TIE was not replaced."));
    EXPECT_TRUE(ScreenHas("The mission was written to NEWFILE.TIE.save"));
  });
  t.Key(' ');
  Run(t, [] {
    SaveBeforeExit();
    return 0;
  });
  EXPECT_EQ(ReadBytes("NEWFILE.TIE"), theirs);
  EXPECT_EQ(ReadBytes("NEWFILE.TIE.save").size(), 1740u);
}

TEST_F(SaveTest, ExitPromptSavesThroughTheRealExit) {
  const std::vector<uint8_t> changed = OpenChanged("MINE.TIE", MissionBytes(2, 1, 0));
  ScriptedTerminal t;
  t.Check([] { EXPECT_TRUE(ScreenHas("Save before exiting (Y/N)?")); });
  t.Key('y');
  int status = -1;
  try {
    Run(t, [] {
      EndProgram();
      return 0;
    });
  } catch (const SessionEnded& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadBytes("MINE.TIE"), changed);
  EXPECT_EQ(DirNames(), std::vector<std::string>{"MINE.TIE"});
}

TEST_F(SaveTest, HangupWritesUnsavedChangesToARecoveryFile) {
  const std::vector<uint8_t> bytes = MissionBytes(2, 1, 3);
  const std::vector<uint8_t> changed = OpenChanged("MINE.TIE", bytes);
  ScriptedTerminal t;  // no keys: nothing may wait for one
  uint8_t screen[sizeof V];
  std::memcpy(screen, V, sizeof V);
  Run(t, [] {
    SaveOnHangup();
    return 0;
  });
  EXPECT_EQ(std::memcmp(screen, V, sizeof V), 0);  // nothing drawn
  EXPECT_EQ(ReadBytes("MINE.TIE.save"), changed);
  EXPECT_EQ(ReadBytes("MINE.TIE"), bytes);

  history::Undo();  // back to the file's bytes: nothing to keep
  Run(t, [] {
    SaveOnHangup();
    return 0;
  });
  EXPECT_EQ(DirNames(), (std::vector<std::string>{"MINE.TIE", "MINE.TIE.save"}));

  // A second hangup with other changes replaces the one recovery file.
  gp[0].waves ^= 3;
  history::Commit();
  Run(t, [] {
    SaveOnHangup();
    return 0;
  });
  EXPECT_EQ(ReadBytes("MINE.TIE.save"), MissionImageAsShown());
  EXPECT_EQ(DirNames(), (std::vector<std::string>{"MINE.TIE", "MINE.TIE.save"}));

  // Marked unsaved but the same bytes as the file (a change undone by hand): nothing to keep.
  std::remove("MINE.TIE.save");
  WriteBytes("MINE.TIE", MissionImageAsShown());
  Run(t, [] {
    SaveOnHangup();
    return 0;
  });
  EXPECT_EQ(DirNames(), std::vector<std::string>{"MINE.TIE"});

  ResetProgramState();  // no mission at all
  Run(t, [] {
    SaveOnHangup();
    return 0;
  });
  EXPECT_EQ(DirNames(), std::vector<std::string>{"MINE.TIE"});
}

}  // namespace
