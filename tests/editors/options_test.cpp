// "MISSION OPTIONS": the frame, the rows and their movement, the goal parts, the operators and
// the IFF codes' names and states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editors/flights_fixture.h"
#include "editors/options.h"
#include "mission/goals.h"
#include "scrn/console.h"
#include "scrn/twclass.h"
#include "state/state.h"

using namespace qavtest;

namespace {

// Column where the values on the goals side start, right of the labels.
constexpr int kValueX = 12;
// Screen row of each goal row's value, by the row's index (0..8).
constexpr int kGoalRowY[] = {5, 6, 7, 9, 10, 11, 13, 14, 15};

void RunOptions(ScriptedTerminal& t) {
  TerminalScope scope(t);
  Options();
}

// Keys that move from row 0 to the row, then Enter.
void EnterOn(ScriptedTerminal& t, int row) {
  // Counts on the screen opening with row 0 selected.
  for (int i = 0; i < row; ++i) t.Key(kDown);
  t.Key(kEnter);
}

void Add(ScriptedTerminal& t, const std::vector<int>& keys) {
  for (int k : keys) t.Key(k);
}

std::vector<int> Times(int n, int key) { return std::vector<int>(n, key); }
// Takes the left side by value, so a chain of key lists can grow one temporary. The standard
// library has no + for vectors.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A pick-list choice: down to the entry, Enter.
// Entry of a list, which opens on the value stored: Home first.
std::vector<int> Pick(int entry) {
  // Pick(2) is Home, Down, Down, Enter. Without Home the Downs would count from the stored value.
  return std::vector<int>{kHome} + Times(entry, kDown) + std::vector<int>{kEnter};
}

// Compared as a string of raw bytes, so a failure shows which of them differ.
std::string Bytes(const TRIGGER& t) {
  return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}
// The cast keeps the low byte, so that -1 and 255 come out the same.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// Rows come in threes for each goal set: part 1, operator, part 2. Row 5 gives 5 / 3 = 1, the
// secondary set, and 5 % 3 = 2, its second part. An operator row (1, 4 or 7) must not be passed,
// as it would yield part 2. The reference lets a test write straight into gbl.
TRIGGER& Part(int row) {
  GOALSET* sets[] = {&gbl.primary, &gbl.secondary, &gbl.bonus};
  GOALSET& g = *sets[row / 3];
  return row % 3 == 0 ? g.part1 : g.part2;
}

// Checks the frame to the cell, including the blanks beside the lines, so that a line drawn one
// cell too long fails as well.
TEST(Options, FrameLabelsAndTheFirstRowsHelp) {
  MakeMission(1);
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 10), " TEST.TIE ");
    EXPECT_EQ(ScreenText(32, 1, 15), "MISSION OPTIONS");
    EXPECT_EQ(AttrAt(1, 1), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(80, 1), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(2, 3, 20), "GLOBAL MISSION GOALS");
    EXPECT_EQ(ScreenText(57, 3, 9), "IFF CODES");
    EXPECT_EQ(AttrAt(57, 3), ATTR(WHITE, BLACK));
    // The frame lines, LIGHTBLUE.
    EXPECT_EQ(ScreenText(23, 3, 34), std::string(33, '\xC4') + " ");
    // Blank at column 66, the line from 67 to 77, then the corner at 78, straight above the right
    // side of the frame.
    EXPECT_EQ(ScreenText(66, 3, 13), " " + std::string(11, '\xC4') + "\xBF");
    EXPECT_EQ(ScreenText(1, 4, 56), std::string(54, '\xC4') + "\xBF ");
    EXPECT_EQ(ScreenText(1, 16, 56), std::string(54, '\xC4') + "\xD9 ");
    EXPECT_EQ(ScreenText(1, 17, 79), std::string(77, '\xC4') + "\xD9 ");
    for (int row = 4; row <= 16; ++row) EXPECT_EQ(CharAt(78, row), 0xB3) << row;
    // The right side of the goals box. Values on the goals side must end before this column.
    for (int row = 5; row <= 15; ++row) EXPECT_EQ(CharAt(55, row), 0xB3) << row;
    EXPECT_EQ(CharAt(78, 18), ' ');
    EXPECT_EQ(AttrAt(78, 10), ATTR(LIGHTBLUE, BLACK));
    EXPECT_EQ(AttrAt(1, 17), ATTR(LIGHTBLUE, BLACK));
    // Labels: the selected one YELLOW on BLUE, the others WHITE on BLACK.
    const struct {
      int x, y;
      const char* text;
    } labels[] = {{2, 5, "PRIMARY1:"}, {8, 6, "OP:"},     {2, 7, "PRIMARY2:"},
                  {2, 9, "SECNDRY1:"}, {8, 10, "OP:"},    {2, 11, "SECNDRY2:"},
                  {4, 13, "BONUS1:"},  {8, 14, "OP:"},    {4, 15, "BONUS2:"},
                  {57, 5, "IFF 3:"},   {58, 6, "NAME:"},  {57, 8, "IFF 4:"},
                  {58, 9, "NAME:"},    {57, 11, "IFF 5:"}, {58, 12, "NAME:"},
                  {57, 14, "IFF 6:"},  {58, 15, "NAME:"}};
    for (size_t i = 0; i < std::size(labels); ++i) {
      const auto& l = labels[i];
      // The strings are measured, so each label is compared over its own length and what follows
      // it is left to other checks.
      EXPECT_EQ(ScreenText(l.x, l.y, static_cast<int>(std::strlen(l.text))), l.text) << i;
      EXPECT_EQ(AttrAt(l.x, l.y), i == 0 ? ATTR(YELLOW, BLUE) : ATTR(WHITE, BLACK)) << i;
    }
    // 28 characters of help and 51 blanks make up the 79 blue cells of the bar; the 80th cell is
    // not part of it.
    EXPECT_EQ(ScreenRow(23), std::string("Overall Primary Goals part 1") + std::string(51, ' ') + " ");
    EXPECT_EQ(AttrAt(79, 23), ATTR(WHITE, BLUE));
    EXPECT_EQ(AttrAt(80, 23), ATTR(WHITE, BLACK));
    // Values of an empty block, LIGHTCYAN.
    EXPECT_EQ(ScreenText(12, 5, 7), "Always ");
    EXPECT_EQ(AttrAt(12, 5), ATTR(LIGHTCYAN, BLACK));
    // In a block of zeros the condition reads "Always", the operator "Or" and the IFF state "Off".
    EXPECT_EQ(ScreenText(12, 6, 3), "Or ");
    EXPECT_EQ(ScreenText(64, 5, 4), "Off ");
    EXPECT_EQ(AttrAt(64, 5), ATTR(LIGHTCYAN, BLACK));
  });
  t.Key(kEsc);
  RunOptions(t);
  EXPECT_EQ(cfg.unsaved(), 0);  // moving and leaving change nothing
}

// There are 17 rows, 0 to 8 for the goals and 9 to 16 for the IFF codes, and movement wraps
// between 0 and 16. The help line and the highlighted label together tell which row is selected.
TEST(Options, RowsMoveWrapAndOnlyEscLeaves) {
  const char* const row16 = "IFF CODE 6. Name of all ships belonging to this IFF code";
  struct Case {
    std::vector<int> keys;
    const char* help;  // of the selected row
    int x, y;          // its label
  } cases[] = {
      {{kUp}, row16, 58, 15},
      {{kUp, kDown}, "Overall Primary Goals part 1", 2, 5},
      {{kEnd}, row16, 58, 15},
      {{kEnd, kDown}, "Overall Primary Goals part 1", 2, 5},
      {{kEnd, kHome}, "Overall Primary Goals part 1", 2, 5},
      {Times(8, kDown), "Overall Bonus Goals part 2", 4, 15},
      {Times(9, kDown), "IFF CODE 3. Use this to activate, or deactivate the iff name", 57, 5},
      {Times(4, kDown), "Logical Operator for Secondary mission goals: And needs both parts, Or just one", 8, 10},
      // Other keys do nothing; an extended key never ends the screen, whatever its scan code.
      {{kDown, kLeft, kRight, kPgDn, kTab, 'x', Ext(27)}, "Logical Operator for Primary mission goals: And needs both parts, Or just one",
       8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help);
    MakeMission(1);
    ScriptedTerminal t;
    Add(t, c.keys);
    t.Check([&c] {
      EXPECT_EQ(ScreenText(1, 23, static_cast<int>(std::strlen(c.help))), c.help);
      EXPECT_EQ(AttrAt(c.x, c.y), ATTR(YELLOW, BLUE));
      // The first label is highlighted exactly when it is the expected one, which catches a
      // highlight left behind after a move.
      EXPECT_EQ(AttrAt(2, 5) == ATTR(YELLOW, BLUE), c.x == 2 && c.y == 5);
    });
    t.Key(kEsc);
    RunOptions(t);
    // Had one of the other keys ended the screen, the Esc at the end would still be in the queue.
    EXPECT_EQ(t.keys_left(), 0u);
  }
}

TEST(Options, GoalPartsShowTheirTargetsByTheProgramsRule) {
  // A part is condition, target type, target, amount. {2, 1, 2, 0} gives "(2) FG 3 Destroyed [
  // 100% ]": the target counts from 0 and is shown raw in parentheses, then as group 3. Conditions
  // 0 and 10 show a single word whatever the other bytes hold, and values outside their lists
  // appear as numbers in angle brackets.
  struct Case {
    TRIGGER part;
    const char* text;
  } cases[] = {
      {{0, 1, 2, 3}, "Always"},
      {{10, 2, 5, 1}, "None"},
      {{2, 1, 2, 0}, "(2) FG 3 Destroyed [ 100% ]"},
      {{2, 1, 4, 0}, "(4) FG <5> Destroyed [ 100% ]"},  // past the last of 3 groups
      {{2, 1, -1, 0}, "(-1) FG <0> Destroyed [ 100% ]"},
      {{3, 2, 4, 1}, "T/F Attacked [ 75% ]"},  // DepShip 4 is ship 5
      {{3, 2, -1, 1}, "None Attacked [ 75% ]"},
      {{3, 2, 90, 1}, "<90> Attacked [ 75% ]"},
      {{1, 5, 1, 4}, "IFF: Imperial Created [ At Least 1 ]"},
      {{1, 5, 9, 5}, "IFF: <9> Created [ All but 1 ]"},
      {{9, 7, 3, 2}, "Survived [ 50% ]"},  // a type without a target
      {{9, -3, 3, 2}, "Survived [ 50% ]"},
      {{40, 0, 0, 6}, "<40> [ <6> ]"},
      {{-5, 0, 0, -1}, "<-5> [ <-1> ]"},
      // A text longer than the goals' side stops at the frame, marked as cut.
      {{12, 1, 100, 4}, "(100) FG <101> Mission Complete [ At Least~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Three groups, so target 2 is the last that exists and 4 lies past the end.
    MakeMission(3);
    // This part is row 5 of the list, shown on screen row 11.
    gbl.secondary.part2 = c.part;
    ScriptedTerminal t;
    t.Check([&c] {
      const int len = static_cast<int>(std::strlen(c.text));
      // From column 12 to the frame at 55 there are 43 cells. A shorter text must be followed by a
      // blank, and the cut one, 43 long with its mark, by the frame itself.
      EXPECT_EQ(ScreenText(kValueX, 11, len + 1), std::string(c.text) + (len < 43 ? " " : "\xB3"));
      EXPECT_EQ(AttrAt(kValueX, 11), ATTR(LIGHTCYAN, BLACK));
    });
    t.Key(kEsc);
    RunOptions(t);
  }
}

// Stored values other than 0 and 1 are shown as numbers of at least two digits. The first Enter
// turns them into 1; from there the switch goes between 1 and 0.
TEST(Options, OperatorsShowAndSwitch) {
  struct Case {
    int stored;
    const char* shown;
    int after;
  } cases[] = {{1, "And", 0}, {0, "Or ", 1}, {5, "05 ", 1}, {-3, "-03", 1}, {99, "99 ", 1}};
  // The operator rows of the primary, secondary and bonus goals.
  for (int op_row : {1, 4, 7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "row " << op_row << ", op " << c.stored);
      MakeMission(1);
      GOALSET& g = op_row == 1 ? gbl.primary : op_row == 4 ? gbl.secondary : gbl.bonus;
      g.op = static_cast<int8_t>(c.stored);
      const GLOBALGOALS before = gbl;
      ScriptedTerminal t;
      t.Check([&c, op_row] { EXPECT_EQ(ScreenText(kValueX, kGoalRowY[op_row], 3), c.shown); });
      EnterOn(t, op_row);
      t.Check([&c, op_row] {
        EXPECT_EQ(ScreenText(kValueX, kGoalRowY[op_row], 3), c.after == 1 ? "And" : "Or ");
      });
      // A second Enter switches back but does not restore an odd value: 5 becomes 1, then 0.
      t.Key(kEnter);
      t.Check([op_row, &c] {
        EXPECT_EQ(ScreenText(kValueX, kGoalRowY[op_row], 3), c.after == 1 ? "Or " : "And");
      });
      t.Key(kEsc);
      RunOptions(t);
      // The result of both switches is the opposite of the first one's, and the rest of the goals
      // block must be unchanged.
      GLOBALGOALS expected = before;
      (op_row == 1 ? expected.primary : op_row == 4 ? expected.secondary : expected.bonus).op =
          static_cast<int8_t>(c.after == 1 ? 0 : 1);
      EXPECT_EQ(std::memcmp(&gbl, &expected, sizeof gbl), 0);
    }
  }
}

TEST(Options, GoalPartEditsWriteTheirFourBytes) {
  // The keys of a case must match the lists that really open. Always and None end the edit after
  // the first list, and a type without a target skips the chooser. Esc in a list keeps the stored
  // value, but in the group chooser it stores 0: {2, 1, 2, 3} becomes {2, 1, 0, 3}.
  struct Case {
    const char* what;
    int row;
    TRIGGER before;
    std::vector<int> keys;  // after Enter on the row
    TRIGGER after;
  } cases[] = {
      {"Always clears the rest", 0, {2, 1, 2, 3}, Pick(0), {0, 0, 0, 0}},
      {"None clears the rest", 2, {2, 1, 2, 3}, Pick(10), {10, 0, 0, 0}},
      {"destroyed, group 3, 100%", 3, {0, 0, 0, 0}, Pick(2) + Pick(1) + Pick(2) + Pick(0),
       {2, 1, 2, 0}},
      {"attacked, craft T/F, 75%", 5, {7, 7, 7, 7}, Pick(3) + Pick(2) + Pick(4) + Pick(1),
       {3, 2, 4, 1}},
      {"created, IFF Imperial, at least 1", 6, {0, 0, 0, 0},
       Pick(1) + Pick(5) + Pick(1) + Pick(4), {1, 5, 1, 4}},
      {"Esc keeps the condition; a type without a target keeps it raw", 8, {2, 1, 7, 2},
       std::vector<int>{kEsc} + Pick(7) + std::vector<int>{kEsc}, {2, 7, 7, 2}},
      {"Esc in the chooser names the first group", 0, {2, 1, 2, 3},
       {kEsc, kEsc, kDown, kEsc, kEsc}, {2, 1, 0, 3}},
      {"Esc throughout on Always changes nothing", 2, {0, 0, 0, 0}, {kEsc}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(3);
    Part(c.row) = c.before;
    // Taken with the starting part already in place, so that putting it back at the end makes the
    // two blocks comparable.
    const GLOBALGOALS before = gbl;
    ScriptedTerminal t;
    EnterOn(t, c.row);
    Add(t, c.keys);
    t.Key(kEsc);
    RunOptions(t);
    // A list more or fewer than expected would shift the keys and end the screen too early or too
    // late.
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(Bytes(Part(c.row)), Bytes(c.after));
    Part(c.row) = c.before;  // every other byte of the block as it was
    EXPECT_EQ(std::memcmp(&gbl, &before, sizeof gbl), 0);
  }
}

// Stops after every step to see which window is open: condition, target type, group chooser,
// amount. Each pick closes one window and opens the next.
TEST(Options, APartsListsAndChooserComeInTurnAndTheScreenIsRedrawn) {
  MakeMission(3);
  gbl.primary.part2 = {12, 0, 0, 0};  // a long old value, to see that it goes
  ScriptedTerminal t;
  EnterOn(t, 2);
  t.Check([] {
    EXPECT_EQ(ScreenText(16, 5, 6), "Action");
    EXPECT_EQ(AttrAt(16, 5), ATTR(LIGHTGREEN, BLACK));
    EXPECT_TRUE(FrameAt({15, 5, 40, 12}, DOUBLE_LINE));  // 25 wide
  });
  Add(t, Pick(2));
  t.Check([] {
    EXPECT_EQ(ScreenText(16, 5, 11), "Depend Type");
    EXPECT_TRUE(FrameAt({15, 5, 40, 12}, DOUBLE_LINE));
  });
  // Entry 1 is the flight group type, which has a chooser of its own; that is why a window opens
  // between the second and the third list.
  Add(t, Pick(1));
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  Add(t, Pick(1));
  t.Check([] {
    EXPECT_EQ(ScreenText(16, 5, 15), "Sub-Action type");
    EXPECT_TRUE(FrameAt({15, 5, 45, 12}, DOUBLE_LINE));  // 30 wide
  });
  Add(t, Pick(3));
  t.Check([] {
    EXPECT_EQ(ScreenText(kValueX, 7, 27), "(1) FG 2 Destroyed [ 25% ] ");
    // Row 20 lies in the area that the windows covered, so blanks here show that the screen was
    // drawn anew.
    EXPECT_EQ(ScreenText(12, 20, 40), std::string(40, ' '));  // lists and chooser are gone
    EXPECT_EQ(ScreenText(1, 23, 28), "Overall Primary Goals part 2");
  });
  t.Key(kEsc);
  RunOptions(t);
  EXPECT_EQ(Bytes(gbl.primary.part2), Bytes({2, 1, 1, 3}));
}

// Rows 9 .. 16: each IFF code's state (an on/off switch) and its name.
constexpr int kStateRow[] = {9, 11, 13, 15};
// Indexed like hdr.iff, where entry 0 is IFF 3.
constexpr int kIffY[] = {5, 8, 11, 14};  // screen row of each state; the name is one below

// 0 is Off and 1 is On, while other values are shown raw in angle brackets. Switching turns 0 into
// 1 and everything else into 0, so 255 goes to Off and not to On.
TEST(Options, IffStatesShowAndSwitch) {
  struct Case {
    uint8_t stored;
    const char* shown;
    uint8_t after;
  } cases[] = {{0, "Off", 1}, {1, "On ", 0}, {7, "<7>", 0}, {255, "<255>", 0}};
  for (int k = 0; k < 4; ++k) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "IFF " << k + 3 << ", state " << int{c.stored});
      MakeMission(1);
      hdr.iff[k].state = c.stored;
      const HEADER before = hdr;
      ScriptedTerminal t;
      t.Check([&c, k] {
        EXPECT_EQ(ScreenText(64, kIffY[k], static_cast<int>(std::strlen(c.shown))), c.shown);
        EXPECT_EQ(AttrAt(64, kIffY[k]), ATTR(LIGHTCYAN, BLACK));
      });
      EnterOn(t, kStateRow[k]);
      t.Check([&c, k] {
        // Four cells are read because the fourth held a digit of "<255>", which must be gone once
        // the state reads "Off".
        EXPECT_EQ(ScreenText(64, kIffY[k], 4), c.after ? "On  " : "Off ");
      });
      t.Key(kEsc);
      RunOptions(t);
      HEADER expected = before;
      expected.iff[k].state = c.after;
      // Compares the whole header, so a switch that touched the name or another code would fail.
      EXPECT_EQ(std::memcmp(&hdr, &expected, sizeof hdr), 0);
    }
  }
}

// The name is 11 bytes and may lack a NUL. Taking four letters off "Traders" leaves "Tra" with a
// NUL at index 3, and "ers" and all behind it remain as read. Typing stops at 10 characters, so
// the NUL still fits, whereas a stored name of 11 may stay that long.
TEST(Options, IffNamesAreEditedInPlaceKeepingTheBytesAfterTheirEnd) {
  struct Case {
    const char* what;
    int k;
    const char stored[11];
    std::vector<int> keys;  // in the field
    const char saved[11];
    const char* shown;
  } cases[] = {
      {"a shorter name: a new NUL, then the bytes as read", 0, {'T', 'r', 'a', 'd', 'e', 'r', 's', 0, 'X', 'Y', 'Z'},
       {kBackspace, kBackspace, kBackspace, kBackspace, kEnter},
       {'T', 'r', 'a', 0, 'e', 'r', 's', 0, 'X', 'Y', 'Z'}, "Tra "},
      {"at most 10 characters typed", 1, {0, 'q', 'q', 'q', 'q', 'q', 'q', 'q', 'q', 'q', 'q'},
       {'S', 'm', 'u', 'g', 'g', 'l', 'e', 'r', 's', '1', '2', kEnter},
       {'S', 'm', 'u', 'g', 'g', 'l', 'e', 'r', 's', '1', 0}, "Smugglers1 "},
      {"Esc keeps the name", 2, {'P', 'i', 'r', 'a', 't', 'e', 's', 0, 1, 2, 3},
       {kBackspace, 'x', kEsc}, {'P', 'i', 'r', 'a', 't', 'e', 's', 0, 1, 2, 3}, "Pirates "},
      {"a name that fills all 11 bytes, Enter without a change", 3,
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'}, {kEnter},
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'}, "ABCDEFGHIJK "},
      {"a full name changed in overwrite mode stays 11 bytes", 3,
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'}, {kHome, kIns, 'z', kEnter},
       {'z', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'}, "zBCDEFGHIJK "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(1);
    for (int k = 0; k < 4; ++k) hdr.iff[k].state = 1;
    std::memcpy(hdr.iff[c.k].name, c.stored, 11);
    // Copied once the stored name is in place, so the saved name is the one difference the edit
    // may make.
    HEADER expected = hdr;
    std::memcpy(expected.iff[c.k].name, c.saved, 11);
    const int y = kIffY[c.k] + 1;
    ScriptedTerminal t;
    // The name row comes right after the row of its state.
    EnterOn(t, kStateRow[c.k] + 1);
    t.Check([y, &c] {
      // The field of 11 cells at the name's place, the name in it up to its end at most.
      // The name is selected until the first key.
      const size_t len = strnlen(c.stored, 11);
      // The high half of the attribute is the background: light gray over the selected name, blue
      // over the rest of the 11 cells. With "Traders" that is 7 gray cells and 4 blue ones.
      for (int x = 64; x <= 74; ++x)
        EXPECT_EQ(AttrAt(x, y) >> 4, x < 64 + static_cast<int>(len) ? LIGHTGRAY : BLUE) << x;
      EXPECT_EQ(AttrAt(75, y), ATTR(WHITE, BLACK));
      EXPECT_EQ(ScreenText(64, y, static_cast<int>(len)), std::string(c.stored, len));
    });
    Add(t, c.keys);
    t.Check([y, &c] {
      const int len = static_cast<int>(std::strlen(c.shown));
      // The shown text ends in a blank, which proves that the tail of a longer name or of the
      // field is cleared.
      EXPECT_EQ(ScreenText(64, y, len), c.shown);
      EXPECT_EQ(CharAt(78, y), 0xB3);
    });
    t.Key(kEsc);
    RunOptions(t);
    EXPECT_EQ(std::memcmp(&hdr, &expected, sizeof hdr), 0);
  }
}

}  // namespace
