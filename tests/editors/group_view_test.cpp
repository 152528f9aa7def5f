// The flight-group screen: title bar, frame, labels, values, help line and moving the highlight.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"

using namespace qavtest;

namespace {

// The windows' top-left cells: positions in a window are relative to them.
struct Win {
  // Screen columns and rows counted from 1, the cell that the window itself calls (1, 1).
  int left, top;
};
// The third window starts in column 61 because column 60 holds the vertical line of the frame. The
// second starts on row 14, below the horizontal line on row 13.
constexpr Win kW1{1, 3}, kW2{1, 14}, kW3{61, 3};

// Both systems count from 1, hence the -1: (9, 2) in the lower left window is column 9, row 15 of
// the screen.
std::string At(Win w, int x, int y, size_t len) {
  return ScreenText(w.left + x - 1, w.top + y - 1, static_cast<int>(len));
}
uint8_t AttrIn(Win w, int x, int y) { return AttrAt(w.left + x - 1, w.top + y - 1); }

// Shows the screen on g and runs check at its first prompt.
void ShowGroup(GROUP& g, std::function<void()> check) {
  // The check is queued ahead of the Esc, so it sees the screen as first drawn. The Esc then ends
  // GroupView, which returns 1 for it.
  ScriptedTerminal t;
  t.Check(std::move(check));
  t.Key(kEsc);
  TerminalScope scope(t);
  EXPECT_EQ(GroupView(&g), 1);
}

// One field of the screen, with the places of its label and its value counted inside the window w.
struct Shown {
  Win w;
  const char* label;
  int lx, ly;
  const char* value;  // nullptr: no value (window 3)
  int vx, vy;
};

TEST(GroupView, NewGroupShowsEveryLabelAndDefaultValue) {
  MakeMission(1);
  GROUP g = NewGroup();
  const Shown shown[] = {
      {kW1, "Pilot:", 2, 1, "", 9, 1},
      {kW1, "Model:", 2, 2, "T/F", 9, 2},
      {kW1, "Cargo1:", 1, 4, "", 9, 4},
      {kW1, "Cargo2:", 1, 5, "", 9, 5},
      {kW1, "Prim:", 3, 7, "None", 9, 7},
      {kW1, "Secd:", 3, 8, "None", 9, 8},
      {kW1, "Bonus:", 2, 9, "None", 9, 9},
      {kW1, "Amnt:", 40, 9, "0", 47, 9},
      {kW1, "Secrt:", 2, 10, "None", 9, 10},
      {kW1, "Numb:", 40, 1, "01", 47, 1},
      {kW1, "Wavs:", 40, 2, "00", 47, 2},
      {kW1, "Spc Shp:", 37, 3, "None", 47, 3},
      {kW1, "Stop:", 40, 4, "None", 47, 4},
      {kW1, "Designator:", 34, 5, "NEW Flight", 47, 5},
      {kW2, "Stat:", 3, 1, "Normal (0)", 9, 1},
      {kW2, "IFF:", 4, 2, "Imperial", 9, 2},
      {kW2, "Mark:", 3, 3, "Red", 9, 3},
      {kW2, "Form:", 3, 4, "Vic", 9, 4},
      {kW2, "Mssl:", 3, 5, "None", 9, 5},
      {kW2, "Beam:", 3, 6, "None", 9, 6},
      {kW2, "AI:", 5, 7, "Top Ace", 9, 7},
      {kW2, "Talk:", 3, 8, "OFF", 9, 8},
      {kW2, "Diff:", 3, 9, "ALL", 9, 9},
      {kW2, "Start1:", 27, 1, "ALWAYS", 35, 1},
      {kW2, "Log Op:", 27, 2, "AND", 35, 2},
      {kW2, "Start2:", 27, 3, "ALWAYS", 35, 3},
      {kW2, "Time:", 29, 4, "00:00", 35, 4},
      {kW2, "Depart:", 27, 5, "NONE", 35, 5},
      {kW3, " [1] WAYPOINTS ", 2, 1, nullptr, 0, 0},
      {kW3, " [2] ORDERS ", 2, 2, nullptr, 0, 0},
      {kW3, " [3] MOTHERSHIPS ", 2, 3, nullptr, 0, 0},
  };
  // Taking the table by reference is sound because ShowGroup runs the check before it returns.
  ShowGroup(g, [&shown] {
    for (const Shown& s : shown) {
      SCOPED_TRACE(s.label);
      EXPECT_EQ(At(s.w, s.lx, s.ly, std::strlen(s.label)), s.label);
      // The screen opens with the first field of the first window highlighted, so "Pilot:" is the
      // one label on blue.
      const bool first = std::strcmp(s.label, "Pilot:") == 0;
      EXPECT_EQ(AttrIn(s.w, s.lx, s.ly), first ? ATTR(YELLOW, BLUE) : ATTR(YELLOW, BLACK));
      if (!s.value) continue;
      // One cell more than the value is read, so a longer text such as "00" for "0" would fail.
      // For an empty value this checks that the field starts blank.
      EXPECT_EQ(At(s.w, s.vx, s.vy, std::strlen(s.value) + 1), std::string(s.value) + " ");
      EXPECT_EQ(AttrIn(s.w, s.vx, s.vy), ATTR(WHITE, BLACK));
    }
    // Title bar: the file's name, the title and the group's name ending in column 79.
    EXPECT_EQ(ScreenText(1, 1, 9), "TEST.TIE ");
    EXPECT_EQ(ScreenText(33, 1, 13), "Flight Groups");
    // The name ends in column 79 with a blank on each side: its 10 characters start in column 70,
    // so the text read starts in column 69 and fills the row to column 80.
    EXPECT_EQ(ScreenText(69, 1, 12), " NEW Flight ");
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(AttrAt(col, 1), ATTR(YELLOW, BLUE));
    // Frame between the windows.
    for (int row = 2; row <= 12; ++row) EXPECT_EQ(CharAt(60, row), 0xBA);
    EXPECT_EQ(AttrAt(60, 7), ATTR(LIGHTBLUE, BLACK));
    // The vertical line meets the horizontal one in column 60, so that cell holds the joining
    // character. The line stops at column 79 and leaves column 80 blank.
    for (int col = 1; col <= 79; ++col)
      EXPECT_EQ(CharAt(col, 13), col == 60 ? 0xCA : 0xCD) << col;
    EXPECT_EQ(CharAt(80, 13), ' ');
    EXPECT_EQ(AttrAt(10, 13), ATTR(LIGHTBLUE, BLACK));
    // Help line of the highlighted field, padded to 79 characters, under the screen's keys.
    const std::string help = "The Pilots Name, or the creator of the mission";
    EXPECT_EQ(ScreenText(1, 24, 79), help + std::string(79 - help.size(), ' '));
    EXPECT_EQ(AttrAt(79, 24), ATTR(WHITE, BLUE));
    // Unlike the title bar, which fills all 80 columns, the help line stops at column 79.
    EXPECT_NE(AttrAt(80, 24), ATTR(WHITE, BLUE));
    const std::string keys =
        "Tab/Shift-Tab window  Arrows/Home/End field  Enter/type edit  Esc back  F1 keys";
    EXPECT_EQ(ScreenText(1, 23, 79), keys + std::string(79 - keys.size(), ' '));
    EXPECT_EQ(AttrAt(1, 23), ATTR(WHITE, BLUE));
    EXPECT_EQ(AttrAt(79, 23), ATTR(WHITE, BLUE));
  });
}

// The file's name from column 1, as text and cut short of the title; the group's name ends in
// column 79.
TEST(GroupView, TitleBarNameEndsInColumn79) {
  struct Case {
    const char* file;
    const char* shown;  // columns 1 to 32
  } cases[] = {
      {"TEST.TIE", "TEST.TIE                        "},
      {"\xC3\xA9t\xC3\xA9.tie", "\x82t\x82.tie                         "},
      {"A mission \xC3\xA0 la tr\xC3\xA8s longue histoire.tie",
       "A mission \x85 la tr\x8As longue his~ "},
  };
  // The name arrives as UTF-8 and is drawn in the screen's one-byte character set, so two bytes
  // can become one cell: \xC3\xA9 shows as \x82. A long name is cut by cells, not bytes: 30
  // characters and "~" fill columns 1 to 31, and column 32 stays blank before the title.
  for (const Case& c : cases) {
    MakeMission(1);
    // Set after MakeMission, as the bar shows TEST.TIE for a mission straight from it.
    std::snprintf(cfg.found.ff_name, sizeof cfg.found.ff_name, "%s", c.file);
    GROUP g = NewGroup();
    std::strcpy(g.name, "Alpha");
    ShowGroup(g, [&c] {
      EXPECT_EQ(ScreenText(74, 1, 7), " Alpha ");
      EXPECT_EQ(ScreenText(1, 1, 32), c.shown) << c.file;
      EXPECT_EQ(ScreenText(33, 1, 13), "Flight Groups");
    });
  }
}

// Triggers store a group's index from 0 and show it in brackets before the group's number: 3 reads
// "(3) FG 4". A value without an entry in its table shows as the number in angle brackets, so the
// table is not read past its end. Bonus points are stored in signed units of 50: -3 shows as -150
// and 127 as 6350.
TEST(GroupView, ValuesAsShown) {
  struct Case {
    const char* what;
    // Changes the fields the case is about, while the others keep the defaults of NewGroup.
    std::function<void(GROUP&)> set;
    Win w;
    int x, y;
    const char* shown;
  } cases[] = {
      {"flight-group trigger", [](GROUP& g) { g.start1 = {2, kTargetFlightGroup, 3, 0}; },
       kW2, 35, 1, "(3) FG 4 Destroyed"},
      {"craft-type trigger", [](GROUP& g) { g.start1 = {2, kTargetShipType, 0, 0}; }, kW2, 35, 1,
       "X-W Destroyed"},
      {"IFF trigger", [](GROUP& g) { g.start2 = {3, kTargetIff, 1, 0}; }, kW2, 35, 3,
       "IFF: Imperial Attacked"},
      {"other target type", [](GROUP& g) { g.start1 = {2, 7, 9, 0}; }, kW2, 35, 1, "Destroyed"},
      {"departure always",
       [](GROUP& g) { g.depart = {kConditionAlways, kTargetFlightGroup, 0, 0}; }, kW2, 35, 5,
       "Always"},
      {"start none", [](GROUP& g) { g.start2 = {kConditionNone, kTargetFlightGroup, 4, 0}; },
       kW2, 35, 3, "NONE"},
      {"last group", [](GROUP& g) { g.depart = {2, kTargetFlightGroup, 4, 0}; },
       kW2, 35, 5, "(4) FG 5 Destroyed"},
      {"group past the last", [](GROUP& g) { g.start1 = {2, kTargetFlightGroup, 5, 0}; },
       kW2, 35, 1, "(5) FG <6> Destroyed"},
      {"negative group", [](GROUP& g) { g.start2 = {2, kTargetFlightGroup, -1, 0}; },
       kW2, 35, 3, "(-1) FG <0> Destroyed"},
      {"craft code past DepShip", [](GROUP& g) { g.start1 = {2, kTargetShipType, 84, 0}; },
       kW2, 35, 1, "<84> Destroyed"},
      {"craft code -1 is the entry before X-W",
       [](GROUP& g) { g.start1 = {2, kTargetShipType, -1, 0}; }, kW2, 35, 1, "None Destroyed"},
      {"craft code below -1", [](GROUP& g) { g.start1 = {2, kTargetShipType, -5, 0}; }, kW2, 35, 1,
       "<-5> Destroyed"},
      {"condition past action", [](GROUP& g) { g.depart = {30, kTargetFlightGroup, 0, 0}; },
       kW2, 35, 5, "(0) FG 1 <30>"},
      {"goal", [](GROUP& g) { g.goal[GOAL_PRIMARY] = {2, 1}; }, kW1, 9, 7, "Destroyed, 50 %"},
      {"goal not set", [](GROUP& g) { g.goal[GOAL_SECONDARY] = {kGoalNone, 3}; }, kW1, 9, 8, "None"},
      {"bonus goal is goal 3", [](GROUP& g) { g.goal[GOAL_BONUS] = {14, 0}; }, kW1, 9, 9,
       "<14>, 100 %"},
      {"secret goal is goal 2", [](GROUP& g) { g.goal[GOAL_SECRET] = {1, 9}; }, kW1, 9, 10,
       "Created, <9>"},
      {"negative bonus", [](GROUP& g) { g.bonus_points = -3; }, kW1, 47, 9, "-150"},
      {"largest bonus", [](GROUP& g) { g.bonus_points = 127; }, kW1, 47, 9, "6350"},
      {"random special ship", [](GROUP& g) { g.special_random = 1; }, kW1, 47, 3, "Random"},
      {"special ship",
       [](GROUP& g) {
         // The special ship is stored from 0 and shown from 1: in a group of three craft, the
         // stored 2 is the last one and reads "03".
         g.number = 3;
         g.special_ship = 2;
       },
       kW1, 47, 3, "03"},
      {"first special ship", [](GROUP& g) { g.special_ship = 0; }, kW1, 47, 3, "01"},
      {"numbers", [](GROUP& g) { g.number = 9; }, kW1, 47, 1, "09"},
      {"craft past ship", [](GROUP& g) { g.craft = 87; }, kW1, 9, 2, "<87>"},
      {"status", [](GROUP& g) { g.start_status = 1; }, kW2, 9, 1, "2x Missile (1)"},
      {"status past its table", [](GROUP& g) { g.start_status = 12; }, kW2, 9, 1, "<12> (12)"},
      {"signed difficulty", [](GROUP& g) { g.difficulty = -1; }, kW2, 9, 9, "<-1>"},
      {"iff past its table", [](GROUP& g) { g.iff = 6; }, kW2, 9, 2, "<6>"},
      {"talk other value", [](GROUP& g) { g.talk = 5; }, kW2, 9, 8, "ON"},
      {"or", [](GROUP& g) { g.start_or = 5; }, kW2, 35, 2, "OR"},
      {"time",
       [](GROUP& g) {
         // Minutes and seconds are separate fields, each shown with two digits.
         g.delay_min = 5;
         g.delay_sec = 7;
       },
       kW2, 35, 4, "05:07"},
      {"full text field", [](GROUP& g) { std::memset(g.pilot, 'P', sizeof g.pilot); }, kW1, 9,
       1, "PPPPPPPPPPPP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Five groups make index 4 the last valid target, so the cases with 5 and -1 fall just outside
    // on either side.
    MakeMission(5);
    GROUP g = NewGroup();
    c.set(g);
    ShowGroup(g, [&c] {
      // The extra blank shows where the value ends. It matters most for the pilot's name that
      // fills its field without a closing zero, where reading on would show the bytes behind it.
      EXPECT_EQ(At(c.w, c.x, c.y, std::strlen(c.shown) + 1), std::string(c.shown) + " ");
    });
  }
}

// Up and Down stop at the ends of a window: its 14 fields need 13 Downs to the last one, and a
// 14th changes nothing. Tab and Shift-Tab go round the three windows in either direction and enter
// a window on its first field, wherever the highlight stood before.
TEST(GroupView, HighlightMovesWithinAWindowAndTabGoesToTheNext) {
  struct Case {
    std::vector<int> keys;
    Win w;
    int x, y;
    const char* label;
    const char* help;
  } cases[] = {
      {{}, kW1, 2, 1, "Pilot:", "The Pilots Name, or the creator of the mission"},
      {{kUp}, kW1, 2, 1, "Pilot:", "The Pilots Name, or the creator of the mission"},
      {{kDown}, kW1, 2, 2, "Model:", "Ship Type for this Group"},
      {std::vector<int>(13, kDown), kW1, 34, 5, "Designator:", "Call sign for this Group"},
      {std::vector<int>(14, kDown), kW1, 34, 5, "Designator:", "Call sign for this Group"},
      {{kTab}, kW2, 3, 1, "Stat:", "Starting Status of this Group"},
      {{kDown, kDown, kTab}, kW2, 3, 1, "Stat:", "Starting Status of this Group"},
      {{kTab, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown}, kW2, 27, 1,
       "Start1:", "Conditions required to Start"},
      {{kTab, kTab}, kW3, 2, 1, " [1] WAYPOINTS ", "View or Edit Current Flight Group's WayPoints"},
      {{kTab, kTab, kDown, kDown, kDown}, kW3, 2, 3, " [3] MOTHERSHIPS ",
       "View or Edit Current Flight Group's Assigned Mother Ships"},
      {{kTab, kTab, kTab}, kW1, 2, 1, "Pilot:", "The Pilots Name, or the creator of the mission"},
      {{kShiftTab}, kW3, 2, 1, " [1] WAYPOINTS ", "View or Edit Current Flight Group's WayPoints"},
      {{kDown, kShiftTab, kShiftTab}, kW2, 3, 1, "Stat:", "Starting Status of this Group"},
      {{'!', kF1, kPgDn, kPgUp}, kW1, 2, 1, "Pilot:",
       "The Pilots Name, or the creator of the mission"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MakeMission(1);
    GROUP g = NewGroup();
    ScriptedTerminal t;
    // The keys come ahead of the check here, so it looks at the screen after the last move.
    for (int k : c.keys) t.Key(k);
    t.Check([&c] {
      EXPECT_EQ(At(c.w, c.x, c.y, std::strlen(c.label)), c.label);
      EXPECT_EQ(AttrIn(c.w, c.x, c.y), ATTR(YELLOW, BLUE));
      const std::string help = c.help;
      EXPECT_EQ(ScreenText(1, 24, 79), help + std::string(79 - help.size(), ' '));
      // No other label of the three windows keeps a highlight.
      int highlighted = 0;
      // Starts on row 3 because the title bar on row 1 has the same colours as a highlighted label
      // and would be counted too.
      for (int row = 3; row <= 23; ++row)
        for (int col = 1; col <= 80; ++col) highlighted += AttrAt(col, row) == ATTR(YELLOW, BLUE);
      // Counting cells finds a highlight left behind anywhere: "Model:" alone gives 6, but with
      // "Pilot:" still lit it would be 12.
      EXPECT_EQ(highlighted, static_cast<int>(std::strlen(c.label)));
    });
    t.Key(kEsc);
    TerminalScope scope(t);
    EXPECT_EQ(GroupView(&g), 1);
  }
}

// The text of the one highlighted label of the three windows ("" for none).
std::string HighlightedLabel() {
  // The title bar is left out, as its colours would match at once.
  for (int row = 3; row <= 22; ++row)
    for (int col = 1; col <= 80; ++col) {
      if (AttrAt(col, row) != ATTR(YELLOW, BLUE)) continue;
      // Finds the end of the lit run. For "Pilot:" col is 2 and end stops at 8, giving 6 cells.
      // The column is tested before the attribute is read, so a run up to column 80 does not read
      // beyond the row.
      int end = col;
      while (end <= 80 && AttrAt(end, row) == ATTR(YELLOW, BLUE)) ++end;
      // Blanks inside the highlight belong to the label, so the items of the third window come
      // back with their outer blanks, as in " [2] ORDERS ".
      return ScreenText(col, row, end - col);
    }
  return "";
}

// Left and Right go to the field beside in the next column, the nearest row where none is on
// the same row (the upper of two as near); Home and End to the window's first and last field.
TEST(GroupView, LeftRightHomeEndMoveAsTheFieldsStand) {
  struct Case {
    // The order of the fields is not that of the rows: in window 1 field 7 is "Amnt:" in the right
    // column, between "Bonus:" and "Secrt:", and the right column goes on with "Numb:" at 9.
    int window, field;  // where the keys start (fields by their order in the window)
    std::vector<int> keys;
    const char* lit;
  } cases[] = {
      {1, 0, {kRight}, "Numb:"},
      {1, 0, {kRight, kRight}, "Numb:"},
      {1, 0, {kLeft}, "Pilot:"},
      {1, 9, {kLeft}, "Pilot:"},
      {1, 1, {kRight}, "Wavs:"},
      {1, 2, {kRight}, "Stop:"},
      {1, 3, {kRight}, "Designator:"},
      {1, 4, {kRight}, "Designator:"},  // Prim: on row 7, Designator: on 5 and Amnt: on 9
      {1, 5, {kRight}, "Amnt:"},
      {1, 6, {kRight}, "Amnt:"},
      {1, 8, {kRight}, "Amnt:"},
      {1, 7, {kLeft}, "Bonus:"},
      {1, 11, {kLeft}, "Model:"},  // Spc Shp: on row 3, Model: on 2 and Cargo1: on 4
      {1, 12, {kLeft}, "Cargo1:"},
      {1, 13, {kLeft}, "Cargo2:"},
      {1, 12, {kRight}, "Stop:"},
      {1, 5, {kHome}, "Pilot:"},
      {1, 5, {kEnd}, "Designator:"},
      {1, 9, {kHome, kEnd, kEnd}, "Designator:"},
      {1, 9, {kDown}, "Wavs:"},  // Up and Down keep the order of the table
      {1, 8, {kDown}, "Numb:"},
      {2, 0, {kRight}, "Start1:"},
      {2, 1, {kRight}, "Log Op:"},
      {2, 4, {kRight}, "Depart:"},
      {2, 8, {kRight}, "Depart:"},
      {2, 12, {kLeft}, "Form:"},
      {2, 13, {kLeft}, "Mssl:"},
      {2, 9, {kRight}, "Start1:"},
      {2, 3, {kEnd}, "Depart:"},
      {2, 11, {kHome}, "Stat:"},
      {3, 0, {kRight}, " [1] WAYPOINTS "},
      {3, 1, {kLeft}, " [2] ORDERS "},
      {3, 0, {kEnd}, " [3] MOTHERSHIPS "},
      {3, 2, {kHome}, " [1] WAYPOINTS "},
  };
  // Field 5 of window 1 is "Secd:" on row 8. The right column has nothing on that row, and "Amnt:"
  // on row 9 is nearer than "Designator:" on row 5, so Right goes there. In a column with nothing
  // further to that side, Left and Right leave the highlight where it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys) + " from field " + std::to_string(c.field) +
                 " of window " + std::to_string(c.window));
    MakeMission(1);
    GROUP g = NewGroup();
    const GROUP before = g;
    ScriptedTerminal t;
    // Each Tab lands on the first field of the next window, so the Downs that follow can be
    // counted from 0.
    for (int w = 1; w < c.window; ++w) t.Key(kTab);
    for (int i = 0; i < c.field; ++i) t.Key(kDown);
    for (int k : c.keys) t.Key(k);
    t.Check([&c] { EXPECT_EQ(HighlightedLabel(), c.lit); });
    t.Key(kEsc);
    TerminalScope scope(t);
    EXPECT_EQ(GroupView(&g), 1);
    // Enter is not among the keys, so every byte of the group must be as before.
    EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);  // moving edits nothing
  }
}

// Enter edits the field the moves reached.
TEST(GroupView, EnterEditsTheFieldLeftOrRightReached) {
  MakeMission(1);
  GROUP g = NewGroup();
  ScriptedTerminal t;
  // Down and Right reach "Wavs:", where one Enter raises the count from 0 to 1. End goes to
  // "Designator:" on row 5 and Left to "Cargo2:" on the same row. There Enter opens the text, Q is
  // typed, the next Enter takes it and Esc leaves the screen.
  t.Keys({kDown, kRight, kEnter, kEnd, kLeft, kEnter, 'Q', kEnter, kEsc});  // Wavs:, Cargo2:
  TerminalScope scope(t);
  GroupView(&g);
  EXPECT_EQ(g.waves, 1);
  EXPECT_STREQ(g.special_cargo, "Q");
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST(GroupView, ItemsOfWindow3OpenTheirEditorsAndComeBackToTheRedrawnScreen) {
  struct Case {
    int x, y;
    const char* shown;  // a text the item's editor shows
  } cases[] = {
      {30, 1, "WAYPOINT EDITOR v1.0"},
      {31, 1, "QAV Orders Builder"},
      {26, 5, "Flight Group Transportation"},
  };
  // An item's number is also the count of Downs from the top of window 3, and its row there less
  // one.
  for (int item = 0; item < 3; ++item) {
    const Case& c = cases[item];
    SCOPED_TRACE(c.shown);
    MakeMission(1);
    GROUP g = NewGroup();
    // Kept to show that opening an editor and leaving it with Esc alters nothing in the group.
    const GROUP before = g;
    ScriptedTerminal t;
    t.Keys({kTab, kTab});
    for (int i = 0; i < item; ++i) t.Key(kDown);
    t.Key(kEnter);
    t.Check([&c] {
      EXPECT_EQ(ScreenText(c.x, c.y, static_cast<int>(std::strlen(c.shown))), c.shown);
    });
    t.Key(kEsc);
    t.Check([item] {
      EXPECT_EQ(ScreenText(33, 1, 13), "Flight Groups");
      // A value from another window is checked as well, since the editor had taken over the screen
      // and all of it must be drawn again.
      EXPECT_EQ(At(kW2, 9, 2, 8), "Imperial");
      // The highlight returns to the item that was opened, not to the first field of the screen.
      EXPECT_EQ(AttrIn(kW3, 2, item + 1), ATTR(YELLOW, BLUE));
    });
    t.Key(kEsc);
    TerminalScope scope(t);
    GroupView(&g);
    EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
  }
}

// F1, which the screen gives no meaning of its own, opens the keys help on its page; the screen
// comes back as it was.
TEST(GroupView, F1OpensTheKeysHelpOnItsPage) {
  MakeMission(1);
  GROUP g = NewGroup();
  ScriptedTerminal t;
  // Declared before the script is run, because the first check fills it and the last one compares
  // with it.
  Screen before{};
  t.Check([&before] { std::copy(V, V + sizeof V, before.begin()); });
  t.Key(kF1);
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 8), "QAV keys");
    EXPECT_TRUE(ScreenHas("Flight group"));
  });
  // One key is needed for each page, the last of them closing the help. The number comes from
  // KeysHelpPages, so a page more or less does not upset the script.
  for (int page = 0; page < KeysHelpPages(); ++page) t.Key(' ');
  // Compares the whole screen buffer, colours included, so a highlight lost behind the help would
  // show.
  t.Check([&before] { EXPECT_TRUE(std::equal(before.begin(), before.end(), V)); });
  t.Key(kEsc);
  TerminalScope scope(t);
  EXPECT_EQ(GroupView(&g), 1);
}

TEST(GroupLabel, NamesGroupsAndMarksIndicesThatNameNone) {
  MakeMission(3);
  // Craft 87 has no name in the table, so the label falls back to the number in brackets although
  // the group itself exists.
  gp[1].craft = 87;
  // Fills the whole field and leaves no closing zero, so the label has to stop at the field's
  // size.
  std::memset(gp[2].name, 'Z', sizeof gp[2].name);
  struct Case {
    long index;
    const char* name;
    const char* craft;
    const char* number;
    // Whether the index belongs to a group of the mission. Group 2 stays named even though its
    // craft code is unknown.
    bool named;
  } cases[] = {
      {0, "Grp1", "T/F", "1", true},   {1, "Grp2", "<87>", "2", true},
      {2, "ZZZZZZZZZZZZ", "T/F", "3", true},  // a full name field is not read past
      {3, "<4>", "<4>", "<4>", false},  // at the end of gp, after a deletion
      {-1, "<0>", "<0>", "<0>", false}, {200, "<201>", "<201>", "<201>", false},
  };
  // With three groups the valid indices are 0 to 2. Others show the number they would have, index
  // plus 1, in brackets: 3 gives "<4>", -1 gives "<0>" and 200 gives "<201>".
  for (const Case& c : cases) {
    EXPECT_STREQ(GroupNameOf(c.index).c_str(), c.name);
    EXPECT_STREQ(GroupCraftOf(c.index).c_str(), c.craft);
    EXPECT_STREQ(GroupNumberOf(c.index).c_str(), c.number);
    EXPECT_EQ(GroupNameOf(c.index).named(), c.named);
    EXPECT_EQ(GroupNumberOf(c.index).named(), c.named);
  }
}

}  // namespace
