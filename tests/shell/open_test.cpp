#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/dialog.h"
#include "shell/dialogs.h"
#include "shell/files.h"
#include "shell/main.h"
#include "state/state.h"

namespace {

using namespace qavtest;

// What a refused or cancelled open must leave exactly as it was.
struct Snapshot {
  CONFIG cfg;
  TIE tie;
  std::vector<uint8_t> image;
  GROUP* gp;
  static Snapshot Take() {
    Snapshot s;
    std::memcpy(&s.cfg, &::cfg, sizeof s.cfg);
    std::memcpy(&s.tie, &::tie, sizeof s.tie);
    s.image = ::cfg.file_open ? MissionImage() : std::vector<uint8_t>();
    s.gp = ::gp;
    return s;
  }
  void ExpectUnchanged() const {
    EXPECT_EQ(std::memcmp(&cfg, &::cfg, sizeof cfg), 0) << "cfg changed";
    EXPECT_EQ(std::memcmp(&tie, &::tie, sizeof tie), 0) << "tie changed";
    EXPECT_EQ(gp, ::gp);
    if (::cfg.file_open) {
      EXPECT_EQ(MissionImage(), image);
    }
  }
};

class Open : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }

  int Pick(ScriptedTerminal& t) {
    TerminalScope scope(t);
    return SelectMission();
  }

  TempDir dir_;
};

// Gives a file this local modification time.
void SetTime(const std::string& name, int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  const utimbuf times{std::mktime(&t), std::mktime(&t)};
  ASSERT_EQ(utime(name.c_str(), &times), 0) << name;
}

// The help row as the picker writes it: the text, blank to the end of the row.
std::string HelpRow(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

std::string Numbered(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "M%03d.TIE", i);
  return name;
}

TEST_F(Open, PickerShowsTheGridAndMovesWithoutWrapping) {
  for (int i = 1; i <= 22; ++i) WriteBytes(Numbered(i), MissionBytes(1, 1, 0));
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(27, 1, 25), "Select a TIE Mission file");
    EXPECT_EQ(AttrAt(27, 1), ATTR(YELLOW, BLACK));
    for (int c = 1; c <= 79; ++c) EXPECT_EQ(CharAt(c, 2), 0xCD) << c;
    EXPECT_EQ(AttrAt(1, 2), ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(CharAt(80, 2), ' ');
    EXPECT_EQ(ScreenText(1, 3, 8), "M001.TIE");
    EXPECT_EQ(AttrAt(1, 3), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(ScreenText(1, 23, 8), "M021.TIE");
    EXPECT_EQ(ScreenText(15, 3, 8), "M022.TIE");  // the 22nd name: second column, first row
    EXPECT_EQ(AttrAt(15, 3), ATTR(WHITE, BLACK));
    // the help row names the highlighted file
    EXPECT_EQ(ScreenText(1, 25, 10), "M001.TIE  ");
    // no hidden columns: the rest of the screen is as cleared, YELLOW on BLACK
    for (const int row : {1, 24}) {
      for (int c = 1; c <= 80; ++c) {
        if (row == 1 && c >= 27 && c < 27 + 25) continue;
        EXPECT_EQ(CharAt(c, row), ' ') << c << "," << row;
        EXPECT_EQ(AttrAt(c, row), ATTR(YELLOW, BLACK)) << c << "," << row;
      }
    }
  });
  t.Key(kUp);  // nothing above the first
  t.Check([] { EXPECT_EQ(AttrAt(1, 3), ATTR(LIGHTRED, BLACK)); });
  t.Key(kRight);
  t.Check([] {
    EXPECT_EQ(AttrAt(15, 3), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(AttrAt(1, 3), ATTR(WHITE, BLACK));
  });
  t.Key(kDown);  // nothing below the last
  t.Check([] { EXPECT_EQ(AttrAt(15, 3), ATTR(LIGHTRED, BLACK)); });
  t.Keys({kLeft, kDown, kRight});  // from the second name there is nothing 21 on
  t.Check([] {
    EXPECT_EQ(AttrAt(1, 4), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(AttrAt(15, 3), ATTR(WHITE, BLACK));
    EXPECT_EQ(AttrAt(1, 3), ATTR(WHITE, BLACK));
  });
  t.Keys({'x', kF1});  // other keys are ignored, F1 shows the keys until its last page
  for (int page = 0; page < KeysHelpPages(); ++page) t.Key(' ');
  t.Key(kEsc);  // Esc leaves
  EXPECT_EQ(Pick(t), 0);
  EXPECT_EQ(cfg.file_open, 0);
  EXPECT_EQ(t.keys_left(), 0u);
}

// The keys of every list: PgUp and PgDn by the names shown, Home and End, typing to find;
// Left and Right move between columns.
TEST_F(Open, ListKeysMoveThroughAFolderOfManyFiles) {
  WriteBytes("ALPHA.TIE", MissionBytes(1, 1, 0));
  WriteBytes("BRAVO.TIE", MissionBytes(1, 1, 0));
  for (int i = 1; i <= 43; ++i) WriteBytes(Numbered(i), MissionBytes(1, 1, 0));
  struct Case {
    std::vector<int> keys;
    const char* opened;
  } cases[] = {
      {{kEnd}, "M043.TIE"},
      {{kEnd, kHome}, "ALPHA.TIE"},
      {{kPgDn}, "M043.TIE"},
      {{kRight, kRight, kPgUp}, "ALPHA.TIE"},
      {{kEnd, kLeft}, "M022.TIE"},
      {{'b'}, "BRAVO.TIE"},
      {{'m', '0', '1', '2'}, "M012.TIE"},
      {{'z', kDown}, "BRAVO.TIE"},  // a find that fails changes nothing
  };
  for (const Case& c : cases) {
    ResetProgramState();
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    t.Key(kEnter);
    EXPECT_EQ(Pick(t), 1);
    EXPECT_STREQ(cfg.found.ff_name, c.opened) << c.keys.size() << " keys";
  }
}

TEST_F(Open, TheMouseHighlightsANameAndASecondClickOpensIt) {
  for (int i = 1; i <= 22; ++i) WriteBytes(Numbered(i), MissionBytes(1, 1, 0));
  ScriptedTerminal t;
  t.Click(16, 3);  // M022.TIE, second column
  t.Check([] {
    EXPECT_EQ(AttrAt(15, 3), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(AttrAt(1, 3), ATTR(WHITE, BLACK));
  });
  t.Click(15, 4);   // below the last name of the second column: nothing
  t.Click(40, 12);  // no name there: nothing
  t.Click(14, 3);   // the blank between two columns: nothing
  t.Click(50, 1);   // the title: nothing
  t.Check([] { EXPECT_EQ(AttrAt(15, 3), ATTR(LIGHTRED, BLACK)); });
  t.WheelUp().WheelUp();  // as Up: from M022 to M021, then M020
  t.Check([] {
    EXPECT_EQ(AttrAt(1, 22), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(AttrAt(15, 3), ATTR(WHITE, BLACK));
  });
  t.Click(3, 7).Click(3, 7);  // M005.TIE, twice: opened
  EXPECT_EQ(Pick(t), 1);
  EXPECT_STREQ(cfg.found.ff_name, "M005.TIE");
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST_F(Open, EveryFileOfALargeDirectoryIsReachable) {
  for (int i = 0; i < 130; ++i) WriteBytes(Numbered(i), MissionBytes(1, 1, static_cast<size_t>(i)));
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(54, 23, 8), Numbered(104));  // the 105th name, last of five columns
    EXPECT_EQ(CharAt(80, 1), 0x10);                   // more to the right
    EXPECT_EQ(CharAt(1, 1), ' ');
  });
  for (int i = 0; i < 5; ++i) t.Key(kRight);  // into the sixth column: the view moves
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 3, 8), Numbered(21));
    EXPECT_EQ(ScreenText(54, 3, 8), Numbered(105));
    EXPECT_EQ(AttrAt(54, 3), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(CharAt(1, 1), 0x11);  // more to the left
    EXPECT_EQ(CharAt(80, 1), 0x10);
  });
  t.Keys({kRight, kDown, kDown, kDown, kDown});  // the seventh column holds 126..129
  t.Check([] {
    EXPECT_EQ(ScreenText(54, 6, 8), Numbered(129));
    EXPECT_EQ(AttrAt(54, 6), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(ScreenText(1, 3, 8), Numbered(42));
    EXPECT_EQ(CharAt(80, 1), ' ');
  });
  t.Key(kEnter);
  EXPECT_EQ(Pick(t), 1);
  EXPECT_STREQ(cfg.found.ff_name, Numbered(129).c_str());
  EXPECT_EQ(tie.buffer_size, 129);
}

// Names are shown as text, one cell per character, whatever their length and their letters.
TEST(CutInMiddle, KeepsTheStartAndTheEnd) {
  const struct {
    const char* name;
    int width;
    const char* shown;
  } cases[] = {
      {"A very long name 1.tie", 13, "A ver~e 1.tie"},
      {"A very long name 2.tie", 13, "A ver~e 2.tie"},
      {"A very long name 1.tie", 12, "A ver~ 1.tie"},
      {"A very long name 1.tie", 22, "A very long name 1.tie"},  // fits exactly
      {"A very long name 1.tie", 21, "A very lo~ name 1.tie"},
      {"SHORT.TIE", 13, "SHORT.TIE"},
      {"ABCDEF", 3, "~EF"},
      {"ABCDEF", 2, "~F"},
      {"ABCDEF", 1, "F"},
      {"ABCDEF", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CutInMiddle(c.name, c.width), c.shown) << c.name << " in " << c.width;
}

// Names in natural order, each column's names cut in the middle so that their ends still differ.
TEST_F(Open, TheGridListsNamesInNaturalOrderAndKeepsTheirEnds) {
  for (const char* name : {"M10.tie", "M2.tie", "m1.TIE", "A very long name 2.tie",
                           "A very long name 1.tie"})
    WriteBytes(name, MissionBytes(1, 1, 0));
  ScriptedTerminal t;
  t.Check([] {
    const std::string rows[] = {"A ver~e 1.tie", "A ver~e 2.tie", "m1.TIE       ",
                                "M2.tie       ", "M10.tie      "};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ScreenText(1, 3 + i, 13), rows[i]) << i;
    EXPECT_EQ(ScreenText(1, 25, 22), "A very long name 1.tie");
  });
  t.Keys({kDown, kDown, kDown, kDown, kEnter});
  EXPECT_EQ(Pick(t), 1);
  EXPECT_STREQ(cfg.found.ff_name, "M10.tie");
}

TEST_F(Open, LongNamesAreCutInTheGridAndShownWhole) {
  const std::string long_name = "A convoy escort mission with a long name.tie";
  const std::string utf8_name = "\xC3\x89t\xC3\xA9 \xE2\x82\xAC mission tr\xC3\xA8s longue.tie";
  const std::string utf8_shown = "\x90t\x82 ? mission tr\x8As longue.tie";  // in code page 437
  WriteBytes(long_name, MissionBytes(2, 0, 3));
  WriteBytes("B.TIE", MissionBytes(1, 1, 0));
  WriteBytes(utf8_name, MissionBytes(3, 0, 0));
  const std::string blank_row(80, ' ');
  auto picker_row_blank = [&blank_row] {
    EXPECT_EQ(ScreenRow(25), blank_row);
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(AttrAt(col, 25), ATTR(LIGHTGRAY, BLACK)) << col;
  };
  for (int ending : {kEsc, kEnter}) {
    ResetProgramState();
    ScriptedTerminal t;
    t.Check([&long_name] {
      EXPECT_EQ(ScreenText(1, 3, 14), "A con~ame.tie ");
      EXPECT_EQ(ScreenText(1, 25, static_cast<int>(long_name.size())), long_name);
    });
    t.Key(kDown);
    t.Check([] {
      EXPECT_EQ(ScreenText(1, 4, 5), "B.TIE");
      EXPECT_EQ(ScreenText(1, 25, 7), "B.TIE  ");
    });
    t.Key(kDown);
    t.Check([&utf8_shown] {
      EXPECT_EQ(ScreenText(1, 5, 14), "\x90t\x82 ?~gue.tie ");
      EXPECT_EQ(ScreenText(1, 25, static_cast<int>(utf8_shown.size()) + 1), utf8_shown + " ");
    });
    t.Key(ending);
    EXPECT_EQ(Pick(t), ending == kEnter ? 1 : 0);
    EXPECT_EQ(t.keys_left(), 0u);
    picker_row_blank();  // the full name goes with the picker
  }
  EXPECT_EQ(std::string(cfg.found.ff_name), utf8_name);  // the name on disk, unchanged
  EXPECT_EQ(std::string(tie.file_name), utf8_name);
  EXPECT_EQ(tie.groups, 3);
}

// A name may hold the characters that patterns use; the chosen file is the one loaded.
TEST_F(Open, NamesWithPatternCharactersOpenTheirOwnFile) {
  const char* const names[] = {"!.tie", "*.tie", "a!.tie", "a*.tie", "a?.tie", "ab.tie"};
  uint8_t seed = 1;
  for (const char* name : names) WriteBytes(name, MissionBytes(1, 1, 0, seed++));
  seed = 1;
  for (const char* name : names) {
    const std::vector<uint8_t> bytes = MissionBytes(1, 1, 0, seed++);
    ASSERT_EQ(OpenMission(name), 1) << name;
    EXPECT_STREQ(cfg.found.ff_name, name);
    EXPECT_STREQ(tie.file_name, name);
    EXPECT_TRUE(MissionImage() == bytes) << name;
  }
}

// The help row holds the highlighted file's whole name, its size and its date, whatever its
// column shows of the name; a name too long for the row itself is cut there in the middle, the
// facts kept.
TEST_F(Open, HelpRowShowsTheWholeNameTheSizeAndTheDate) {
  const std::string too_long = std::string(90, 'x') + ".tie";
  WriteBytes("Convoy Escort 1.tie", MissionBytes(1, 1, 0));
  WriteBytes("Convoy Escort 2.tie", MissionBytes(40, 3, 2));
  WriteBytes(too_long, MissionBytes(1, 0, 0));
  SetTime("Convoy Escort 1.tie", 2026, 12, 25, 5, 43);
  SetTime("Convoy Escort 2.tie", 1999, 1, 2, 23, 4);
  SetTime(too_long, 2030, 6, 30, 0, 0);
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 3, 14), "Convo~t 1.tie ");
    EXPECT_EQ(ScreenRow(25), HelpRow("Convoy Escort 1.tie  1,740 bytes  2026-12-25 05:43"));
    EXPECT_EQ(AttrAt(1, 25), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(AttrAt(19, 25), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(AttrAt(22, 25), ATTR(WHITE, BLACK));
  });
  t.Key(kDown);
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 4, 14), "Convo~t 2.tie ");
    EXPECT_EQ(ScreenRow(25), HelpRow("Convoy Escort 2.tie  13,310 bytes  1999-01-02 23:04"));
  });
  t.Key(kDown);
  t.Check([] {
    const std::string facts = "  1,650 bytes  2030-06-30 00:00";
    // As much as fits of the name, cut in the middle, and always its end.
    EXPECT_EQ(ScreenRow(25), std::string(23, 'x') + "~" + std::string(21, 'x') + ".tie" + facts);
  });
  t.Key(kEsc);
  EXPECT_EQ(Pick(t), 0);
  EXPECT_EQ(ScreenRow(25), std::string(80, ' '));  // the row goes with the picker
}

// A folder without a mission file says so and names itself; Esc goes back as before.
TEST_F(Open, AnEmptyFolderSaysSoAndWhichFolderItIs) {
  WriteBytes("notes.txt", {1, 2});
  WriteBytes("mission.tie.bak", MissionBytes(1, 1, 0));
  ScriptedTerminal t;
  const std::string folder = std::filesystem::current_path().string();
  t.Check([&folder] {
    EXPECT_EQ(ScreenText(1, 3, 36), "There is no *.tie file in the folder");
    EXPECT_EQ(ScreenText(1, 4, static_cast<int>(folder.size()) + 1), folder + " ");
    EXPECT_EQ(AttrAt(1, 4), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(ScreenRow(25), HelpRow("Up/Down name  Left/Right column  Enter open  Esc back  F1 keys"));
  });
  t.Key(kEsc);
  EXPECT_EQ(Pick(t), 0);
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST_F(Open, EnterInAnEmptyDirectoryDoesNothing) {
  WriteBytes("notes.txt", {1, 2});
  ScriptedTerminal t({kEnter, kDown, kRight, kEnter, kEsc});
  const Snapshot before = Snapshot::Take();
  EXPECT_EQ(Pick(t), 0);
  before.ExpectUnchanged();
  EXPECT_EQ(t.keys_left(), 0u);
}

// The picker's highlight, which a terminal without colours shows reversed, goes when it ends:
// the screens after it keep no reversed cells of it.
TEST_F(Open, ThePickersHighlightEndsWithIt) {
  WriteBytes("ONE.TIE", MissionBytes(1, 0, 0));
  ScriptedTerminal t;
  t.Check([&t] {
    ASSERT_NE(t.last_frame().highlight, nullptr);
    EXPECT_GT(t.last_frame().highlight->len, 0);
  });
  t.Key(kEnter);
  EXPECT_EQ(Pick(t), 1);
  ScriptedTerminal after{' '};
  TerminalScope scope(after);
  ReadKey();
  ASSERT_NE(after.last_frame().highlight, nullptr);
  EXPECT_EQ(after.last_frame().highlight->len, 0);
}

TEST_F(Open, LoadsTheWholeFile) {
  struct Shape {
    int groups, messages;
    size_t trailing;
  };
  const Shape shapes[] = {{3, 4, 37}, {2, 0, 0}, {0, 0, 0}, {219, 2, 49}, {0, 713, 7}};
  uint8_t seed = 3;
  for (const Shape& s : shapes) {
    const std::vector<uint8_t> bytes = MissionBytes(s.groups, s.messages, s.trailing, seed++);
    WriteBytes("ONE.TIE", bytes);
    ASSERT_EQ(OpenMission("ONE.TIE"), 1);
    EXPECT_EQ(cfg.file_open, 1);
    EXPECT_EQ(cfg.unsaved(), 0);
    EXPECT_STREQ(cfg.found.ff_name, "ONE.TIE");
    EXPECT_EQ(cfg.found.ff_fsize, bytes.size());
    EXPECT_EQ(tie.groups, s.groups);
    EXPECT_EQ(tie.messages, s.messages);
    EXPECT_EQ(tie.file_size, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(tie.buffer_size, s.trailing);
    EXPECT_EQ(MissionImage(), bytes);
    EXPECT_EQ(ReadBytes("ONE.TIE"), bytes);
  }
}

TEST_F(Open, RefusedFilesChangeNothing) {
  std::vector<uint8_t> wrong_marker = MissionBytes(1, 1, 0);
  wrong_marker[0] = 0x00;
  std::vector<uint8_t> short_by_counts = MissionBytes(3, 2, 0);
  short_by_counts.resize(short_by_counts.size() - 90);
  std::vector<uint8_t> short_header = MissionBytes(0, 0, 0);
  short_header.resize(300);
  std::vector<uint8_t> negative = MissionBytes(1, 1, 10);
  PutWord(negative, 2, -2);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {wrong_marker, "Not a TIE mission file (wrong marker)"},
      {short_by_counts, "The file is shorter than its header says"},
      {short_header, "The file is shorter than its header says"},
      {negative, "Its header gives a negative count"},
      {MissionBytes(0, 0, 65536 - 1358), "The file is 65,536 bytes or more"},
      {std::vector<uint8_t>(70000, 0xFF), "The file is 65,536 bytes or more"},
      {{}, "Not a TIE mission file (wrong marker)"},
  };
  const std::vector<uint8_t> good = MissionBytes(2, 3, 5);
  WriteBytes("A_GOOD.TIE", good);
  ASSERT_EQ(OpenMission("A_GOOD.TIE"), 1);
  std::strcpy(gp[0].name, "Changed");
  // the question comes only after the checks
  for (const Case& c : cases) {
    WriteBytes("B_BAD.TIE", c.bytes);
    const Snapshot before = Snapshot::Take();
    ScriptedTerminal t;
    t.Keys({kDown, kEnter});
    t.Check([&c] {
      EXPECT_TRUE(ScreenHas("Cannot open B_BAD.TIE")) << c.reason;
      EXPECT_TRUE(ScreenHas(c.reason)) << c.reason;
      EXPECT_FALSE(ScreenHas("Save it first")) << c.reason;
    });
    t.Key(kF2);  // any key, an extended one too, closes the box
    EXPECT_EQ(Pick(t), 0) << c.reason;
    EXPECT_EQ(t.keys_left(), 0u);
    before.ExpectUnchanged();
    EXPECT_EQ(ReadBytes("B_BAD.TIE"), c.bytes);
  }
  EXPECT_EQ(ReadBytes("A_GOOD.TIE"), good);
}

TEST_F(Open, AFileGoneBeforeEnterIsRefused) {
  const char* const name = "GONE \xC3\xA9t\xC3\xA9.tie";
  WriteBytes(name, MissionBytes(1, 1, 0));
  const Snapshot before = Snapshot::Take();
  ScriptedTerminal t;
  t.Check([name] { std::remove(name); });
  t.Key(kEnter);
  t.Check([] {
    EXPECT_TRUE(ScreenHas("Cannot open GONE \x82t\x82.tie"));
    EXPECT_TRUE(ScreenHas("The file is no longer there"));
  });
  t.Key(' ');
  EXPECT_EQ(Pick(t), 0);
  before.ExpectUnchanged();
}

TEST_F(Open, AnUnreadableFileIsRefused) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "needs root to run as an unprivileged user";
  chmod(dir_.path().c_str(), 0755);
  WriteBytes("A.TIE", MissionBytes(1, 1, 0));
  WriteBytes("B.TIE", MissionBytes(2, 2, 2));
  chmod("B.TIE", 0600);
  ASSERT_EQ(OpenMission("A.TIE"), 1);
  const int r = AsNobody([] {
    const Snapshot before = Snapshot::Take();
    bool box = false;
    ScriptedTerminal t;
    t.Keys({kDown, kEnter});
    t.Check([&box] { box = ScreenHas("Cannot open: Permission denied"); });
    t.Key(' ');
    TerminalScope scope(t);
    if (SelectMission() != 0 || !box) return 1;
    if (std::memcmp(&before.tie, &tie, sizeof tie) || std::memcmp(&before.cfg, &cfg, sizeof cfg))
      return 2;
    return MissionImage() == before.image ? 0 : 3;
  });
  EXPECT_EQ(r, 0);
}

// Opening over a mission with unsaved changes asks first; the file has passed its checks.
TEST_F(Open, AsksBeforeDiscardingUnsavedChanges) {
  const std::vector<uint8_t> a = MissionBytes(2, 1, 4, 1), b = MissionBytes(1, 3, 0, 2);
  struct Case {
    int answer;
    bool break_save;  // A's file replaced by a directory: the save fails
    int result;
    bool a_saved;
    bool b_loaded;
  };
  const Case cases[] = {
      {kEsc, false, 0, false, false}, {'n', false, 1, false, true}, {'N', false, 1, false, true},
      {'y', false, 1, true, true},    {'Y', true, 0, false, false},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    std::remove("A.TIE");
    std::filesystem::remove_all("A.TIE");
    WriteBytes("A.TIE", a);
    WriteBytes("B.TIE", b);
    ASSERT_EQ(OpenMission("A.TIE"), 1);
    std::strcpy(gp[1].name, "Changed");
    const std::vector<uint8_t> changed = MissionImage();
    if (c.break_save) {
      std::remove("A.TIE");
      mkdir("A.TIE", 0755);
    }
    ScriptedTerminal t;
    t.Key(kDown).Key(kEnter);
    t.Check([] {
      EXPECT_EQ(ScreenText(26, 11, 24), "Save it first (Y/N/Esc)?");
      EXPECT_TRUE(ScreenHas("Information Not Saved!"));
    });
    t.Keys({'x', kF1});  // no answer: the question stays
    t.Key(c.answer);
    if (c.break_save) {
      t.Check([] { EXPECT_TRUE(ScreenHas("Could not save A.TIE")); });
      t.Key(' ');
    }
    EXPECT_EQ(Pick(t), c.result) << c.answer;
    EXPECT_EQ(t.keys_left(), 0u) << c.answer;
    if (!c.break_save) {
      EXPECT_EQ(ReadBytes("A.TIE"), c.a_saved ? changed : a) << c.answer;
    }
    EXPECT_EQ(ReadBytes("B.TIE"), b);
    if (c.b_loaded) {
      EXPECT_EQ(MissionImage(), b) << c.answer;
      EXPECT_STREQ(cfg.found.ff_name, "B.TIE");
      EXPECT_EQ(cfg.unsaved(), 0);
    } else {
      EXPECT_EQ(MissionImage(), changed) << c.answer;
      EXPECT_STREQ(cfg.found.ff_name, "A.TIE");
      EXPECT_EQ(cfg.unsaved(), 1);
    }
  }
}

// Choosing the mission's own file and saving the changes first loads what was just saved.
TEST_F(Open, ReopeningTheOwnFileAfterSavingLoadsTheSavedMission) {
  WriteBytes("A.TIE", MissionBytes(2, 1, 4));
  ASSERT_EQ(OpenMission("A.TIE"), 1);
  std::strcpy(gp[1].name, "Changed");
  const std::vector<uint8_t> changed = MissionImage();
  ScriptedTerminal t({kEnter, 'y'});
  EXPECT_EQ(Pick(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_TRUE(ReadBytes("A.TIE") == changed);
  EXPECT_TRUE(MissionImage() == changed);
  EXPECT_EQ(cfg.unsaved(), 0);
  EXPECT_EQ(cfg.found.ff_fsize, changed.size());
  ScriptedTerminal none;  // still its own file: saved again without a question
  TerminalScope scope(none);
  EXPECT_EQ(Save(), 1);
  EXPECT_TRUE(ReadBytes("A.TIE") == changed);
}

TEST_F(Open, AllocationFailureEndsTheProgramWithoutSaving) {
  ExpectAllocationFailureEnding([] { WriteBytes("B.TIE", MissionBytes(2, 2, 2)); },
                                {kDown, kEnter, 'n'},  // B, and discard A's changes
                                [] { SelectMission(); });
}

}  // namespace
