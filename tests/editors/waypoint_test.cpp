// The waypoint editor: its screen, the keys over slots and options, the edits with the copy into
// the hidden slot, the help screen, the group switch, and the bytes of the saved file.
#include "editors/waypoint.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "editors/subeditor_keys.h"
#include "scrn/console.h"

using namespace qavtest;

namespace {

// The index here is the slot number, the same one that indexes wp_x, wp_y, wp_z and wp_on, so the
// order must follow the group's arrays. Slot 14 has no label because the screen does not list it.
const char* const kSlotLabels[14] = {
    "Arrival Point 1", "Arrival Point 2", "Arrival Point 3", "Arrival Point 4",
    "Waypoint 1",      "Waypoint 2",      "Waypoint 3",      "Waypoint 4",
    "Waypoint 5",      "Waypoint 6",      "Waypoint 7",      "Waypoint 8",
    "Rendezvous Point", "Departure Point"};
// Rows 9 and 18 are skipped, which splits the slots into the blocks 0-3, 4-11 and 12-13. Slot 4 is
// therefore on row 10 and slot 12 on row 19.
constexpr int kSlotRow[14] = {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20};
// Options 0 to 2 are the coordinates and 3 is the flag. Each label is padded to exactly 15
// characters, the width that ExpectCurrent reads back.
const char* const kOptionLabels[4] = {
    " X Coordinate  ", " Y Coordinate  ", " Z Coordinate  ", " Active Status "};
// First screen column of the X, Y and Z values.
constexpr int kColumn[3] = {27, 36, 45};

// The text must not be longer than width: the subtraction is unsigned and would wrap to a huge
// count of blanks. "Waypoint 1" at width 17 gets 7 blanks in front.
std::string RightAligned(const std::string& text, size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

// The lambda copies the pointer, not the group, so edits land in the caller's GROUP and can be
// compared after the return. An Esc in the key lists given here closes a field or the group list,
// not the editor itself.
void RunWaypoint(GROUP* g, const std::vector<int>& keys, std::function<void()> check) {
  RunWithKeys([g] { EXPECT_EQ(Waypoint(g), 1); }, keys, std::move(check));
}

// Exactly one slot label and one option label are highlighted.
void ExpectCurrent(int slot, int option) {
  // All slots are checked, not just the current one, so a highlight left behind on the old slot
  // fails too. The colour is read at column 7, which is a padding blank for the shorter labels;
  // the bar has to cover the padding as well.
  for (int s = 0; s < 14; ++s) {
    EXPECT_EQ(ScreenText(7, kSlotRow[s], 17), RightAligned(kSlotLabels[s], 17));
    EXPECT_EQ(AttrAt(7, kSlotRow[s]), s == slot ? ATTR(WHITE, BLUE) : ATTR(WHITE, BLACK))
        << kSlotLabels[s];
  }
  for (int o = 0; o < 4; ++o) {
    EXPECT_EQ(ScreenText(60, 9 + o, 15), kOptionLabels[o]);
    EXPECT_EQ(AttrAt(60, 9 + o), o == option ? ATTR(WHITE, BLUE) : ATTR(WHITE, BLACK))
        << kOptionLabels[o];
  }
}

TEST(Waypoint, NewGroupShowsTheFixedScreenAndFourteenInactiveSlots) {
  MakeMission(1);
  GROUP g = NewGroup();
  RunWaypoint(&g, {}, [] {
    // The pieces add up to the full row: 8 + 21 + 20 + 18 + 13 = 80 columns. The flight's name
    // area thus starts at column 68.
    EXPECT_EQ(ScreenRow(1), std::string("TEST.TIE") + std::string(21, ' ') +
                                "WAYPOINT EDITOR v1.0" + std::string(18, ' ') + "  NEW Flight ");
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(AttrAt(col, 1), ATTR(YELLOW, BLUE)) << col;
      EXPECT_EQ(ScreenText(col, 24, 1), " ");
      EXPECT_EQ(AttrAt(col, 24), ATTR(YELLOW, BLUE)) << col;
    }
    // The shaded background, the two boxes and the texts on blue.
    for (int col : {1, 2, 54, 58, 76, 80}) {
      // These columns lie at the screen's edges and just outside the boxes, which span columns
      // 3-53 and 59-75, so a box drawn one column too wide would overwrite one of them.
      EXPECT_EQ(CharAt(col, 2), 0xB1);
      EXPECT_EQ(AttrAt(col, 23), ATTR(WHITE, BLACK));
      EXPECT_EQ(CharAt(col, 23), 0xB1);
    }
    // Two opposite corners pin down the place and size of each double-line box.
    EXPECT_EQ(CharAt(3, 4), 0xC9);
    EXPECT_EQ(CharAt(53, 21), 0xBC);
    EXPECT_EQ(AttrAt(3, 4), ATTR(LIGHTGREEN, BLACK));
    EXPECT_EQ(CharAt(59, 8), 0xC9);
    EXPECT_EQ(CharAt(75, 15), 0xBC);
    EXPECT_EQ(ScreenText(3, 3, 51), " Waypoint Information    X        Y        Z       ");
    EXPECT_EQ(ScreenText(59, 7, 15), " Options:      ");
    // The literal is split because a hex escape takes every hex digit that follows: the D of
    // DISPLAY, or the C of CHANGE below, would become part of \xB1.
    EXPECT_EQ(ScreenText(58, 4, 15), "F1\xB1" "DISPLAY HELP");
    EXPECT_EQ(ScreenText(58, 5, 20), "F2\xB1" "CHANGE FLIGHT GRP");
    EXPECT_EQ(AttrAt(3, 3), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(59, 7), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(58, 4), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(61, 5), ATTR(YELLOW, BLUE));
    ExpectCurrent(0, 0);
    for (int s = 0; s < 14; ++s)
      for (int c : kColumn) {
        EXPECT_EQ(ScreenText(c, kSlotRow[s], 5), "0000 ");
        EXPECT_EQ(AttrAt(c, kSlotRow[s]), ATTR(DARKGRAY, BLACK));
      }
  });
}

TEST(Waypoint, CoordinatesAsShown) {
  MakeMission(1);
  GROUP g = NewGroup();
  g.wp_x[0] = -5, g.wp_y[0] = 8000, g.wp_z[0] = -8000, g.wp_on[0] = 1;
  // Values beyond the editor's own limit of 8000 are shown as stored, and a flag of 2 counts as
  // active like 1.
  g.wp_x[4] = 12345, g.wp_y[4] = -32768, g.wp_z[4] = 42, g.wp_on[4] = 2;
  g.wp_x[13] = 7, g.wp_on[13] = 0;
  g.wp_x[14] = 999;  // never shown
  RunWaypoint(&g, {}, [] {
    // One read covers all three columns: the values start at 27, 36 and 45, nine apart. The four
    // digits do not count the sign, so -5 shows as -0005.
    EXPECT_EQ(ScreenText(27, 5, 24), "-0005    8000     -8000 ");
    EXPECT_EQ(AttrAt(27, 5), ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(ScreenText(27, 10, 24), "12345    -32768   0042  ");
    EXPECT_EQ(AttrAt(45, 10), ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(ScreenText(27, 20, 5), "0007 ");
    EXPECT_EQ(AttrAt(27, 20), ATTR(DARKGRAY, BLACK));
    // Row 21 is the bottom border of the box and comes right after slot 13 on row 20, so a loop
    // that ran on to slot 14 would draw over it.
    EXPECT_EQ(ScreenText(27, 21, 5), "\xCD\xCD\xCD\xCD\xCD");  // the box, no fifteenth row
  });
}

// Up and Down wrap over the 14 slots, Left and Right over the 4 options. PgDn goes to the first
// slot of the next block, and within the last block back to 12; PgUp goes from 12 or 13 to 4 and
// from 7 to 0, but leaves slot 2 where it is.
TEST(Waypoint, KeysMoveOverSlotsAndOptions) {
  struct Case {
    std::vector<int> keys;
    int slot, option;
  } cases[] = {
      {{}, 0, 0},
      {{kUp}, 13, 0},
      {{kEnd, kDown}, 0, 0},
      {{kDown, kDown}, 2, 0},
      {{kEnd}, 13, 0},
      {{kDown, kHome}, 0, 0},
      {{kDown, kDown, kDown, kDown, kDown, kDown, kPgDn}, 12, 0},  // Waypoint 3 -> Rendezvous
      {{kEnd, kPgUp}, 4, 0},                                       // Departure -> Waypoint 1
      {{kEnd, kUp, kPgUp}, 4, 0},
      {{kDown, kDown, kPgUp}, 2, 0},                               // arrival points stay
      {{kPgDn, kDown, kDown, kDown, kPgUp}, 0, 0},                 // Waypoint 4 -> first
      {{kDown, kPgDn}, 4, 0},
      {{kPgDn, kPgDn}, 12, 0},
      {{kEnd, kPgDn}, 12, 0},
      {{kRight}, 0, 1},
      {{kLeft}, 0, 3},
      {{kRight, kRight, kRight, kRight}, 0, 0},
      {{kLeft, kLeft}, 0, 2},
      {{kDown, kRight, kF2, kEsc}, 1, 1},  // the switch keeps both
      // Keys that change nothing; an extended key never leaves the editor.
      {{'x', kTab, kBackspace, kIns, Ext(keys::kEsc), Ext(1)}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    MakeMission(2);
    GROUP g = NewGroup();
    RunWaypoint(&g, c.keys, [&c] { ExpectCurrent(c.slot, c.option); });
  }
}

// Moves to a slot and option, Enter, then the keys of the edit.
struct Edit {
  const char* what;
  std::vector<int> keys;
  // May be null when the new group needs no preparation.
  std::function<void(GROUP&)> before;
  // Applied to a copy of the prepared group, so it names only what the keys should change. It is
  // called without a check and must be set even when nothing changes.
  std::function<void(GROUP&)> after;
};

// Taking X opens Y and taking Y opens Z, so a case that stops after X or Y ends with Esc to close
// the field that opened next. A case that takes Z needs none.
TEST(Waypoint, EnterEditsCoordinatesInOneGoAndEnterOrSpaceTogglesTheFlag) {
  const Edit cases[] = {
      {"X clamps to 8000", Join({{kDown, kEnter}, Retype("9000"), {kEsc}}), nullptr,
       [](GROUP& g) { g.wp_x[1] = 8000; }},
      {"Y clamps to -8000", Join({{kDown, kRight, kEnter}, Retype("-9000"), {kEsc}}), nullptr,
       [](GROUP& g) { g.wp_y[1] = -8000; }},
      {"Z of the departure point", Join({{kEnd, kLeft, kLeft, kEnter}, Retype("-123")}), nullptr,
       [](GROUP& g) { g.wp_z[13] = -123; }},
      {"Esc keeps a value outside the range", {kDown, kEnter, '5', kEsc},
       [](GROUP& g) { g.wp_x[1] = 12000; }, [](GROUP&) {}},
      {"Enter limits a value outside the range", {kDown, kEnter, kEnter, kEsc},
       [](GROUP& g) { g.wp_x[1] = -12000; }, [](GROUP& g) { g.wp_x[1] = -8000; }},
      {"flag on", {kDown, kLeft, kEnter}, nullptr, [](GROUP& g) { g.wp_on[1] = 1; }},
      {"flag off", {kDown, kLeft, kEnter}, [](GROUP& g) { g.wp_on[1] = 1; },
       [](GROUP& g) { g.wp_on[1] = 0; }},
      {"flag 2 from a file becomes 1", {kDown, kLeft, kEnter}, [](GROUP& g) { g.wp_on[1] = 2; },
       [](GROUP& g) { g.wp_on[1] = 1; }},
      {"an edit of slot 0 is copied into slot 14", Join({{kRight, kEnter}, Retype("100"), {kEsc}}),
       [](GROUP& g) {
         g.wp_x[0] = 1, g.wp_z[0] = 3;
         // The old values of slot 14 all differ from those of slot 0, so a coordinate that was not
         // copied shows up.
         g.wp_x[14] = 7, g.wp_y[14] = 8, g.wp_z[14] = 9, g.wp_on[14] = 5;
       },
       [](GROUP& g) {
         g.wp_y[0] = 100;
         // X and Z are copied along although only Y was edited; the flag 5 of slot 14 stays.
         g.wp_x[14] = 1, g.wp_y[14] = 100, g.wp_z[14] = 3;
       }},
      {"the flag of slot 0 copies the coordinates, not the flag", {kLeft, kEnter},
       [](GROUP& g) {
         g.wp_x[0] = 4;
         // The toggle gives slot 0 the flag 1, so a 0 here reveals a flag copied by mistake.
         g.wp_on[14] = 0;
       },
       [](GROUP& g) {
         g.wp_on[0] = 1;
         g.wp_x[14] = 4;
       }},
      {"an edit of slot 1 leaves slot 14", Join({{kDown, kEnter}, Retype("5"), {kEsc}}),
       [](GROUP& g) { g.wp_x[14] = 7; }, [](GROUP& g) { g.wp_x[1] = 5; }},
      // A point in one go: Enter or Tab takes a coordinate and goes on, up to Z.
      {"X, Y and Z with Enter", {kDown, kEnter, '1', kEnter, '2', kEnter, '3', kEnter}, nullptr,
       [](GROUP& g) { g.wp_x[1] = 1, g.wp_y[1] = 2, g.wp_z[1] = 3; }},
      {"X, Y and Z with Tab", {kDown, kEnter, '1', kTab, '-', '2', kTab, '3', kTab}, nullptr,
       [](GROUP& g) { g.wp_x[1] = 1, g.wp_y[1] = -2, g.wp_z[1] = 3; }},
      {"Esc in Y keeps Y and Z, X stays taken", {kDown, kEnter, '1', kEnter, '9', kEsc},
       [](GROUP& g) { g.wp_y[1] = 50, g.wp_z[1] = 60; }, [](GROUP& g) { g.wp_x[1] = 1; }},
      {"Esc in Z keeps Z", {kDown, kEnter, '1', kTab, '2', kTab, '9', kEsc},
       [](GROUP& g) { g.wp_z[1] = 60; }, [](GROUP& g) { g.wp_x[1] = 1, g.wp_y[1] = 2; }},
      {"from the option on: Y, then Z", {kDown, kRight, kEnter, '2', kEnter, '3', kEnter},
       [](GROUP& g) { g.wp_x[1] = 40; }, [](GROUP& g) { g.wp_y[1] = 2, g.wp_z[1] = 3; }},
      {"each coordinate of slot 0 reaches slot 14", {kEnter, '1', kEnter, '2', kEsc},
       [](GROUP& g) { g.wp_x[14] = 7, g.wp_y[14] = 8, g.wp_z[0] = 3; },
       [](GROUP& g) { g.wp_x[0] = 1, g.wp_x[14] = 1, g.wp_y[14] = 0, g.wp_z[14] = 3; }},
      // Space switches the point on or off, whatever the option.
      {"Space on", {kDown, ' '}, nullptr, [](GROUP& g) { g.wp_on[1] = 1; }},
      {"Space twice, on a coordinate's option", {kDown, kRight, ' ', ' '}, nullptr, [](GROUP&) {}},
      {"Space on a flag 2 from a file", {kEnd, ' '}, [](GROUP& g) { g.wp_on[13] = 2; },
       [](GROUP& g) { g.wp_on[13] = 1; }},
      {"Space on slot 0 copies the coordinates", {' '}, [](GROUP& g) { g.wp_y[0] = 6; },
       [](GROUP& g) { g.wp_on[0] = 1, g.wp_y[14] = 6; }},
  };
  for (const Edit& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(1);
    GROUP g = NewGroup();
    if (c.before) c.before(g);
    // Must come after the preparation and before the keys: it is the state from which the expected
    // changes are counted.
    GROUP expected = g;
    c.after(expected);
    RunWaypoint(&g, c.keys, [&expected] {
      // The rows show the new values, in the colour of their flags.
      for (int s = 0; s < 14; ++s) {
        // Eight bytes are just enough for a sign, five digits, the blank and the NUL.
        char text[8];
        std::snprintf(text, sizeof text, "%.4d ", expected.wp_x[s]);
        EXPECT_EQ(ScreenText(27, kSlotRow[s], static_cast<int>(std::strlen(text))), text);
        // Read in the Y column: the flag colours the whole row, not only the X value compared
        // above.
        EXPECT_EQ(AttrAt(36, kSlotRow[s]),
                  ATTR(expected.wp_on[s] ? LIGHTCYAN : DARKGRAY, BLACK));
        // and in words, beside the label
        EXPECT_EQ(ScreenText(4, kSlotRow[s], 3), expected.wp_on[s] ? "on " : "off");
        EXPECT_EQ(AttrAt(4, kSlotRow[s]), AttrAt(36, kSlotRow[s]));
      }
    });
    // Comparing the whole group also catches a stray write to another slot or to a field that has
    // nothing to do with waypoints.
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
  }
}

TEST(Waypoint, CoordinateFieldOpensOnItsSlotsRow) {
  MakeMission(1);
  GROUP g = NewGroup();
  g.wp_z[12] = 77;
  ScriptedTerminal t;
  // PgDn twice goes from slot 0 over 4 to 12; Left twice wraps from option 0 over 3 to 2.
  t.Keys({kPgDn, kPgDn, kLeft, kLeft, kEnter});  // Rendezvous Point, Z
  t.Check([] {
    // The open field shows the plain number, without the leading zeros of the list, and fills the
    // rest of its five cells with the shade character.
    EXPECT_EQ(ScreenText(45, 19, 5), "77\xB1\xB1\xB1");
    EXPECT_EQ(AttrAt(45, 19), ATTR(BLUE, LIGHTGRAY));  // selected until the first key
    EXPECT_EQ(AttrAt(49, 19), ATTR(WHITE, BLUE));
  });
  // The first Esc leaves the field, the second the editor.
  t.Keys({kEsc, kEsc});
  TerminalScope scope(t);
  Waypoint(&g);
}

using Cells = std::array<uint8_t, sizeof V>;

TEST(Waypoint, HelpScreenThenAnyKeyComesBackToTheSameScreen) {
  MakeMission(1);
  GROUP g = NewGroup();
  // An active slot, and below a moved slot and option, make the screen differ from a freshly
  // opened one, so a return that merely redrew the defaults would fail the comparison.
  g.wp_on[3] = 1;
  Cells shown{};
  ScriptedTerminal t;
  t.Keys({kDown, kDown, kRight});
  t.Check([&shown] { std::memcpy(shown.data(), V, sizeof V); });
  t.Key(kF1);
  t.Check([] {
    EXPECT_EQ(CharAt(6, 2), 0xDA);
    EXPECT_EQ(CharAt(74, 21), 0xD9);
    EXPECT_EQ(AttrAt(6, 2), ATTR(YELLOW, BLUE));
    EXPECT_EQ(CharAt(1, 1), 0xB1);
    // The control codes in these texts are the arrow glyphs of the DOS character set.
    const struct {
      int x, y;
      const char* text;
    } lines[] = {
        {30, 3, "WAYPOINT HELP SCREEN"},
        {8, 4, "\x1E"},
        {11, 5, "Select the Waypoint to edit."},
        {8, 6, "\x1F"},
        {8, 8, "\x11 \x10 Select A new Waypoint Option."},
        {8, 10, "[ENTER] Edits the current Option of the Current Waypoint."},
        {8, 13, "Options:"},
        {11, 15, "X Coordinate: Edit the Waypoint X Coordinate (-8000 to 8000)"},
        {11, 16, "Y Coordinate: Edit the Waypoint Y Coordinate (-8000 to 8000)"},
        {11, 17, "Z Coordinate: Edit the Waypoint Z Coordinate (-8000 to 8000)"},
        {10, 18, "Active Status: Make the Waypoint Active or Inactive."},
        {13, 19, "(** Inactive Waypoints are Dark Grey)"},
    };
    for (const auto& l : lines) {
      EXPECT_EQ(ScreenText(l.x, l.y, static_cast<int>(std::strlen(l.text))), l.text);
      EXPECT_EQ(AttrAt(l.x, l.y), ATTR(YELLOW, BLUE));
    }
  });
  t.Key(kDown);  // any key, an extended one too, only closes the help
  // The bar must not have moved either: a Down passed on to the editor would highlight slot 3 and
  // change these bytes.
  t.Check([&shown] { EXPECT_EQ(std::memcmp(shown.data(), V, sizeof V), 0); });
  t.Key(kEsc);
  TerminalScope scope(t);
  Waypoint(&g);
}

TEST(Waypoint, F2ThenEscKeepsTheGroupAndTheScreen) {
  MakeMission(3);
  gp[0].wp_x[2] = 55;
  // Taken after the change to wp_x, so that the comparison at the end covers only what the editor
  // did.
  const std::string before = GroupBytes();
  Cells shown{};
  ScriptedTerminal t;
  t.Keys({kDown, kLeft});
  t.Check([&shown] { std::memcpy(shown.data(), V, sizeof V); });
  t.Key(kF2);
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  t.Key(kEsc);
  t.Check([&shown] { EXPECT_EQ(std::memcmp(shown.data(), V, sizeof V), 0); });
  t.Key(kEsc);
  TerminalScope scope(t);
  Waypoint(&gp[0]);
  EXPECT_EQ(GroupBytes(), before);
}

TEST(Waypoint, F2WorksOnTheChosenGroupAndTheScreenBehindKeepsItsOwn) {
  MakeMission(3);
  std::memcpy(gp[2].name, "Twelve Chars", sizeof gp[2].name);  // the whole field, no NUL
  gp[2].wp_x[1] = 321;
  ScriptedTerminal t;
  t.Keys({kTab, kTab, kEnter});  // " [1] WAYPOINTS "
  // Down selects slot 1; in the group list two more go from group 0 to group 2.
  t.Keys({kDown, kF2, kDown, kDown, kEnter});
  t.Check([] {
    // Twelve characters and one blank fill columns 68 to 80. A name read past its field would put
    // something else in the place of the blank.
    EXPECT_EQ(ScreenText(68, 1, 13), "Twelve Chars ");
    EXPECT_EQ(ScreenText(27, 6, 5), "0321 ");
    ExpectCurrent(1, 0);
  });
  t.Key(kEnter);
  for (int k : Retype("-1")) t.Key(k);
  // Taking X has opened Y, so the first Esc closes that field and the second leaves the editor for
  // the group screen.
  t.Keys({kEsc, kEsc});
  t.Check([] {
    EXPECT_EQ(ScreenText(33, 1, 13), "Flight Groups");
    // The group screen still stands on the group it was opened with, although the editor in front
    // of it had moved to another.
    EXPECT_EQ(ScreenText(76, 1, 4), "Grp1");
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  GroupView(&gp[0]);
  // The edit must reach the group chosen with F2, and the same slot of the group the editor was
  // opened on must stay untouched.
  EXPECT_EQ(gp[2].wp_x[1], -1);
  EXPECT_EQ(gp[0].wp_x[1], 0);
}

}  // namespace
