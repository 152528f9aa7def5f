// The waypoint editor: a panel of the fourteen points and a list of the four options.
#include "editors/waypoint.h"

#include <cstdint>

#include "editors/chooser.h"
#include "editors/undo_keys.h"
#include "editors/waypoint_map.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/dialog.h"
#include "scrn/fieldclick.h"
#include "scrn/sclass.h"
#include "scrn/twclass.h"
#include "state/history.h"

namespace {

constexpr int kLastSlot = kShownSlots - 1;
// Lies beyond the slots the panel shows; ChoiceBox refreshes it whenever slot 0 is edited.
constexpr int kHiddenSlot = 14;  // keeps a copy of slot 0's coordinates
static_assert(kHiddenSlot < kWaypointSlots);

// Groups of slots that PgUp and PgDn jump between.
constexpr int kFirstWaypoint = 4;
constexpr int kRendezvous = 12;

// A blank row between the arrival points, the waypoints and the last two.
constexpr int SlotRow(int slot) {
  return slot < kFirstWaypoint ? slot + 5 : slot < kRendezvous ? slot + 6 : slot + 7;
}
constexpr int kSlotLabelX = 7;
// Whether a point is active, in words beside its colour, left of its label.
constexpr int kActiveX = 4;
const char* ActiveText(const GROUP& g, int slot) { return g.wp_on[slot] ? "on" : "off"; }

// The values index kOptionLabels and, for the first three, kCoordinateX. Keep the coordinates
// first and in this order: WaypointShowInfo loops from OPTION_X to OPTION_Z.
enum Option { OPTION_X, OPTION_Y, OPTION_Z, OPTION_ACTIVE };
constexpr int kOptions = 4;
const char* const kOptionLabels[kOptions] = {
    "X Coordinate  ", "Y Coordinate  ", "Z Coordinate  ", "Active Status "};
constexpr int kOptionLabelX = 60, kOptionFirstRow = 9;
constexpr int kPointsRight = 52, kOptionsRight = 74;  // the last columns inside the two boxes

// The coordinates' columns, and their number field.
constexpr int kCoordinateX[3] = {27, 36, 45};
constexpr int kCoordinateFieldSize = 5;

// The blue bar under the panels.
constexpr int kBarRow = kScreenRows - 1;

// The help screen: a box of texts over the background. The arrows are glyphs of their own.
constexpr char kUpGlyph[] = {static_cast<char>(kArrowUp), '\0'};
constexpr char kDownGlyph[] = {static_cast<char>(kArrowDown), '\0'};
constexpr char kLeftGlyph[] = {static_cast<char>(kArrowLeft), '\0'};
constexpr char kRightGlyph[] = {static_cast<char>(kArrowRight), '\0'};
const TextLine kHelpLines[] = {
    {.x = 30, .y = 3, .text = "WAYPOINT HELP SCREEN"},
    {.x = 8, .y = 4, .text = kUpGlyph},
    {.x = 11, .y = 5, .text = "Select the Waypoint to edit."},
    {.x = 8, .y = 6, .text = kDownGlyph},
    {.x = 8, .y = 8, .text = kLeftGlyph},
    {.x = 10, .y = 8, .text = kRightGlyph},
    {.x = 11, .y = 8, .text = " Select A new Waypoint Option."},
    {.x = 8, .y = 10, .text = "[ENTER] Edits the current Option of the Current Waypoint."},
    {.x = 8, .y = 11, .text = "[F3] Shows the Waypoints of the Flight Group on a Map."},
    {.x = 8, .y = 12, .text = "[Ctrl-U] Undoes the last change, [Ctrl-R] redoes it."},
    {.x = 8, .y = 13, .text = "Options:"},
    {.x = 11, .y = 15, .text = "X Coordinate: Edit the Waypoint X Coordinate (-8000 to 8000)"},
    {.x = 11, .y = 16, .text = "Y Coordinate: Edit the Waypoint Y Coordinate (-8000 to 8000)"},
    {.x = 11, .y = 17, .text = "Z Coordinate: Edit the Waypoint Z Coordinate (-8000 to 8000)"},
    {.x = 10, .y = 18, .text = "Active Status: Make the Waypoint Active or Inactive."},
    {.x = 13, .y = 19, .text = "(** Inactive Waypoints are Dark Grey)"},
    {.x = 8, .y = 20, .text = "[SPACE] Active/Inactive. [ENTER] or [TAB] goes on to Y and Z."},
};
const Dialog kHelp = {.at = {6, 2, 74, 21}, .attr = ATTR(YELLOW, BLUE), .color = YELLOW,
                      .lines = kHelpLines};

// Returns the group's whole array, to be indexed by slot. Any option other than X or Y gives wp_z,
// so OPTION_ACTIVE has to be handled before this is called.
int16_t* Coordinates(GROUP* g, int option) {
  switch (option) {
    case OPTION_X: return g->wp_x;
    case OPTION_Y: return g->wp_y;
    default: return g->wp_z;
  }
}

// Slot 0's coordinates are kept in the hidden slot too.
void KeepHiddenCopy(GROUP* g, int slot) {
  if (slot != 0) return;
  g->wp_x[kHiddenSlot] = g->wp_x[0];
  g->wp_y[kHiddenSlot] = g->wp_y[0];
  g->wp_z[kHiddenSlot] = g->wp_z[0];
}

// Tab in a coordinate's field takes it and goes on to the next, as Enter does.
bool GoesOn(int key) { return KeyAction(KeyScreen::waypoints, key) == Act::kNextWindow; }

void Put(int x, int y, const char* text) {
  gotoxy(x, y);
  cputs(text);
}

// The background comes first because it covers the screen; labels and values are then drawn into
// the empty panel.
void DrawAll(GROUP* g, int slot, int option) {
  WaypointDrawScreen(g, option);
  WaypointDrawTxt(slot);
  WaypointShowInfo(g);
}

}  // namespace

// Draws the frame, the option list and the key texts, but no slot labels or coordinates: a caller
// that wants the full editor goes through DrawAll.
void WaypointDrawScreen(GROUP* g, int option) {
  FullScreen();
  WaypointBackground();
  box(3, 4, 53, 21, DOUBLE_LINE, LIGHTGREEN);
  textcolor(YELLOW);
  textbackground(BLUE);
  Put(59, 7, " Options:      ");
  textbackground(BLACK);
  box(59, 8, 75, 15, DOUBLE_LINE, LIGHTGREEN);
  ChoiceBoxDrawTxt(option);
  WaypointTitleBar(*g, "WAYPOINT EDITOR v1.0");
  gotoxy(1, kBarRow);
  // No colour is set for the bar or the texts after it: they take what WaypointTitleBar leaves in
  // force.
  cprintf("%*s", kScreenCols, "");
  Put(3, 3, " Waypoint Information    X        Y        Z       ");
  Put(58, 4, "F1");
  Put(58, 5, "F2");
  Put(58, 6, "F3");
  Put(61, 4, "DISPLAY HELP");
  Put(61, 5, "CHANGE FLIGHT GRP");
  Put(61, 6, "MAP VIEW");
  textbackground(BLACK);
}

void WaypointDrawTxt(int slot) {
  FullScreen();
  textcolor(WHITE);
  for (int s = 0; s < kShownSlots; ++s) {
    textbackground(s == slot ? BLUE : BLACK);
    gotoxy(kSlotLabelX, SlotRow(s));
    // Padding to 17 columns makes the highlight equally wide for short and long labels, from
    // column 7 to 23.
    cprintf("%17s", SlotLabel(s));
  }
  textbackground(BLACK);
}

void WaypointShowInfo(GROUP* g) {
  FullScreen();
  textbackground(BLACK);
  for (int s = 0; s < kShownSlots; ++s) {
    textcolor(SlotColour(*g, s));
    gotoxy(kActiveX, SlotRow(s));
    cprintf("%-3s", ActiveText(*g, s));
    for (int o = OPTION_X; o <= OPTION_Z; ++o) {
      gotoxy(kCoordinateX[o], SlotRow(s));
      cprintf("%.4d ", Coordinates(g, o)[s]);
    }
  }
}

void ChoiceBoxDrawTxt(int option) {
  FullScreen();
  textcolor(WHITE);
  for (int o = 0; o < kOptions; ++o) {
    textbackground(o == option ? BLUE : BLACK);
    gotoxy(kOptionLabelX, kOptionFirstRow + o);
    // The labels are 14 characters long, so 15 columns put one blank before each and end the
    // highlight at column 74, the right edge used for clicks.
    cprintf("%15s", kOptionLabels[o]);
  }
  textbackground(BLACK);
}

void ChoiceBox(GROUP* g, int slot, int option) {
  if (slot < 0 || slot >= kShownSlots || option < 0 || option >= kOptions) return;
  FullScreen();
  if (option == OPTION_ACTIVE) {
    g->wp_on[slot] = g->wp_on[slot] == 1 ? 0 : 1;
    KeepHiddenCopy(g, slot);
    WaypointShowInfo(g);
    return;
  }
  // The option's coordinate, then each after it up to Z, the one in its field lit in the
  // option list. A value outside the range, from a file, is kept on Esc and limited when taken.
  for (int o = option; o <= OPTION_Z; ++o) {
    ChoiceBoxDrawTxt(o);
    int16_t& value = Coordinates(g, o)[slot];
    int ended;
    value = static_cast<int16_t>(GetInt2(kCoordinateX[o], SlotRow(slot), kCoordinateFieldSize,
                                         value, 1, kCoordinateMin, kCoordinateMax, GoesOn,
                                         &ended));
    KeepHiddenCopy(g, slot);
    WaypointShowInfo(g);
    if (ended == keys::kEsc) break;
  }
  ChoiceBoxDrawTxt(option);
}

// Covers the editor's panels and does not bring them back; Waypoint calls DrawAll afterwards.
void help() {
  FullScreen();
  WaypointBackground();
  ShowDialog(kHelp);
  textcolor(WHITE);
  textbackground(BLACK);
}

int Waypoint(GROUP* g) {
  const history::GroupOnScreen on_screen(&g);
  int slot = 0, option = 0;
  DrawAll(g, slot, option);
  for (;;) {
    const Input in = ScreenKey([&] { DrawAll(g, slot, option); }, InputFrom::kKeysAndMouse);
    int key = in.key;
    if (in.IsMouse()) {
      // A point's row (its label and coordinates) or an option: a second click edits.
      const int point = FieldUnder(
          in.mouse, kShownSlots, [](int s) { return Pos{kActiveX, SlotRow(s)}; },
          kPointsRight);
      const int choice = FieldUnder(
          in.mouse, kOptions, [](int o) { return Pos{kOptionLabelX, kOptionFirstRow + o}; },
          kOptionsRight);
      key = point >= 0 ? ClickField(point, &slot) : ClickField(choice, &option);
      ChoiceBoxDrawTxt(option);
      WaypointDrawTxt(slot);
    }
    const Act action = KeyAction(KeyScreen::waypoints, key);
    if (action == Act::kCancel) break;
    // A digit or minus sign on a coordinate starts its edit, as Enter does, with that key.
    const bool typed = !in.IsMouse() && option != OPTION_ACTIVE && TypesNumber(key, true);
    if (typed) PutBackKey(key);
    if (action == Act::kChoose || action == Act::kToggle || typed) {
      ChoiceBox(g, slot, action == Act::kToggle ? OPTION_ACTIVE : option);
      WaypointDrawTxt(slot);
      continue;
    }
    if (!keys::IsExtended(key)) continue;
    switch (action) {
      case Act::kHelp:
        help();
        DrawAll(g, slot, option);
        break;
      case Act::kSwitchGroup:
        SwitchGroup(&g);  // until the editor is left
        DrawAll(g, slot, option);
        break;
      case Act::kMap: {
        const MapPoint shown = WaypointMap(g, slot);  // its group and point on Enter
        g = shown.group;
        slot = shown.slot;
        DrawAll(g, slot, option);
        break;
      }
      case Act::kFirst: slot = 0; break;
      case Act::kLast: slot = kLastSlot; break;
      case Act::kUp: slot = StepSlot(slot, -1); break;
      case Act::kDown: slot = StepSlot(slot, 1); break;
      case Act::kPageUp:
        if (slot >= kRendezvous) slot = kFirstWaypoint;
        else if (slot >= kFirstWaypoint) slot = 0;
        break;
      case Act::kPageDown: slot = slot < kFirstWaypoint ? kFirstWaypoint : kRendezvous; break;
      case Act::kLeft:
        option = option > 0 ? option - 1 : kOptions - 1;
        ChoiceBoxDrawTxt(option);
        break;
      case Act::kRight:
        option = option < kOptions - 1 ? option + 1 : 0;
        ChoiceBoxDrawTxt(option);
        break;
      default: break;
    }
    WaypointDrawTxt(slot);
  }
  return 1;
}
