// The map of the waypoint editor. WaypointMapDraw turns the records into the screen, with no
// other input; WaypointMap reads the keys and draws again after each one.
#include "editors/waypoint_map.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "editors/chooser.h"
#include "editors/undo_keys.h"
#include "editors/waypoint_parts.h"
#include "mission/iffcolour.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/dialog.h"
#include "scrn/twclass.h"
#include "state/history.h"

namespace {

// The frame, and inside it the plot: 71 columns by 18 rows of cells.
constexpr Rect kFrame = {7, 3, 79, 22};
constexpr Rect kPlot = {kFrame.x1 + 1, kFrame.y1 + 1, kFrame.x2 - 1, kFrame.y2 - 1};
constexpr int kPlotCols = kPlot.x2 - kPlot.x1 + 1;
constexpr int kPlotRows = kPlot.y2 - kPlot.y1 + 1;

// A cell is about twice as tall as it is wide, so a row spans twice the units of a column.
constexpr int kRowUnits = 2;
// Units per column to choose from: the smallest that holds all of the group's points. The
// first is the scale of a group whose points all coincide; the last holds the whole range.
constexpr int kScales[] = {10, 20, 50, 100, 200, 500};
constexpr int kWidestScale = kScales[std::size(kScales) - 1];
// Each half of the plot, from its centre cell, holds half of the whole range.
static_assert((kPlotCols - 1) / 2 * kWidestScale >= kCoordinateMax);
static_assert((kPlotRows - 1) / 2 * kRowUnits * kWidestScale >= kCoordinateMax);
static_assert(kCoordinateMin == -kCoordinateMax);

enum Axis { AXIS_X, AXIS_Y, AXIS_Z };
const char* const kAxisNames[] = {"X", "Y", "Z"};
struct Plane {
  Axis across, up;
  const char* name;
};
constexpr Plane kPlanes[kMapAxes] = {
    {AXIS_X, AXIS_Y, "X/Y"}, {AXIS_X, AXIS_Z, "X/Z"}, {AXIS_Z, AXIS_Y, "Z/Y"}};

// The marks: the group's points by slot, the other groups' points, the path.
constexpr const char* kSlotMarks = kPointMarks;
constexpr uint8_t kOtherMark = 0xFA;  // ·
constexpr uint8_t kPathMark = '.';
constexpr int kPathColour = CYAN;
constexpr int kHighlight = BLUE;  // the background of the current point
// The waypoints proper, which the path joins in order.
constexpr int kFirstWaypoint = 4, kLastWaypoint = 11;

// The screen's texts, YELLOW on BLUE over the shaded background.
constexpr char kTitle[] = "WAYPOINT MAP";
constexpr Pos kScaleAt = {2, 2};
constexpr TextLine kKeys[] = {
    {.x = 40, .y = 2, .text = "TAB AXES"},
    {.x = 50, .y = 2, .text = "F2 GROUP"},
    {.x = 60, .y = 2, .text = "ENTER EDIT"},
    {.x = 72, .y = 2, .text = "ESC BACK"},
};
constexpr int kAcrossLabelRow = kFrame.y2 + 1;  // the range across, under the frame
constexpr int kUpLabelEnd = kFrame.x1 - 1;      // the range upwards, ending left of the frame
constexpr int kInfoRow = kScreenRows - 1;       // the current point

// How one axis of the plane maps onto cells: the value at cell 0, the units from one cell to
// the next (negative upwards: row 0 is the top) and the number of cells.
struct AxisScale {
  int first, step, cells;
};

// Where a point of the group sits: its cell, and -1 or 1 on an axis where its value lies below
// or above the range the editor accepts, which puts it on the map's edge.
struct Placed {
  int col, row;
  int beyond_across, beyond_up;
};

struct Map {
  Plane plane;
  int units;  // per column
  AxisScale across, up;
};

int Coordinate(const GROUP& g, Axis axis, int slot) {
  switch (axis) {
    case AXIS_X: return g.wp_x[slot];
    case AXIS_Y: return g.wp_y[slot];
    default: return g.wp_z[slot];
  }
}

int Clamped(int value) { return std::clamp(value, kCoordinateMin, kCoordinateMax); }

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The cell nearest to value, which may lie outside the plot.
int CellIndex(const AxisScale& a, int value) {
  const int unit = std::abs(a.step);
  const int distance = a.step > 0 ? value - a.first : a.first - value;
  return FloorDiv(2 * distance + unit, 2 * unit);
}

int Middle(int lo, int hi) { return FloorDiv(lo + hi, 2); }
int CentreCell(int cells) { return (cells - 1) / 2; }
// The cells on the side of the larger values: right of the centre, or above it.
int CellsTowardsHigh(int cells, bool upwards) {
  return upwards ? CentreCell(cells) : cells - 1 - CentreCell(cells);
}

// Whether lo..hi fits an axis of cells with unit values each, centred as below.
bool Fits(int lo, int hi, int unit, int cells, bool upwards) {
  const int mid = Middle(lo, hi);
  const int high = CellsTowardsHigh(cells, upwards);
  return hi - mid <= high * unit && mid - lo <= (cells - 1 - high) * unit;
}

// An axis with unit values per cell whose centre cell (the middle one, or the one above the
// middle) holds the middle of lo..hi, so that points that coincide show in the plot's centre.
AxisScale CentredAxis(int lo, int hi, int unit, int cells, bool upwards) {
  const int mid = Middle(lo, hi), centre = CentreCell(cells);
  return upwards ? AxisScale{mid + centre * unit, -unit, cells}
                 : AxisScale{mid - centre * unit, unit, cells};
}

int LastValue(const AxisScale& a) { return a.first + (a.cells - 1) * a.step; }

// The scale and the axes that hold every shown point of g, clamped to the accepted range.
Map MapOf(const GROUP& g, const Plane& plane) {
  int lo[2] = {kCoordinateMax, kCoordinateMax}, hi[2] = {kCoordinateMin, kCoordinateMin};
  for (int s = 0; s < kShownSlots; ++s) {
    const int v[2] = {Clamped(Coordinate(g, plane.across, s)), Clamped(Coordinate(g, plane.up, s))};
    for (int i = 0; i < 2; ++i) {
      lo[i] = std::min(lo[i], v[i]);
      hi[i] = std::max(hi[i], v[i]);
    }
  }
  int units = kWidestScale;
  for (int s : kScales)
    if (Fits(lo[0], hi[0], s, kPlotCols, false) &&
        Fits(lo[1], hi[1], s * kRowUnits, kPlotRows, true)) {
      units = s;
      break;
    }
  return {plane, units, CentredAxis(lo[0], hi[0], units, kPlotCols, false),
          CentredAxis(lo[1], hi[1], units * kRowUnits, kPlotRows, true)};
}

// One axis of a point of the group: its cell, or the edge when its value is out of range.
int PlaceOnAxis(const AxisScale& a, int value, int* beyond) {
  *beyond = value > kCoordinateMax ? 1 : value < kCoordinateMin ? -1 : 0;
  const bool to_last = (*beyond > 0) == (a.step > 0);
  if (*beyond) return to_last ? a.cells - 1 : 0;
  return std::clamp(CellIndex(a, value), 0, a.cells - 1);
}

Placed Place(const Map& m, const GROUP& g, int slot) {
  Placed p{};
  p.col = PlaceOnAxis(m.across, Coordinate(g, m.plane.across, slot), &p.beyond_across);
  p.row = PlaceOnAxis(m.up, Coordinate(g, m.plane.up, slot), &p.beyond_up);
  return p;
}

void Put(int col, int row, uint8_t ch, int attr) {
  uint8_t* c = cell(col, row);
  c[0] = ch;
  c[1] = static_cast<uint8_t>(attr);
}
void PutInPlot(int col, int row, uint8_t ch, int attr) {
  Put(kPlot.x1 + col, kPlot.y1 + row, ch, attr);
}

void Text(int x, int y, const char* text) {
  gotoxy(x, y);
  cputs(text);
}

// A line of dots between two cells, the cells themselves left alone.
void DrawPathStep(int c0, int r0, int c1, int r1) {
  const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
  const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
  int err = dc + dr;
  while (c0 != c1 || r0 != r1) {
    const int e2 = 2 * err;
    if (e2 >= dr) err += dr, c0 += sc;
    if (e2 <= dc) err += dc, r0 += sr;
    if (c0 != c1 || r0 != r1) PutInPlot(c0, r0, kPathMark, ATTR(kPathColour, BLACK));
  }
}

bool IsOther(const GROUP& g, int index) { return &gp[index] != &g; }

// Calls visit(col, row, colour) for each active point of the other groups that lies on the plot.
template <typename Visit>
void ForOtherPoints(const Map& m, const GROUP& g, Visit visit) {
  if (!gp) return;
  for (int i = 0; i < tie.groups; ++i) {
    if (!IsOther(g, i)) continue;
    const int colour = GroupColourNumber(i);
    for (int s = 0; s < kShownSlots; ++s) {
      if (!gp[i].wp_on[s]) continue;
      const int col = CellIndex(m.across, Coordinate(gp[i], m.plane.across, s));
      const int row = CellIndex(m.up, Coordinate(gp[i], m.plane.up, s));
      if (col >= 0 && col < kPlotCols && row >= 0 && row < kPlotRows) visit(col, row, colour);
    }
  }
}

void DrawFrameAndLabels(const Map& m) {
  fill(kPlot.x1, kPlot.y1, kPlot.x2, kPlot.y2, ' ', WHITE);
  frame(kFrame.x1, kFrame.y1, kFrame.x2, kFrame.y2, DOUBLE_LINE, LIGHTGREEN);
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(kScaleAt.x, kScaleAt.y);
  cprintf(" %s  1 COLUMN = %d  1 ROW = %d ", m.plane.name, m.units, m.units * kRowUnits);
  for (const TextLine& k : kKeys) Text(k.x, k.y, k.text);
  char text[16];
  // Across: the first and last values under the ends of the plot, the axis under its middle.
  std::snprintf(text, sizeof text, "%d", m.across.first);
  Text(kPlot.x1, kAcrossLabelRow, text);
  std::snprintf(text, sizeof text, "%d", LastValue(m.across));
  Text(kPlot.x2 + 1 - static_cast<int>(std::strlen(text)), kAcrossLabelRow, text);
  Text(kPlot.x1 + CentreCell(kPlotCols), kAcrossLabelRow, kAxisNames[m.plane.across]);
  // Upwards: the top and bottom values and the axis, left of the frame.
  const int rows[] = {kPlot.y1, kPlot.y2};
  const int values[] = {m.up.first, LastValue(m.up)};
  for (int i = 0; i < 2; ++i) {
    std::snprintf(text, sizeof text, "%d", values[i]);
    Text(kUpLabelEnd + 1 - static_cast<int>(std::strlen(text)), rows[i], text);
  }
  Text(kUpLabelEnd, kPlot.y1 + CentreCell(kPlotRows), kAxisNames[m.plane.up]);
}

// The arrows on the frame beside a point that lies beyond the range.
void DrawBeyond(const Placed& p, int colour) {
  const int attr = ATTR(colour, BLACK);
  if (p.beyond_across)
    Put(p.beyond_across > 0 ? kFrame.x2 : kFrame.x1, kPlot.y1 + p.row,
        p.beyond_across > 0 ? kArrowRight : kArrowLeft, attr);
  if (p.beyond_up)
    Put(kPlot.x1 + p.col, p.beyond_up > 0 ? kFrame.y1 : kFrame.y2,
        p.beyond_up > 0 ? kArrowUp : kArrowDown, attr);
}

// The bottom line: the current point's name and coordinates, how many points share its cell,
// and whether it lies beyond the map.
void DrawInfo(const GROUP& g, int slot, int sharing, const Placed& p) {
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(1, kInfoRow);
  cprintf("%*s", kScreenCols, "");
  if (slot < 0 || slot >= kShownSlots) return;
  char x[8], y[8], z[8], line[kScreenCols + 1];
  std::snprintf(x, sizeof x, "%.4d", g.wp_x[slot]);
  std::snprintf(y, sizeof y, "%.4d", g.wp_y[slot]);
  std::snprintf(z, sizeof z, "%.4d", g.wp_z[slot]);
  int n = std::snprintf(line, sizeof line, " %-16s  X %-6s Y %-6s Z %-6s", SlotLabel(slot), x, y,
                        z);
  if (sharing > 1 && n < static_cast<int>(sizeof line))
    n += std::snprintf(line + n, sizeof line - n, "  %d POINTS HERE", sharing);
  if ((p.beyond_across || p.beyond_up) && n < static_cast<int>(sizeof line))
    std::snprintf(line + n, sizeof line - n, "  BEYOND THE MAP");
  gotoxy(1, kInfoRow);
  cputs_fitted(line, kScreenCols);
}

}  // namespace

void WaypointMapDraw(const GROUP& g, int slot, int axes) {
  const Map m = MapOf(g, kPlanes[std::clamp(axes, 0, kMapAxes - 1)]);
  WaypointBackground();
  WaypointTitleBar(g, kTitle);
  DrawFrameAndLabels(m);

  Placed placed[kShownSlots];
  for (int s = 0; s < kShownSlots; ++s) placed[s] = Place(m, g, s);

  // The path, then the other groups over it, then the group's own marks over both.
  const Placed* last = nullptr;
  for (int s = kFirstWaypoint; s <= kLastWaypoint; ++s) {
    if (!g.wp_on[s]) continue;
    if (last) DrawPathStep(last->col, last->row, placed[s].col, placed[s].row);
    last = &placed[s];
  }
  ForOtherPoints(m, g, [](int col, int row, int colour) {
    PutInPlot(col, row, kOtherMark, ATTR(colour, BLACK));
  });
  // In a shared cell the first active point shows, else the first point; the current one shows
  // above all, highlighted.
  for (bool active : {false, true})
    for (int s = kShownSlots - 1; s >= 0; --s)
      if ((g.wp_on[s] != 0) == active)
        PutInPlot(placed[s].col, placed[s].row, kSlotMarks[s], ATTR(SlotColour(g, s), BLACK));
  for (int s = 0; s < kShownSlots; ++s)
    if (placed[s].beyond_across || placed[s].beyond_up) DrawBeyond(placed[s], SlotColour(g, s));

  const bool shown = slot >= 0 && slot < kShownSlots;
  int sharing = 0;
  Placed current{};
  if (shown) {
    current = placed[slot];
    PutInPlot(current.col, current.row, kSlotMarks[slot], ATTR(SlotColour(g, slot), kHighlight));
    for (const Placed& p : placed) sharing += p.col == current.col && p.row == current.row;
    ForOtherPoints(m, g, [&](int col, int row, int) {
      sharing += col == current.col && row == current.row;
    });
  }
  DrawInfo(g, slot, sharing, current);
  textcolor(WHITE);
  textbackground(BLACK);
}

MapPoint WaypointMap(GROUP* g, int slot) {
  MapPoint own = {g, slot};
  const history::GroupOnScreen on_screen(&g), opened_on(&own.group);
  int axes = AXES_XY;
  for (;;) {
    WaypointMapDraw(*g, slot, axes);
    const int key = ScreenKey([&] { WaypointMapDraw(*g, slot, axes); }).key;
    switch (KeyAction(KeyScreen::map, key)) {
      case Act::kCancel: return own;
      case Act::kChoose: return {g, slot};
      case Act::kNextWindow: axes = (axes + 1) % kMapAxes; break;
      case Act::kSwitchGroup: SwitchGroup(&g); break;
      case Act::kKeysHelp: ShowKeysHelp(KeyScreen::map); break;
      case Act::kFirst: slot = 0; break;
      case Act::kLast: slot = kShownSlots - 1; break;
      case Act::kUp: slot = StepSlot(slot, -1); break;
      case Act::kDown: slot = StepSlot(slot, 1); break;
      default: break;
    }
  }
}
