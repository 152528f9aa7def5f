// The map of the waypoint editor: the drawing from the records (scale, ranges, marks, colours,
// the path, the other groups, points beyond the range), its keys, and the way in and out of it
// from the editor.
#include "editors/waypoint_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editors/flights_fixture.h"
#include "editors/subeditor_keys.h"
#include "editors/waypoint.h"
#include "scrn/console.h"

using namespace qavtest;

namespace {

// The mark of another group's point. The current group's path is drawn with a plain '.', so a test
// can tell the two apart by character alone.
constexpr uint8_t kDot = 0xFA;  // ·

// Four values make an active point; a fifth value of 0 makes it inactive.
struct Point {
  int slot;
  int16_t x, y, z;
  int16_t on = 1;
};

// The background defaults to BLACK because BLUE belongs to the current point, whose cells have to
// name it.
struct CellIs {
  int col, row;
  uint8_t ch;
  int fg, bg = BLACK;
};

// The colour is not given here: each such text is expected in yellow on blue.
struct TextIs {
  int col, row;
  std::string text;
};

// The slot is used as an index without a check, so it must lie within the record's arrays. All
// four fields are overwritten, which leaves nothing of an earlier point in that slot.
void Put(GROUP& g, const Point& p) {
  g.wp_x[p.slot] = p.x;
  g.wp_y[p.slot] = p.y;
  g.wp_z[p.slot] = p.z;
  g.wp_on[p.slot] = p.on;
}

// EXPECT rather than ASSERT lets one run report each wrong cell, and the printed position tells
// them apart.
void ExpectCells(const std::vector<CellIs>& cells) {
  for (const CellIs& c : cells) {
    EXPECT_EQ(CharAt(c.col, c.row), c.ch) << "(" << c.col << "," << c.row << ")";
    EXPECT_EQ(AttrAt(c.col, c.row), ATTR(c.fg, c.bg)) << "(" << c.col << "," << c.row << ")";
  }
}

// The bottom line, padded to the whole row.
std::string Row(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// A blank cell of the plot.
CellIs Blank(int col, int row) { return {col, row, ' ', WHITE}; }

// One small mission: the points of group 1 (every other slot at 0, 0, 0 and inactive), the
// current point and the plane; the texts and cells expected. The plot's centre cell is (43, 12);
// a column spans the scale's units, a row twice as many.
struct DrawCase {
  // Names the case in a failure through SCOPED_TRACE, so it says what rule the case pins down.
  const char* what;
  // Unlisted slots still count: they sit inactive at the origin, so they widen the range, share
  // cells and show in the POINTS HERE number. One listed point at the origin gives 14 there, two
  // points elsewhere leave 12.
  std::vector<Point> points;
  // Slots 0 to 3 are the arrival points, waypoint 1 starts at slot 4, and slot 13 is the departure
  // point.
  int slot, axes;
  std::vector<TextIs> texts;
  std::vector<CellIs> cells;
};

// The plot is columns 8 to 78 and rows 4 to 21, so from the centre cell there are 35 columns to
// each side, 8 rows up and 9 down. At 10 units a column the edges are therefore -350 and 350
// across, 160 at the top and -180 at the bottom; the bottom label is not the mirror of the top
// one.
TEST(WaypointMap, DrawsTheGroupsPointsToScale) {
  // The plot centres on the middle of the points' range, and cells round to the nearest. With x at
  // 0, 600 and 605 the centre is 302, so the edges read -48 and 652, and both 600 (29.8 columns)
  // and 605 (30.3) land 30 columns right, in column 73. Values past 8000 count as 8000 for this:
  // with 9000 and 0 the centre is 4000. At 200 a column 9000 would fit in column 68, yet it is
  // expected on the edge, column 78, with its arrow over the frame.
  const DrawCase cases[] = {
      {"one point at the origin: the smallest scale, every point in the centre cell",
       {{0, 0, 0, 0}}, 0, AXES_XY,
       {{2, 2, " X/Y  1 COLUMN = 10  1 ROW = 20 "},
        {8, 23, "-350"}, {43, 23, "X"}, {76, 23, "350"},
        {4, 4, "160"}, {6, 12, "Y"}, {3, 21, "-180"},
        {1, 24, Row(" Arrival Point 1   X 0000   Y 0000   Z 0000    14 POINTS HERE")}},
       {{43, 12, 'a', LIGHTCYAN, BLUE}, Blank(42, 12), Blank(44, 12)}},
      {"the current point shows above the others in its cell",
       {{0, 0, 0, 0}}, 13, AXES_XY,
       {{1, 24, Row(" Departure Point   X 0000   Y 0000   Z 0000    14 POINTS HERE")}},
       {{43, 12, 'D', DARKGRAY, BLUE}}},
      {"points on each axis: the scale that holds the farthest",
       {{4, 700, 0, 0}, {5, 0, 320, 0}, {6, -700, 0, 0}, {7, 0, -320, 0}}, 4, AXES_XY,
       {{2, 2, " X/Y  1 COLUMN = 20  1 ROW = 40 "},
        {8, 23, "-700"}, {76, 23, "700"}, {4, 4, "320"}, {3, 21, "-360"},
        {1, 24, Row(" Waypoint 1        X 0700   Y 0000   Z 0000")}},
       {{78, 12, '1', LIGHTCYAN, BLUE}, {43, 4, '2', LIGHTCYAN}, {8, 12, '3', LIGHTCYAN},
        {43, 20, '4', LIGHTCYAN}, {43, 12, 'a', DARKGRAY}}},
      {"the path joins the active waypoints in order and skips the inactive ones",
       {{4, -700, 0, 0}, {5, 0, 320, 0, 0}, {6, 700, 0, 0}, {7, 0, -320, 0, 0}}, 0, AXES_XY,
       {{1, 24, Row(" Arrival Point 1   X 0000   Y 0000   Z 0000    10 POINTS HERE")}},
       {{8, 12, '1', LIGHTCYAN}, {78, 12, '3', LIGHTCYAN}, {43, 4, '2', DARKGRAY},
        {43, 20, '4', DARKGRAY}, {43, 12, 'a', DARKGRAY, BLUE},
        {9, 12, '.', CYAN}, {42, 12, '.', CYAN}, {44, 12, '.', CYAN}, {77, 12, '.', CYAN},
        Blank(26, 8), Blank(60, 16)}},
      {"the corners of the range: the widest scale",
       {{0, -8000, 8000, 0}, {1, 8000, 8000, 0}, {2, -8000, -8000, 0}, {3, 8000, -8000, 0}},
       1, AXES_XY,
       {{2, 2, " X/Y  1 COLUMN = 500  1 ROW = 1000 "},
        {8, 23, "-17500"}, {74, 23, "17500"}, {3, 4, "8000"}, {2, 21, "-9000"},
        {1, 24, Row(" Arrival Point 2   X 8000   Y 8000   Z 0000")}},
       {{27, 4, 'a', LIGHTCYAN}, {59, 4, 'b', LIGHTCYAN, BLUE}, {27, 20, 'c', LIGHTCYAN},
        {59, 20, 'd', LIGHTCYAN}, {43, 12, '1', DARKGRAY}}},
      {"two points in one cell: the first shows, the path between them draws nothing",
       {{4, 600, 0, 0}, {5, 605, 0, 0}}, 0, AXES_XY,
       {{2, 2, " X/Y  1 COLUMN = 10  1 ROW = 20 "}, {8, 23, "-48"}, {76, 23, "652"},
        {1, 24, Row(" Arrival Point 1   X 0000   Y 0000   Z 0000    12 POINTS HERE")}},
       {{73, 12, '1', LIGHTCYAN}, {13, 12, 'a', DARKGRAY, BLUE}, Blank(72, 12),
        Blank(74, 12)}},
      {"two points in one cell, the second current",
       {{4, 600, 0, 0}, {5, 605, 0, 0}}, 5, AXES_XY,
       {{1, 24, Row(" Waypoint 2        X 0605   Y 0000   Z 0000    2 POINTS HERE")}},
       {{73, 12, '2', LIGHTCYAN, BLUE}, {13, 12, 'a', DARKGRAY}}},
      {"in a shared cell an active point shows above the inactive ones before it",
       {{4, 600, 0, 0}, {5, 0, 0, 0}}, 4, AXES_XY,
       {{8, 23, "-50"}, {76, 23, "650"},
        {1, 24, Row(" Waypoint 1        X 0600   Y 0000   Z 0000")}},
       {{13, 12, '2', LIGHTCYAN}, {73, 12, '1', LIGHTCYAN, BLUE}, {14, 12, '.', CYAN},
        {72, 12, '.', CYAN}}},
      {"a point past the range sits on the edge with an arrow; one at 8000 does not",
       {{4, 9000, 0, 0}, {5, 8000, 0, 0}}, 4, AXES_XY,
       {{2, 2, " X/Y  1 COLUMN = 200  1 ROW = 400 "},
        {8, 23, "-3000"}, {74, 23, "11000"}, {3, 4, "3200"}, {2, 21, "-3600"},
        {1, 24, Row(" Waypoint 1        X 9000   Y 0000   Z 0000    BEYOND THE MAP")}},
       {{78, 12, '1', LIGHTCYAN, BLUE}, {79, 12, 0x10, LIGHTCYAN}, {63, 12, '2', LIGHTCYAN},
        {70, 12, '.', CYAN}, {23, 12, 'a', DARKGRAY}, {7, 12, 0xBA, LIGHTGREEN}}},
      {"an inactive point below the range: the bottom edge, a grey arrow",
       {{5, 0, -12000, 0, 0}}, 0, AXES_XY,
       {{2, 2, " X/Y  1 COLUMN = 500  1 ROW = 1000 "}, {3, 4, "4000"}, {1, 21, "-13000"},
        {1, 24, Row(" Arrival Point 1   X 0000   Y 0000   Z 0000    13 POINTS HERE")}},
       {{43, 21, '2', DARKGRAY}, {43, 22, 0x1F, DARKGRAY}, {43, 8, 'a', DARKGRAY, BLUE}}},
      {"a point left of and above the range: the corner, an arrow on each side",
       {{6, -9000, 0, 9000}}, 6, AXES_XZ,
       {{2, 2, " X/Z  1 COLUMN = 500  1 ROW = 1000 "},
        {8, 23, "-21500"}, {74, 23, "13500"}, {2, 4, "12000"}, {2, 21, "-5000"},
        {1, 24, Row(" Waypoint 3        X -9000  Y 0000   Z 9000    BEYOND THE MAP")}},
       {{8, 4, '3', LIGHTCYAN, BLUE}, {7, 4, 0x11, LIGHTCYAN}, {8, 3, 0x1E, LIGHTCYAN},
        {51, 16, 'a', DARKGRAY}}},
      {"X/Y", {{4, 700, 320, -320}, {5, -700, -320, 320, 0}}, 4, AXES_XY,
       {{2, 2, " X/Y  1 COLUMN = 20  1 ROW = 40 "}, {43, 23, "X"}, {6, 12, "Y"},
        {8, 23, "-700"}},
       {{78, 4, '1', LIGHTCYAN, BLUE}, {8, 20, '2', DARKGRAY}}},
      {"X/Z", {{4, 700, 320, -320}, {5, -700, -320, 320, 0}}, 4, AXES_XZ,
       {{2, 2, " X/Z  1 COLUMN = 20  1 ROW = 40 "}, {43, 23, "X"}, {6, 12, "Z"},
        {8, 23, "-700"}},
       {{78, 20, '1', LIGHTCYAN, BLUE}, {8, 4, '2', DARKGRAY}}},
      {"Z/Y", {{4, 700, 320, -320}, {5, -700, -320, 320, 0}}, 4, AXES_ZY,
       {{2, 2, " Z/Y  1 COLUMN = 20  1 ROW = 40 "}, {43, 23, "Z"}, {6, 12, "Y"},
        {8, 23, "-700"}},
       {{27, 4, '1', LIGHTCYAN, BLUE}, {59, 20, '2', DARKGRAY}}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh mission for each case, since a point left over from the case before would change the
    // range and so the scale.
    MakeMission(1);
    for (const Point& p : c.points) Put(gp[0], p);
    WaypointMapDraw(gp[0], c.slot, c.axes);
    for (const TextIs& t : c.texts) {
      // The length comes from the expected text, so the padded bottom lines also prove that
      // nothing follows the last word.
      EXPECT_EQ(ScreenText(t.col, t.row, static_cast<int>(t.text.size())), t.text)
          << "(" << t.col << "," << t.row << ")";
      // Only the first cell's colour is checked.
      EXPECT_EQ(AttrAt(t.col, t.row), ATTR(YELLOW, BLUE)) << "(" << t.col << "," << t.row << ")";
    }
    ExpectCells(c.cells);
  }
}

TEST(WaypointMap, TheScreenAroundThePlot) {
  MakeMission(1);
  // Filled before the drawing, so that any write to row 25 shows up as a missing Z.
  for (int col = 1; col <= 80; ++col) *cell(col, 25) = 'Z';
  WaypointMapDraw(gp[0], 0, AXES_XY);
  EXPECT_EQ(ScreenRow(1), "TEST.TIE" + std::string(21, ' ') + "WAYPOINT MAP" +
                              std::string(26, ' ') + "        Grp1 ");
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(AttrAt(col, 1), ATTR(YELLOW, BLUE)) << col;
    EXPECT_EQ(AttrAt(col, 24), ATTR(YELLOW, BLUE)) << col;
    EXPECT_EQ(CharAt(col, 25), 'Z') << "row 25 is left as it is";
  }
  // The literals are split because a hex escape takes every hex digit after it: without the break,
  // the F2 after \xB1 would be read as part of the number.
  EXPECT_EQ(ScreenText(40, 2, 40),
            "TAB AXES\xB1\xB1" "F2 GROUP\xB1\xB1" "ENTER EDIT\xB1\xB1" "ESC BACK");
  EXPECT_EQ(AttrAt(40, 2), ATTR(YELLOW, BLUE));
  EXPECT_EQ(AttrAt(79, 2), ATTR(YELLOW, BLUE));
  // The 8 characters of the first hint fill columns 40 to 47, so column 48 is the first shaded
  // gap, which keeps the background's colours instead of the hint's.
  EXPECT_EQ(AttrAt(48, 2), ATTR(WHITE, BLACK));
  // The frame lies one cell outside the plot on each side, which is why an arrow for a point
  // beyond the range can replace a frame cell without hiding a point.
  EXPECT_TRUE(FrameAt({7, 3, 79, 22}, DOUBLE_LINE));
  EXPECT_EQ(AttrAt(7, 3), ATTR(LIGHTGREEN, BLACK));
  // The shaded background around the frame and its labels.
  ExpectCells({{1, 3, 0xB1, WHITE}, {80, 12, 0xB1, WHITE}, {7, 23, 0xB1, WHITE},
               {1, 12, 0xB1, WHITE}, {42, 23, 0xB1, WHITE}, Blank(8, 4), Blank(78, 21)});
}

// Draws twice from the same records with the screen and console spoiled in between; equal pictures
// mean that the drawing relies on nothing left behind.
TEST(WaypointMap, DrawsFromTheRecordsAloneAndChangesNone) {
  MakeMission(3);
  gp[0].wp_x[3] = 1234, gp[0].wp_on[3] = 1;
  gp[1].wp_y[5] = -300, gp[1].wp_on[5] = 1;
  // Taken after the points are set and compared at the end, so a drawing that wrote to a record
  // would be caught.
  const std::string records = GroupBytes();
  WaypointMapDraw(gp[0], 3, AXES_ZY);
  // 24 rows of 80 cells at two bytes each, character and attribute. Row 25 is left out because the
  // map does not draw it, and it will hold the filler at the second comparison.
  std::vector<uint8_t> first(V, V + 24 * 160);
  // Another screen and another console state before the second drawing.
  std::memset(V, 0x5A, sizeof V);
  // A small window and odd colours: a drawing that took its positions or colours from the current
  // console state would come out different.
  window(10, 10, 20, 20);
  textattr(ATTR(RED, GREEN));
  WaypointMapDraw(gp[0], 3, AXES_ZY);
  EXPECT_EQ(std::memcmp(first.data(), V, first.size()), 0);
  EXPECT_EQ(GroupBytes(), records);
}

TEST(WaypointMap, OtherGroupsShowTheirActivePointsInTheChoosersColours) {
  MakeMission(4);
  GROUP& current = gp[1];
  current.iff = 3;  // LIGHTCYAN, the colour of the line above group 3's
  gp[0].iff = 5;    // no colour of its own, first in the list: WHITE
  // No colour of its own either, but not first in the list, so it takes that of the line above.
  // That line is the current group's, which lends its colour although its own points are not drawn
  // as dots.
  gp[2].iff = 200;
  gp[3].iff = 2;    // LIGHTBLUE
  // At 10 units a column and 20 a row, 100 is 10 columns or 5 rows from the centre: this dot is
  // expected at column 53, group 4's at row 7.
  Put(gp[0], {0, 100, 0, 0});
  Put(gp[2], {3, -100, 0, 0});
  Put(gp[3], {13, 0, 100, 0});
  Put(gp[3], {12, 0, -100, 0, 0});  // inactive: not shown
  // The other groups do not widen the scale; if they did, this point would shrink the plot and
  // move every expected cell.
  Put(gp[3], {4, 5000, 0, 0});      // off the plot
  Put(gp[3], {5, 0, 0, 0});         // under the current point: counted
  gp[3].wp_x[14] = 200, gp[3].wp_on[14] = 1;  // the hidden slot is not a point
  Put(current, {6, 0, 0, 0, 0});
  WaypointMapDraw(current, 0, AXES_XY);
  // The two blanks are where the points that must not show would be: the inactive one at y -100 in
  // row 17, the hidden slot's x 200 in column 63.
  ExpectCells({{53, 12, kDot, WHITE}, {33, 12, kDot, LIGHTCYAN}, {43, 7, kDot, LIGHTBLUE},
               {43, 12, 'a', DARKGRAY, BLUE}, Blank(43, 17), Blank(63, 12)});
  // The 14 points of the current group, all at the origin, and group 4's one beneath them.
  EXPECT_EQ(ScreenRow(24), Row(" Arrival Point 1   X 0000   Y 0000   Z 0000    15 POINTS HERE"));
  // Searches the whole plot for stray dots, which the list of expected cells alone would miss.
  for (int row = 4; row <= 21; ++row)
    for (int col = 8; col <= 78; ++col)
      if (CharAt(col, row) == kDot) {
        EXPECT_TRUE((col == 53 || col == 33 || col == 43) && row != 17) << col << "," << row;
      }

  // A group being added is not in the array yet: every group of it is another group.
  GROUP fresh = NewGroup();
  // Group 3 still has no colour of its own, so its dot must turn LIGHTGREEN along with this one.
  gp[1].iff = 0;
  // The same cell as group 1's point. The later group shows there: LIGHTGREEN is expected, not
  // WHITE.
  Put(gp[1], {2, 100, 0, 0});
  WaypointMapDraw(fresh, 0, AXES_XY);
  ExpectCells({{53, 12, kDot, LIGHTGREEN}, {33, 12, kDot, LIGHTGREEN}, {43, 7, kDot, LIGHTBLUE},
               {43, 12, 'a', DARKGRAY, BLUE}});
}

// Keys in the map: the point and plane shown, and what the map returns.
TEST(WaypointMap, KeysMoveThePointSwitchPlanesAndGroups) {
  // Each case starts on slot 6 of group 1 in the X/Y plane. Enter returns the group and slot
  // shown; Esc returns the ones the map was opened with, whatever was moved or chosen since.
  struct Case {
    std::vector<int> keys;
    const char* plane;
    const char* label;  // of the current point
    int last_key;       // Enter or Esc
    // Indexes of the expected result. Home then Up gives 13, as the points wrap from the first to
    // the departure point and never reach the hidden slot 14.
    int group, slot;    // returned
  } cases[] = {
      {{}, "X/Y", "Waypoint 3", kEsc, 0, 6},
      {{}, "X/Y", "Waypoint 3", kEnter, 0, 6},
      {{kDown}, "X/Y", "Waypoint 4", kEnter, 0, 7},
      {{kRight, kRight}, "X/Y", "Waypoint 5", kEnter, 0, 8},
      {{kUp, kLeft}, "X/Y", "Waypoint 1", kEnter, 0, 4},
      {{kDown}, "X/Y", "Waypoint 4", kEsc, 0, 6},
      {{kHome}, "X/Y", "Arrival Point 1", kEnter, 0, 0},
      {{kHome, kUp}, "X/Y", "Departure Point", kEnter, 0, 13},
      {{kEnd}, "X/Y", "Departure Point", kEnter, 0, 13},
      {{kEnd, kDown}, "X/Y", "Arrival Point 1", kEnter, 0, 0},
      {{kTab}, "X/Z", "Waypoint 3", kEnter, 0, 6},
      {{kTab, kTab}, "Z/Y", "Waypoint 3", kEnter, 0, 6},
      {{kTab, kTab, kTab}, "X/Y", "Waypoint 3", kEnter, 0, 6},
      {{kF2, kDown, kDown, kEnter}, "X/Y", "Waypoint 3", kEnter, 2, 6},
      {{kF2, kDown, kDown, kEnter, kDown}, "X/Y", "Waypoint 4", kEsc, 0, 6},
      {{kF2, kDown, kEsc}, "X/Y", "Waypoint 3", kEnter, 0, 6},
      // Keys that do nothing; an extended key never leaves.
      {{'x', kBackspace, kF1, kF3, kPgUp, kPgDn, kIns, Ext(keys::kEsc), Ext(keys::kEnter)},
       "X/Y", "Waypoint 3", kEnter, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    MakeMission(3);
    // Makes group 3 differ from the others; set before the snapshot, so that the final comparison
    // includes it.
    gp[2].wp_x[6] = 77;
    const std::string records = GroupBytes();
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    t.Check([&c] {
      EXPECT_EQ(ScreenText(3, 2, 3), c.plane);
      // Padded to 16 characters, so that a longer label with the same beginning does not pass.
      EXPECT_EQ(ScreenText(2, 24, 16), (c.label + std::string(16, ' ')).substr(0, 16));
    });
    t.Key(c.last_key);
    TerminalScope scope(t);
    // The whole script has to be queued before this call, which returns only once Enter or Esc is
    // read.
    const MapPoint shown = WaypointMap(&gp[0], 6);
    // Compares addresses: the result must point into the mission's own array, not at a copy of a
    // group.
    EXPECT_EQ(shown.group, &gp[c.group]);
    EXPECT_EQ(shown.slot, c.slot);
    // Nothing left over means that none of the keys meant to do nothing closed the map early.
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(GroupBytes(), records);
  }
}

TEST(WaypointMap, TheEditorSaysF3AndItsHelpHasALineForIt) {
  MakeMission(1);
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(58, 6, 11), "F3\xB1" "MAP VIEW");
    EXPECT_EQ(AttrAt(58, 6), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(61, 6), ATTR(YELLOW, BLUE));
    // Column 60 is the shaded cell between the key's name and its text, so it has the background's
    // colours while both neighbours are yellow on blue.
    EXPECT_EQ(AttrAt(60, 6), ATTR(WHITE, BLACK));
    EXPECT_EQ(CharAt(69, 6), 0xB1);
  });
  t.Key(kF1);
  t.Check([] {
    const std::string line = "[F3] Shows the Waypoints of the Flight Group on a Map.";
    EXPECT_EQ(ScreenText(8, 11, static_cast<int>(line.size())), line);
    EXPECT_EQ(AttrAt(8, 11), ATTR(YELLOW, BLUE));
  });
  // The first Esc closes the help, the second leaves the editor; without the second the call below
  // would not return.
  t.Keys({kEsc, kEsc});
  TerminalScope scope(t);
  Waypoint(&gp[0]);
}

TEST(WaypointMap, FromTheEditorEnterTakesTheMapsPointEscTheEditorsScreen) {
  MakeMission(3);
  // Lives in the test's frame and is captured by reference, which works because the checks run
  // inside the Waypoint call below.
  std::vector<uint8_t> before(sizeof V);
  ScriptedTerminal t;
  // Down twice reaches Arrival Point 3 and Right the Y column. The map must open on that point,
  // and the column must still be Y when the editor is back.
  t.Keys({kDown, kDown, kRight});
  t.Check([&before] { std::memcpy(before.data(), V, sizeof V); });
  t.Key(kF3);
  t.Check([] {
    EXPECT_EQ(ScreenText(30, 1, 12), "WAYPOINT MAP");
    EXPECT_EQ(ScreenText(2, 24, 15), "Arrival Point 3");
  });
  // The move to the next point is dropped by Esc, so the whole screen, row 25 included, must match
  // the one saved before F3.
  t.Keys({kDown, kEsc});
  t.Check([&before] { EXPECT_EQ(std::memcmp(before.data(), V, sizeof V), 0); });
  // Down moves to Arrival Point 4, F2 with Down and Enter picks group 2, and the last Enter takes
  // both back to the editor.
  t.Keys({kF3, kDown, kF2, kDown, kEnter, kEnter});
  t.Check([] {
    EXPECT_EQ(ScreenText(68, 1, 12), "        Grp2");
    EXPECT_EQ(AttrAt(7, 8), ATTR(WHITE, BLUE));  // Arrival Point 4
    // The line of Arrival Point 3 has to lose its highlight when the line below gains it.
    EXPECT_EQ(AttrAt(7, 7), ATTR(WHITE, BLACK));
    EXPECT_EQ(AttrAt(60, 10), ATTR(WHITE, BLUE));  // the option is the editor's
  });
  t.Key(kEnter);  // Y of Arrival Point 4, on group 2, then Esc in Z
  for (int k : Retype("-5")) t.Key(k);
  t.Keys({kEsc, kEsc});
  TerminalScope scope(t);
  Waypoint(&gp[0]);
  // The value typed after the map lands in group 2, although the editor was opened on group 1:
  // slot 3 is Arrival Point 4.
  EXPECT_EQ(gp[1].wp_y[3], -5);
  // The same field of the group the editor was opened on must stay untouched.
  EXPECT_EQ(gp[0].wp_y[3], 0);
}

}  // namespace
