// The flight-group screen: its three windows as tables of fields, their display and the editing
// of each field.
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "editors/flights.h"
#include "editors/flights_arrival.h"
#include "editors/orders.h"
#include "editors/targets.h"
#include "editors/titlebar.h"
#include "editors/waypoint.h"
#include "mission/fields.h"
#include "mission/format.h"
#include "mission/names.h"
#include "mission/wording.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/fieldclick.h"
#include "scrn/helpline.h"
#include "scrn/picklist.h"
#include "scrn/sclass.h"
#include "scrn/twclass.h"
#include "editors/undo_keys.h"
#include "state/history.h"
#include "state/state.h"

namespace {

// What a field shows at its value position.
enum class Show {
  kNothing,        // window 3: labels only
  kText,           // a 12-byte text field
  kName,           // a code, by its name in the field's table
  kNameAndCode,    // "%s (%d)": the name and the code
  kTwoDigits,      // "%.2d"
  kBonus,          // the points, bonus_points x 50
  kGoal,           // goal text
  kSpecialShip,    // special-ship text
  kOnOff,          // Talk: OnOffText
  kAndOr,          // OperatorText
  kStartTrigger,   // StartText
  kDepartTrigger,  // DepartText
  kTime,           // DelayText, minutes and seconds
};

// What Enter does on a field.
enum class Edit {
  kText,         // text field editor at edit_at, size
  kPick,         // pick list at edit_at (screen), width size, over table
  kGoal,         // pick lists of condition and amount
  kBonus,        // number field of the points
  kCraftCount,   // one step of the craft count
  kWaves,        // one step of the waves count
  kSpecialShip,  // one step of the special-ship cycle
  kTalk,         // 0 and 1 swap, other values stay
  kLogOp,        // 0 becomes 1, anything else 0
  kTrigger,      // the trigger editor
  kTime,         // number fields of minutes and seconds
  kWaypoints,    // the waypoint editor
  kOrders,       // the order editor
  kMotherShips,  // the arrival and departure editor
};

constexpr Pos kNoPos = {0, 0};

// A field of the screen; a row of a table names only what it sets.
struct Field {
  const char* label = nullptr;         // window 3; the others take the field table's
  Pos label_at;                        // relative to the window
  Pos value_at = kNoPos;               // relative to the window
  const char* help;
  Show show = Show::kNothing;
  size_t member = 0;                   // offset of the field in GROUP (the first of two for kTime)
  bool is_signed = false;              // the code is a signed byte
  const char* const* table = nullptr;  // names shown, and offered by the first pick list
  Edit edit;
  Pos edit_at = kNoPos;                // field editor: relative to the window; pick list: absolute
  int size = 0;                        // field editor size, or pick-list width
  const char* title = nullptr;         // pick-list title
  int min = 0, max = 0;                // range of a number field
};

struct FieldWindow {
  int left, top, right, bottom;
  const Field* fields;
  int count;
};

constexpr size_t GoalAt(int k) { return offsetof(GROUP, goal) + k * sizeof(GOAL); }

// Window 1: the group's identity, goals and numbers.
const Field kWindow1[] = {
    {.label_at = {2, 1}, .value_at = {9, 1},
     .help = "The Pilots Name, or the creator of the mission", .show = Show::kText,
     .member = offsetof(GROUP, pilot), .edit = Edit::kText, .edit_at = {9, 1}, .size = 11},
    {.label_at = {2, 2}, .value_at = {9, 2}, .help = "Ship Type for this Group",
     .show = Show::kName, .member = offsetof(GROUP, craft), .table = ship, .edit = Edit::kPick,
     .edit_at = {10, 3}, .size = 20, .title = "Ship Type"},
    {.label_at = {1, 4}, .value_at = {9, 4}, .help = "Normal Cargo",
     .show = Show::kText, .member = offsetof(GROUP, cargo), .edit = Edit::kText, .edit_at = {9, 4},
     .size = 11},
    {.label_at = {1, 5}, .value_at = {9, 5}, .help = "Special Cargo",
     .show = Show::kText, .member = offsetof(GROUP, special_cargo), .edit = Edit::kText,
     .edit_at = {9, 5}, .size = 11},
    {.label_at = {3, 7}, .value_at = {9, 7}, .help = "Primary Mission Goals",
     .show = Show::kGoal, .member = GoalAt(GOAL_PRIMARY), .is_signed = true, .table = cmp,
     .edit = Edit::kGoal, .edit_at = {20, 3}, .size = 23, .title = "Action"},
    {.label_at = {3, 8}, .value_at = {9, 8}, .help = "Secondary Mission Goals",
     .show = Show::kGoal, .member = GoalAt(GOAL_SECONDARY), .is_signed = true, .table = cmp,
     .edit = Edit::kGoal, .edit_at = {10, 3}, .size = 23, .title = "Action"},
    {.label_at = {2, 9}, .value_at = {9, 9}, .help = "Bonus Mission Goals",
     .show = Show::kGoal, .member = GoalAt(GOAL_BONUS), .is_signed = true, .table = cmp,
     .edit = Edit::kGoal, .edit_at = {10, 3}, .size = 23, .title = "Action"},
    {.label_at = {40, 9}, .value_at = {47, 9},
     .help = "Player has this amount added or subtracted from his score", .show = Show::kBonus,
     .member = offsetof(GROUP, bonus_points), .is_signed = true, .edit = Edit::kBonus,
     .edit_at = {47, 9}, .size = 5, .min = -6400, .max = 6350},
    {.label_at = {2, 10}, .value_at = {9, 10}, .help = "Secret Mission Goals",
     .show = Show::kGoal, .member = GoalAt(GOAL_SECRET), .is_signed = true, .table = cmp,
     .edit = Edit::kGoal, .edit_at = {10, 3}, .size = 23, .title = "Action"},
    {.label_at = {40, 1}, .value_at = {47, 1},
     .help = "Number of ships in this Group", .show = Show::kTwoDigits,
     .member = offsetof(GROUP, number), .edit = Edit::kCraftCount},
    {.label_at = {40, 2}, .value_at = {47, 2},
     .help = "Number of Wavs for this Group", .show = Show::kTwoDigits,
     .member = offsetof(GROUP, waves), .edit = Edit::kWaves},
    {.label_at = {37, 3}, .value_at = {47, 3},
     .help = "Special Ship within this Group", .show = Show::kSpecialShip,
     .member = offsetof(GROUP, special_ship), .edit = Edit::kSpecialShip},
    {.label_at = {40, 4}, .value_at = {47, 4},
     .help = "Stops the ship, and makes it exit the area", .show = Show::kName,
     .member = offsetof(GROUP, stop_action), .table = stop, .edit = Edit::kPick, .edit_at = {15, 3},
     .size = 33, .title = "Stop Action"},
    {.label_at = {34, 5}, .value_at = {47, 5},
     .help = "Call sign for this Group", .show = Show::kText, .member = offsetof(GROUP, name),
     .edit = Edit::kText, .edit_at = {47, 5}, .size = 11},
};

// Window 2: the group's status and conditions.
const Field kWindow2[] = {
    {.label_at = {3, 1}, .value_at = {9, 1},
     .help = "Starting Status of this Group", .show = Show::kNameAndCode,
     .member = offsetof(GROUP, start_status), .table = status, .edit = Edit::kPick,
     .edit_at = {15, 14}, .size = 33, .title = "Status"},
    {.label_at = {4, 2}, .value_at = {9, 2}, .help = "Alignment of this Group",
     .show = Show::kName, .member = offsetof(GROUP, iff), .table = IFF, .edit = Edit::kPick,
     .edit_at = {15, 14}, .size = 30, .title = "IFF: Code"},
    {.label_at = {3, 3}, .value_at = {9, 3},
     .help = "The Markings for this Group", .show = Show::kName, .member = offsetof(GROUP, marking),
     .table = markings, .edit = Edit::kPick, .edit_at = {15, 14}, .size = 33, .title = "Markings"},
    {.label_at = {3, 4}, .value_at = {9, 4},
     .help = "What Formation the Group will try to stay in", .show = Show::kName,
     .member = offsetof(GROUP, formation), .table = form, .edit = Edit::kPick, .edit_at = {15, 14},
     .size = 33, .title = "Formation"},
    {.label_at = {3, 5}, .value_at = {9, 5}, .help = "Missile Type",
     .show = Show::kName, .member = offsetof(GROUP, warhead), .table = missile, .edit = Edit::kPick,
     .edit_at = {15, 14}, .size = 33, .title = "Missile Type"},
    {.label_at = {3, 6}, .value_at = {9, 6}, .help = "Beam Weapon Type",
     .show = Show::kName, .member = offsetof(GROUP, beam_weapon), .table = beam,
     .edit = Edit::kPick, .edit_at = {15, 14}, .size = 33, .title = "Beam Type"},
    {.label_at = {5, 7}, .value_at = {9, 7}, .help = "How smart this Group is",
     .show = Show::kName, .member = offsetof(GROUP, ai_rating), .table = ai, .edit = Edit::kPick,
     .edit_at = {15, 14}, .size = 33, .title = "AI Level"},
    {.label_at = {3, 8}, .value_at = {9, 8},
     .help = "Talk Off, this Group will not respond to your commands", .show = Show::kOnOff,
     .member = offsetof(GROUP, talk), .edit = Edit::kTalk},
    {.label_at = {3, 9}, .value_at = {9, 9},
     .help = "Difficulty Level this Group will appear at", .show = Show::kName,
     .member = offsetof(GROUP, difficulty), .is_signed = true, .table = level, .edit = Edit::kPick,
     .edit_at = {15, 14}, .size = 33, .title = "Diff. Level"},
    {.label_at = {27, 1}, .value_at = {35, 1},
     .help = "Conditions required to Start", .show = Show::kStartTrigger,
     .member = offsetof(GROUP, start1), .is_signed = true, .edit = Edit::kTrigger},
    {.label_at = {27, 2}, .value_at = {35, 2}, .help = "Logical Operator",
     .show = Show::kAndOr, .member = offsetof(GROUP, start_or), .edit = Edit::kLogOp},
    {.label_at = {27, 3}, .value_at = {35, 3},
     .help = "Condition (number 2) required to Start", .show = Show::kStartTrigger,
     .member = offsetof(GROUP, start2), .is_signed = true, .edit = Edit::kTrigger},
    {.label_at = {29, 4}, .value_at = {35, 4},
     .help = "Time to wait before starting, after start conditions are met", .show = Show::kTime,
     .member = offsetof(GROUP, delay_min), .edit = Edit::kTime, .edit_at = {35, 4}, .size = 3,
     .max = 99},
    {.label_at = {27, 5}, .value_at = {35, 5},
     .help = "When this Group will Depart the area", .show = Show::kDepartTrigger,
     .member = offsetof(GROUP, depart), .is_signed = true, .edit = Edit::kTrigger},
};

// Window 3: items that open other editors.
const Field kWindow3[] = {
    {.label = " [1] WAYPOINTS ", .label_at = {2, 1},
     .help = "View or Edit Current Flight Group's WayPoints", .edit = Edit::kWaypoints},
    {.label = " [2] ORDERS ", .label_at = {2, 2},
     .help = "View or Edit Current Flight Group's Mission Orders", .edit = Edit::kOrders},
    {.label = " [3] MOTHERSHIPS ", .label_at = {2, 3},
     .help = "View or Edit Current Flight Group's Assigned Mother Ships",
     .edit = Edit::kMotherShips},
};

template <size_t N>
constexpr int Count(const Field (&)[N]) { return static_cast<int>(N); }

const FieldWindow kWindows[] = {
    {1, 3, 58, 12, kWindow1, Count(kWindow1)},
    {1, 14, kScreenCols, 24, kWindow2, Count(kWindow2)},
    {61, 3, 79, 12, kWindow3, Count(kWindow3)},
};
constexpr int kWindowCount = sizeof kWindows / sizeof kWindows[0];

// Seconds of "Time:" follow the minutes in their own field.
constexpr Pos kSecondsAt = {38, 4};
constexpr int kSecondsMax = 59;

// Pick lists of the goal editor's second step and of the trigger editor (screen positions).
const char kGoalAmountTitle[] = "Sub-Action";
constexpr Pos kTriggerListAt = {15, 14};

constexpr int kMaxCraft = 9;
constexpr int kMaxWaves = 9;

// The screen's keys, on the row above the help line and in its colours.
constexpr int kKeysRow = kHelpLineRow - 1;

// The title bar and the frame between the windows.
constexpr int kTitleX = 33;
constexpr int kFrameColumn = 60;
constexpr int kFrameRow = 13;

// The window (1-based) and field under a click; field -1 for none.
PanelField FieldOfClick(const MouseEvent& m) {
  for (int w = 1; w <= kWindowCount; ++w) {
    const FieldWindow& fw = kWindows[w - 1];
    const std::span<const Field> fields(fw.fields, fw.count);
    const int hit = FieldUnder(m, fields, Pos{fw.left, fw.top}, fw.right);
    if (hit >= 0) return {w, hit};
  }
  return {};
}

const FieldWindow* WindowOf(int window) {
  return window >= 1 && window <= kWindowCount ? &kWindows[window - 1] : nullptr;
}

void Activate(const FieldWindow& w) { ::window(w.left, w.top, w.right, w.bottom); }

// Where a field stands in its window: its value, or its label where it shows none.
Pos PlaceOf(const Field& f) { return f.show == Show::kNothing ? f.label_at : f.value_at; }

// The field beside field in the next column of its window to the left (step -1) or right (1),
// as they stand on the screen: of the fields in that column, the one nearest its row, the upper
// one of two as near. Field itself where there is no column on that side.
int Beside(const FieldWindow& w, int field, int step) {
  const Pos at = PlaceOf(w.fields[field]);
  int best = field;
  Pos best_at{};
  for (int i = 0; i < w.count; ++i) {
    const Pos p = PlaceOf(w.fields[i]);
    if ((p.x - at.x) * step <= 0) continue;  // not on that side
    if (best != field) {
      const int nearer_column = (best_at.x - p.x) * step;  // > 0: p's column is nearer
      const int row = std::abs(p.y - at.y), best_row = std::abs(best_at.y - at.y);
      if (nearer_column < 0 || (nearer_column == 0 && (row > best_row ||
                                                       (row == best_row && p.y > best_at.y))))
        continue;
    }
    best = i;
    best_at = p;
  }
  return best;
}

uint8_t* Member(GROUP* g, const Field& f) { return reinterpret_cast<uint8_t*>(g) + f.member; }
const uint8_t* Member(const GROUP* g, const Field& f) {
  return reinterpret_cast<const uint8_t*>(g) + f.member;
}
int Code(const GROUP* g, const Field& f) {
  const uint8_t b = *Member(g, f);
  return f.is_signed ? static_cast<int8_t>(b) : b;
}
void SetCode(GROUP* g, const Field& f, int code) { *Member(g, f) = static_cast<uint8_t>(code); }

// A field's label: a window of values labels each by the field table's name for its member,
// "Pilot:"; the items of window 3 carry their own.
std::string LabelText(const Field& f) {
  return f.label ? f.label : fields::LabelAt(fields::kGroupRecord, f.member) + ":";
}

std::string ValueText(const GROUP* g, const Field& f) {
  const uint8_t* m = Member(g, f);
  switch (f.show) {
    case Show::kNothing: return "";
    case Show::kText: return Format("%.*s", kNameSize, reinterpret_cast<const char*>(m));
    case Show::kName: return NameOf(f.table, Code(g, f)).c_str();
    case Show::kNameAndCode:
      return Format("%s (%d)", NameOf(f.table, Code(g, f)).c_str(), Code(g, f));
    case Show::kTwoDigits: return Format("%.2d", Code(g, f));
    case Show::kBonus: return BonusText(Code(g, f));
    case Show::kGoal: return GoalText(*reinterpret_cast<const GOAL*>(m));
    case Show::kSpecialShip: return SpecialShipText(*g);
    case Show::kOnOff: return OnOffText(*m);
    case Show::kAndOr: return OperatorText(*m, false);
    case Show::kStartTrigger: return StartText(*reinterpret_cast<const TRIGGER*>(m));
    case Show::kDepartTrigger: return DepartText(*reinterpret_cast<const TRIGGER*>(m));
    case Show::kTime: return DelayText(m[0], m[1]);
  }
  return "";
}

// A 12-byte text field through the text editor. The editor works on a terminated copy, so that a
// field filled to its last byte is never read past; the bytes after the text stay as they were.
void EditText(GROUP* g, const Field& f) {
  GetFieldString2(f.edit_at.x, f.edit_at.y, f.size, reinterpret_cast<char*>(Member(g, f)),
                  kNameSize);
}

void EditGoal(GROUP* g, const Field& f) {
  GOAL& goal = *reinterpret_cast<GOAL*>(Member(g, f));
  goal.condition = static_cast<int8_t>(
      GetPickList(f.edit_at.x, f.edit_at.y, f.size, f.table, goal.condition, f.title));
  goal.amount = static_cast<int8_t>(
      GetPickList(f.edit_at.x, f.edit_at.y, f.size, sub_mission, goal.amount, kGoalAmountTitle));
}

void EditBonus(GROUP* g, const Field& f) {
  const int points = GetInt2(f.edit_at.x, f.edit_at.y, f.size, Code(g, f) * kBonusUnit, 1,
                             f.min, f.max);
  SetCode(g, f, points / kBonusUnit);  // truncated toward zero
}

void EditTime(GROUP* g, const Field& f) {
  g->delay_min = static_cast<uint8_t>(
      GetInt2(f.edit_at.x, f.edit_at.y, f.size, g->delay_min, 0, f.min, f.max));
  textcolor(WHITE);
  textbackground(BLACK);
  gotoxy(f.edit_at.x, f.edit_at.y);
  cprintf("%.2d:", g->delay_min);
  g->delay_sec = static_cast<uint8_t>(
      GetInt2(kSecondsAt.x, kSecondsAt.y, f.size, g->delay_sec, 0, 0, kSecondsMax));
}

// The special-cargo craft stays "none" when it was, and never lies past the last craft.
void SetCraftCount(GROUP* g, int number) {
  const bool none = g->special_ship == g->number;
  g->number = static_cast<uint8_t>(number);
  if (none) g->special_ship = g->number;
  if (g->special_ship > g->number) g->special_ship = g->number;
}

void StepCraftCount(GROUP* g) { SetCraftCount(g, g->number < kMaxCraft ? g->number + 1 : 1); }

void StepWaves(GROUP* g) {
  g->waves = static_cast<uint8_t>(g->waves < kMaxWaves ? g->waves + 1 : 0);
}

// Craft 1 .. number, then none (special_ship == number), then random, then craft 1 again.
void StepSpecialShip(GROUP* g) {
  if (g->special_random == 1) {
    g->special_random = 0;
    g->special_ship = 0;
  } else if (g->special_ship < g->number) {
    ++g->special_ship;
  } else if (g->special_ship == g->number) {
    g->special_ship = 0;
    g->special_random = 1;
  }
}

void EditTrigger(GROUP* g, TRIGGER* t) {
  t->condition = PickCondition(kTriggerListAt, t->condition);
  if (t->condition != kConditionAlways && t->condition != kConditionNone)
    PickTarget(kTriggerListAt, &t->target_type, &t->target);
  subFlightsGroupViewClearScreen(g);
}

}  // namespace

void subFlightsGroupViewClearScreen(GROUP* g) {
  textcolor(WHITE);
  textbackground(BLACK);
  FullScreen();
  clrscr();
  DrawTitleBar(1, kTitleX, "Flight Groups");
  const int name_len = static_cast<int>(strnlen(g->name, kNameSize));
  gotoxy(kScreenCols - name_len, 1);
  cprintf("%.*s", name_len, g->name);
  textcolor(LIGHTBLUE);
  textbackground(BLACK);
  for (int row = 2; row < kFrameRow; ++row) {
    gotoxy(kFrameColumn, row);
    putch(kDoubleVertical);
  }
  gotoxy(1, kFrameRow);
  for (int col = 1; col < kScreenCols; ++col) putch(kDoubleHorizontal);
  gotoxy(kFrameColumn, kFrameRow);
  putch(kDoubleUpJoint);
  DisplayWindow(2, -1, g);
  DisplayWindow(1, -1, g);
  DisplayWindow(3, -1, g);
}

namespace {

// Window 1, 2 or 3 with the given field highlighted (-1: none); false for no such window.
bool DrawWindow(int window, int field, const GROUP* g) {
  const FieldWindow* w = WindowOf(window);
  if (!w) return false;
  Activate(*w);
  for (int i = 0; i < w->count; ++i) {
    const Field& f = w->fields[i];
    textcolor(YELLOW);
    if (i == field) {
      textbackground(BLUE);
      ShowHelpLine(kKeysRow, KeysLine(KeysOf(KeyScreen::group)).c_str());
      ShowHelpLine(kHelpLineRow, f.help);
      Activate(*w);
    } else {
      textbackground(BLACK);
    }
    gotoxy(f.label_at.x, f.label_at.y);
    cprintf("%s", LabelText(f).c_str());
  }
  textcolor(WHITE);
  textbackground(BLACK);
  for (int i = 0; i < w->count; ++i) {
    const Field& f = w->fields[i];
    if (f.show == Show::kNothing) continue;
    gotoxy(f.value_at.x, f.value_at.y);
    cprintf("%s", ValueText(g, f).c_str());
  }
  return true;
}

// A key typed on a field: a letter or digit on a text or a pick list, a digit on a number,
// opens it as Enter does with the key as its first; a digit on Numb or Wavs is the count.
// Any other key means nothing there.
void TypeOnField(int window, int field, int key, GROUP* g) {
  const Field& f = WindowOf(window)->fields[field];
  const int digit = key - '0';
  switch (f.edit) {
    case Edit::kText:
    case Edit::kPick:
    case Edit::kGoal:
    case Edit::kTrigger:
      if (!TypesText(key)) return;
      break;
    case Edit::kBonus:
    case Edit::kTime:
      if (!TypesNumber(key, f.edit == Edit::kBonus)) return;
      break;
    case Edit::kCraftCount:
      if (TypesNumber(key, false) && digit >= 1 && digit <= kMaxCraft) SetCraftCount(g, digit);
      return;
    case Edit::kWaves:
      if (TypesNumber(key, false) && digit <= kMaxWaves) g->waves = static_cast<uint8_t>(digit);
      return;
    default: return;
  }
  PutBackKey(key);
  DoWindowAction(window, field, g);
}

}  // namespace

Input DisplayWindow(int window, int field, GROUP* g) {
  if (!DrawWindow(window, field, g) || field < 0) return {};
  // An undo or redo draws the whole screen again with the record as it now is, the field in
  // use highlighted as before.
  const history::GroupOnScreen on_screen(&g);
  return ScreenKey(
      [window, field, &g] {
        subFlightsGroupViewClearScreen(g);
        DrawWindow(window, field, g);
      },
      InputFrom::kKeysAndMouse);
}

int GroupView(GROUP* g) {
  const history::GroupOnScreen on_screen(&g);
  subFlightsGroupViewClearScreen(g);
  Activate(kWindows[0]);
  textcolor(YELLOW);
  textbackground(BLACK);
  int window = 1, field = 0;
  Input in = DisplayWindow(window, field, g);
  for (int key = in.key; KeyAction(KeyScreen::group, key) != Act::kCancel; key = in.key) {
    if (in.IsMouse()) {
      PanelField at{window, field};
      key = ClickField(FieldOfClick(in.mouse), &at);
      if (at != PanelField{window, field}) {
        window = at.panel;
        field = at.field;
        for (int w = 1; w <= kWindowCount; ++w) DisplayWindow(w, -1, g);
      }
    }
    switch (KeyAction(KeyScreen::group, key)) {
      case Act::kNextWindow:
      case Act::kPrevWindow:
        window = KeyAction(KeyScreen::group, key) == Act::kNextWindow
                     ? window % kWindowCount + 1
                     : (window + kWindowCount - 2) % kWindowCount + 1;
        field = 0;
        for (int w = 1; w <= kWindowCount; ++w) DisplayWindow(w, -1, g);
        break;
      case Act::kUp:
        if (field > 0) --field;
        break;
      case Act::kDown:
        if (field < kWindows[window - 1].count - 1) ++field;
        break;
      case Act::kLeft: field = Beside(kWindows[window - 1], field, -1); break;
      case Act::kRight: field = Beside(kWindows[window - 1], field, 1); break;
      case Act::kFirst: field = 0; break;
      case Act::kLast: field = kWindows[window - 1].count - 1; break;
      case Act::kChoose: DoWindowAction(window, field, g); break;
      case Act::kKeysHelp: ShowKeysHelp(KeyScreen::group); break;
      default:
        if (!in.IsMouse()) TypeOnField(window, field, key, g);
        break;
    }
    in = DisplayWindow(window, field, g);
  }
  return 1;
}

void DoWindowAction(int window, int field, GROUP* g) {
  const history::GroupOnScreen on_screen(&g);  // the sub-editors may undo an add elsewhere
  const FieldWindow* w = WindowOf(window);
  if (!w || field < 0 || field >= w->count) return;
  const Field& f = w->fields[field];
  Activate(*w);
  switch (f.edit) {
    case Edit::kText: EditText(g, f); break;
    case Edit::kPick:
      SetCode(g, f, GetPickList(f.edit_at.x, f.edit_at.y, f.size, f.table, Code(g, f), f.title));
      break;
    case Edit::kGoal: EditGoal(g, f); break;
    case Edit::kBonus: EditBonus(g, f); break;
    case Edit::kCraftCount: StepCraftCount(g); break;
    case Edit::kWaves: StepWaves(g); break;
    case Edit::kSpecialShip: StepSpecialShip(g); break;
    case Edit::kTalk: {
      uint8_t& talk = *Member(g, f);
      if (talk <= 1) talk = !talk;
      break;
    }
    case Edit::kLogOp: {
      uint8_t& op = *Member(g, f);
      op = op == 0 ? 1 : 0;
      break;
    }
    case Edit::kTrigger: EditTrigger(g, reinterpret_cast<TRIGGER*>(Member(g, f))); break;
    case Edit::kTime: EditTime(g, f); break;
    // The sub-editors use the whole screen: the flight-group screen is drawn again after them.
    case Edit::kWaypoints:
      Waypoint(g);
      subFlightsGroupViewClearScreen(g);
      break;
    case Edit::kOrders:
      Orders(g);
      subFlightsGroupViewClearScreen(g);
      break;
    case Edit::kMotherShips:
      MotherShips(g);
      subFlightsGroupViewClearScreen(g);
      break;
  }
  Activate(*w);
  textbackground(BLACK);
  clrscr();
}
