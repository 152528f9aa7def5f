// The flight-group chooser: frame, list lines and colours, scrolling, both modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/chooser.h"
#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "scrn/console.h"
#include "scrn/twclass.h"

using namespace qavtest;

namespace {

// The frame's corners are (17, 5) and (56, 21), so the list inside it covers columns 18 to 55 and
// rows 6 to 20: 38 columns by 15 rows. The widths and row counts below rest on this.
constexpr int kListLeft = 18, kListTop = 6;  // screen cell of the list's first row

std::vector<int> Repeat(int n, int key) { return std::vector<int>(n, key); }
// Takes a by value, so the left script is copied, extended and returned while the caller's stays
// as it was. The left operand has to be spelled std::vector<int>{...}, since a bare braced list
// cannot stand before an operator.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An attribute byte holds the text colour in its low four bits and the background in the high
// four: 0x1F splits into 15, white, and 1, blue.
int Foreground(int col, int row) { return AttrAt(col, row) & 0x0F; }
int Background(int col, int row) { return AttrAt(col, row) >> 4; }

// The list scrolls only as far as the selection needs. With 20 groups, fourteen Downs reach index
// 14 on the last row and top stays 0; the fifteenth makes top 1. End gives 19 - 14 = 5, and Up
// leaves that top alone until the selection passes index 5.
TEST(SelectFlights, ScrollsByOneLineAndStopsAtBothEnds) {
  struct Case {
    int groups;
    std::vector<int> keys;
    int sel, top;
  } cases[] = {
      {3, {}, 0, 0},
      {3, Repeat(3, kDown), 2, 0},  // Down on the third group does nothing
      {3, {kEnd}, 2, 0},  // End goes to the last group also when all fit
      {3, {kDown, kDown, kHome}, 0, 0},
      {3, {kUp}, 0, 0},
      {15, {kEnd}, 14, 0},
      {15, Repeat(15, kDown), 14, 0},
      {20, Repeat(14, kDown), 14, 0},
      {20, Repeat(15, kDown), 15, 1},  // groups 2..16 show
      {20, {kEnd}, 19, 5},             // groups 6..20
      {20, std::vector<int>{kEnd} + Repeat(14, kUp), 5, 5},
      {20, std::vector<int>{kEnd} + Repeat(15, kUp), 4, 4},  // Up from the top row scrolls back
      {20, {kEnd, kHome}, 0, 0},
      {20, {kPgDn, kPgUp, kLeft, 'x', ' '}, 0, 0},  // a page there and back; the rest ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.groups << " groups, " << c.keys.size() << " keys");
    MakeMission(c.groups);
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    // The check is queued between the keys and Enter, so it looks at the screen while the chooser
    // is still open. Capturing c by reference works because SelectFlights runs within the same
    // pass of the loop.
    t.Check([&c] {
      const int rows = std::min(c.groups, 15);
      EXPECT_EQ(ScreenText(kListLeft + 1, kListTop, 2), Digits2(c.top + 1));
      EXPECT_EQ(ScreenText(kListLeft + 1, kListTop + rows - 1, 2), Digits2(c.top + rows));
      // Fifteen groups fill the list, and the row after them is the frame's bottom edge, so a
      // blank row can be expected only with fewer.
      if (rows < 15) {
        EXPECT_EQ(ScreenText(kListLeft, kListTop + rows, 38), std::string(38, ' '));
      }
      for (int r = 0; r < rows; ++r)
        EXPECT_EQ(Background(kListLeft + 5, kListTop + r), r == c.sel - c.top ? BLUE : BLACK)
            << "row " << r;
    });
    t.Key(kEnter);
    TerminalScope scope(t);
    // Start is -1, which no case has as its selection, so a chooser that ended by Esc could not
    // pass for one that ended by Enter.
    EXPECT_EQ(SelectFlights(-1, 0), c.sel);
  }
}

// A page of fifteen, and typing: digits find a group's number, letters its designator or craft.
TEST(SelectFlights, PagesFindsAndTheMouse) {
  // A function rather than a key list, because some cases need pauses, clicks or the wheel. Pages
  // move selection and top by 15 until the last top, 60 - 15 = 45: four PgDn select 15, 30, 45 and
  // then 59. A find below the visible rows puts its group on the last one, so FG 47, index 46,
  // gives top 46 - 14 = 32.
  struct Case {
    const char* what;
    std::function<void(ScriptedTerminal&)> script;
    int sel, top;
  } cases[] = {
      {"PgDn", [](ScriptedTerminal& t) { t.Key(kPgDn); }, 15, 15},
      {"PgDn to the end", [](ScriptedTerminal& t) { t.Keys({kPgDn, kPgDn, kPgDn, kPgDn}); }, 59, 45},
      {"End, PgUp", [](ScriptedTerminal& t) { t.Keys({kEnd, kPgUp}); }, 44, 30},
      {"47: FG 47", [](ScriptedTerminal& t) { t.Type("47"); }, 46, 32},
      {"04: FG 4", [](ScriptedTerminal& t) { t.Type("04"); }, 3, 0},
      {"4, a pause, 7: afresh", [](ScriptedTerminal& t) { t.Key('4').Pause(1000).Key('7'); }, 6, 0},
      {"isd: a craft", [](ScriptedTerminal& t) { t.Type("isd"); }, 9, 0},
      {"TA: a designator", [](ScriptedTerminal& t) { t.Type("TA"); }, 20, 6},
      {"tar: narrows", [](ScriptedTerminal& t) { t.Type("tar"); }, 30, 16},
      {"tango from the end: wraps", [](ScriptedTerminal& t) { t.Key(kEnd).Type("tango"); }, 20, 6},
      {"q finds nothing", [](ScriptedTerminal& t) { t.Keys({kDown, 'q'}); }, 1, 0},
      {"a click on the third row", [](ScriptedTerminal& t) { t.Click(30, 8); }, 2, 0},
      {"a click on the frame", [](ScriptedTerminal& t) { t.Click(17, 8); }, 0, 0},
      {"a click beside the chooser", [](ScriptedTerminal& t) { t.Click(60, 8); }, 0, 0},
      {"the wheel", [](ScriptedTerminal& t) { t.WheelDown().WheelDown().WheelDown().WheelUp(); },
       2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(60);
    gp[9].craft = 53;  // ISD
    // Tango and Tarkin share their first two letters, so "TA" stops at the earlier one, index 20,
    // and the R of "tar" moves on to index 30. Case does not matter in the match.
    std::strcpy(gp[20].name, "Tango");
    std::strcpy(gp[30].name, "Tarkin");
    ScriptedTerminal t;
    c.script(t);
    const int top = c.top;
    t.Check([top] { EXPECT_EQ(ScreenText(kListLeft + 1, kListTop, 2), Digits2(top + 1)); });
    t.Key(kEnter);
    TerminalScope scope(t);
    EXPECT_EQ(SelectFlights(-1, 0), c.sel);
  }
  // Esc after a find gives what the caller passed; a second click chooses.
  ScriptedTerminal esc;
  // The 60 groups of the loop's last pass are still loaded, so 47 does find a group, yet Esc gives
  // back 5 and not 46.
  esc.Type("47").Key(kEsc);
  TerminalScope s1(esc);
  EXPECT_EQ(SelectFlights(5, 0), 5);
  ScriptedTerminal clicks;
  // Row 9 is list row 3 counted from 0, hence index 3. The script holds no Enter: the second click
  // on the selected row ends the chooser by itself.
  clicks.Click(30, 9).Click(30, 9);
  TerminalScope s2(clicks);
  EXPECT_EQ(SelectFlights(-1, 0), 3);
}

// In pick mode the chooser opens on the group stored, highlighted on a row shown; an index that
// names no group opens on the first. Enter keeps it, Esc gives what the caller passed.
TEST(SelectFlights, PickModeOpensOnTheGroupStored) {
  struct Case {
    int groups, shown;
    int top;  // the group on the list's first row as it opens
    int enter;
  } cases[] = {
      {5, 3, 0, 3}, {40, 20, 6, 20}, {40, 39, 25, 39}, {5, 5, 0, 0}, {5, -1, 0, 0},
  };
  for (const Case& c : cases) {
    MakeMission(c.groups);
    ScriptedTerminal t;
    t.Check([&c] {
      char first[16];
      std::snprintf(first, sizeof first, "%.2d", c.top + 1);
      EXPECT_EQ(ScreenText(kListLeft + 1, kListTop, 2), first) << c.shown;
      EXPECT_EQ(Background(kListLeft, kListTop + c.enter - c.top), BLUE) << c.shown;
    });
    t.Key(kEnter);
    TerminalScope scope(t);
    EXPECT_EQ(SelectFlightsOn(c.shown, -1), c.enter) << c.shown;
  }
  MakeMission(5);
  ScriptedTerminal esc{kDown, kEsc};
  TerminalScope scope(esc);
  EXPECT_EQ(SelectFlightsOn(3, 7), 7);
}

TEST(SelectFlights, FrameAndListLines) {
  MakeMission(3);
  gp[1].craft = 48;  // "DRDNGHT": the line fills the list's width
  // A craft number without a name is listed as the number in angle brackets.
  gp[2].craft = 200;
  std::memset(gp[2].name, 'N', sizeof gp[2].name);  // no terminator
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_TRUE(FrameAt({17, 5, 56, 21}, DOUBLE_LINE));
    EXPECT_EQ(CharAt(17, 12), 0xBA);
    EXPECT_EQ(AttrAt(30, 21), ATTR(WHITE, BLACK));
    EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS ");
    EXPECT_EQ(AttrAt(43, 5), ATTR(YELLOW, BLUE));
    // The number takes 5 columns, the craft is padded to 6 and followed by a space, and the
    // designator is padded to 25: 5 + 6 + 1 + 25 = 37, which leaves the last column to the box. A
    // seven-letter craft pushes the line to 38.
    EXPECT_EQ(ScreenText(kListLeft, 6, 38), " 01  T/F    Grp1" + std::string(21, ' ') + " ");
    EXPECT_EQ(AttrAt(kListLeft + 36, 6), ATTR(LIGHTRED, BLUE));  // 37 characters, Imperial
    EXPECT_EQ(AttrAt(kListLeft + 37, 6), ATTR(WHITE, BLACK));  // the box's interior
    EXPECT_EQ(ScreenText(kListLeft, 7, 38), " 02  DRDNGHT Grp2" + std::string(21, ' '));
    EXPECT_EQ(ScreenText(kListLeft, 8, 38), " 03  <200>  " + std::string(12, 'N') +
                                                std::string(13, ' ') + " ");
    EXPECT_EQ(ScreenText(kListLeft, 9, 38), std::string(38, ' '));
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  // 5 is past the last of the three groups. The highlight still begins on the first row, and Esc
  // returns the number unchanged.
  EXPECT_EQ(SelectFlights(5, 0), 5);
  EXPECT_TRUE(WindowIs({18, 6, 55, 20}));  // the list area stays the console window
}

// Whatever the number and the craft, a group keeps to its one line of the list's 38 columns, and
// no cell of a longer line stays behind as the list scrolls.
TEST(SelectFlights, LinesStayWithinTheListWhateverTheNumberAndCraft) {
  constexpr int kDrdnght = 48, kProbeA = 80;  // seven-letter craft names
  // A third digit and a seventh craft letter each add a column to the usual 37. FG 119 has both
  // and would need 6 + 7 + 1 + 25 = 39, so its padding is cut at 38. In the last case End gives
  // top 105, and sixteen Ups go from index 119 to 103, which becomes the top row.
  struct Case {
    const char* what;
    std::vector<int> keys;
    int row;            // of the list, 1 to 15
    const char* text;   // the row's 38 columns
    int highlighted;    // columns on BLUE from the left, 0 when the row is not highlighted
  } cases[] = {
      {"two digits, seven letters", {}, 10, " 10  DRDNGHT Grp10                    ", 0},
      {"highlighted, two digits, six letters", Repeat(10, kDown), 11,
       " 11  T/F    Grp11                     ", 37},
      {"three digits, seven letters", {kEnd}, 15, " 120  PROBE/A Grp120                  ", 38},
      {"three digits, a full name", {kEnd}, 14, " 119  DRDNGHT NNNNNNNNNNNN            ", 0},
      {"three digits, six letters", {kEnd}, 1, " 106  T/F    Grp106                   ", 0},
      {"after a 38-wide highlight scrolled away", Repeat(15, kDown), 14,
       " 15  DRDNGHT Grp15                    ", 0},
      {"a 37-wide highlight where a 38-wide one was", Repeat(15, kDown), 15,
       " 16  T/F    Grp16                     ", 37},
      {"scrolled back up over three-digit lines", std::vector<int>{kEnd} + Repeat(16, kUp), 1,
       " 104  T/F    Grp104                   ", 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(120);
    // These are FG 10, 15 and 119. Fifteen Downs highlight FG 15 across 38 columns and then move
    // on to FG 16, whose highlight is 37 wide, so a leftover blue cell would show in column 38.
    for (int i : {9, 14, 118}) gp[i].craft = kDrdnght;
    gp[119].craft = kProbeA;
    std::memset(gp[118].name, 'N', sizeof gp[118].name);
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    t.Check([&c] {
      const int row = kListTop + c.row - 1;
      EXPECT_EQ(ScreenText(kListLeft, row, 38), c.text);
      for (int col = 0; col < 38; ++col)
        EXPECT_EQ(Background(kListLeft + col, row), col < c.highlighted ? BLUE : BLACK) << col;
      for (int r = kListTop; r < kListTop + 15; ++r) {  // one group per row, every number in place
        // A line that ran over onto the next row would shift that row's text, so each row has to
        // begin with a space and then a digit.
        const std::string number = ScreenText(kListLeft, r, 5);
        EXPECT_TRUE(number[0] == ' ' && number[1] >= '0' && number[1] <= '9') << number;
      }
      EXPECT_EQ(CharAt(kListLeft, 21), kDoubleHorizontal);  // the frame below is untouched
      // Column 56 is where the 39th character of a line on the last row would land.
      EXPECT_EQ(CharAt(56, 20), kDoubleVertical);
    });
    t.Key(kEsc);
    TerminalScope scope(t);
    SelectFlights(0, 0);
  }
}

TEST(SelectFlights, ColoursByIffAndCarriedOverForOthers) {
  MakeMission(7);
  // Only 0 to 4 have a colour of their own. The first 5 has no row before it and comes out white;
  // the last follows a 4 and keeps its light magenta.
  const int iffs[] = {5, 0, 1, 2, 3, 4, 5};
  for (int i = 0; i < 7; ++i) gp[i].iff = static_cast<uint8_t>(iffs[i]);
  ScriptedTerminal t;
  t.Check([] {
    const int expected[] = {WHITE, LIGHTGREEN, LIGHTRED, LIGHTBLUE, LIGHTCYAN, LIGHTMAGENTA,
                            LIGHTMAGENTA};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(Foreground(kListLeft + 2, kListTop + r), expected[r]);
  });
  // Down makes the chooser draw the list again, which is what turns the first row from white to
  // light magenta.
  t.Key(kDown);
  // The next pass starts in the colour its last row was written in.
  t.Check([] { EXPECT_EQ(Foreground(kListLeft + 2, kListTop), LIGHTMAGENTA); });
  t.Key(kEsc);
  TerminalScope scope(t);
  SelectFlights(0, 0);
}

TEST(SelectFlights, EscReturnsStartInPickModeAndMinusOneInBrowseMode) {
  // Only mode 0 hands start back, even 7 with three groups; modes 1 and 2 both give -1. Down comes
  // before Esc so that the highlight is on index 1, a value no case expects.
  struct Case {
    int start, mode, result;
  } cases[] = {{-1, 0, -1}, {0, 0, 0}, {7, 0, 7}, {7, 1, -1}, {0, 2, -1}};
  for (const Case& c : cases) {
    MakeMission(3);
    ScriptedTerminal t{kDown, kEsc};
    TerminalScope scope(t);
    EXPECT_EQ(SelectFlights(c.start, c.mode), c.result);
  }
}

TEST(SelectFlights, NoGroupsListsNothingAndEnterOpensNothing) {
  for (int mode : {0, 1}) {
    MakeMission(0);
    ScriptedTerminal t;
    // Enter is tried both before and after the moves, since Down and End must not produce a
    // selection in an empty list either. Had one Enter ended the chooser or opened a group, the
    // title check after them would fail.
    t.Keys({kEnter, kDown, kEnd, kEnter});
    t.Check([] {
      EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS ");  // still the chooser
      for (int r = 0; r < 15; ++r) EXPECT_EQ(ScreenText(kListLeft, kListTop + r, 38), std::string(38, ' '));
    });
    t.Key(kEsc);
    TerminalScope scope(t);
    EXPECT_EQ(SelectFlights(4, mode), mode == 0 ? 4 : -1);
  }
}

TEST(SelectFlights, BrowseOpensTheGroupAndComesBackOnIt) {
  MakeMission(3);
  ScriptedTerminal t;
  t.Keys({kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(76, 1, 4), "Grp2"); });  // the flight-group screen
  for (int i = 0; i < 13; ++i) t.Key(kDown);  // "Designator:"
  // Four backspaces remove exactly the four characters of "Grp2" before the new name is typed.
  t.Keys({kEnter, kBackspace, kBackspace, kBackspace, kBackspace}).Type("Wing").Key(kEnter);
  // This Esc leaves only the flight-group screen. The chooser then draws its list from the changed
  // group, with the highlight still on the second row; the Esc after the check ends the chooser.
  t.Key(kEsc);
  t.Check([] {
    EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS ");
    EXPECT_EQ(ScreenText(kListLeft, 7, 17), " 02  T/F    Wing ");
    EXPECT_EQ(Background(kListLeft + 5, 7), BLUE);
    EXPECT_EQ(Background(kListLeft + 5, 6), BLACK);
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  EXPECT_EQ(SelectFlights(0, 1), -1);
  EXPECT_STREQ(gp[1].name, "Wing");
}

}  // namespace
