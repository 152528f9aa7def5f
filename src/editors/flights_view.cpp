// The flight-group screen: its three windows as tables of fields, their display and the editing
// of each field.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "editors/flights.h"
#include "mission/names.h"
#include "scrn/console.h"
#include "scrn/picklist.h"
#include "scrn/sclass.h"
#include "shell/main.h"

namespace {

// Trigger conditions that take no target, and the target types the editor gives meaning to.
constexpr int kConditionAlways = 0;
constexpr int kConditionNone = 10;
constexpr int kTargetFlightGroup = 1;
constexpr int kTargetShipType = 2;
constexpr int kTargetIff = 5;

constexpr int kGoalNotSet = 10;  // a goal condition of 10 ("None") means no goal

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
  kOnOff,          // "OFF" for 0, else "ON"
  kAndOr,          // "AND" for 0, else "OR"
  kStartTrigger,   // trigger text, "ALWAYS" for condition 0
  kDepartTrigger,  // trigger text, "Always" for condition 0
  kTime,           // "%.2d:%.2d", minutes and seconds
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

struct Pos {
  int x, y;
};

struct Field {
  const char* label;
  Pos label_at;   // relative to the window
  Pos value_at;   // relative to the window
  const char* help;
  Show show;
  size_t member;  // offset of the field in GROUP (the first of two for kTime)
  bool is_signed; // the code is a signed byte
  const char* const* table;  // names shown, and offered by the first pick list
  Edit edit;
  Pos edit_at;    // field editor: relative to the window; pick list: absolute
  int size;       // field editor size, or pick-list width
  const char* title;  // pick-list title
  int min, max;   // range of a number field
};

struct FieldWindow {
  int left, top, right, bottom;
  const Field* fields;
  int count;
};

constexpr size_t GoalAt(int k) { return offsetof(GROUP, goal) + k * sizeof(GOAL); }

constexpr Pos kNoPos = {0, 0};

// Window 1: the group's identity, goals and numbers.
const Field kWindow1[] = {
    {"Pilot:", {2, 1}, {9, 1}, "The Pilots Name, or the creator of the mission",
     Show::kText, offsetof(GROUP, pilot), false, nullptr,
     Edit::kText, {9, 1}, 11, nullptr, 0, 0},
    {"Model:", {2, 2}, {9, 2}, "Ship Type for this Group",
     Show::kName, offsetof(GROUP, craft), false, ship,
     Edit::kPick, {10, 3}, 20, "Ship Type", 0, 0},
    {"Cargo1:", {1, 4}, {9, 4}, "Normal Cargo",
     Show::kText, offsetof(GROUP, cargo), false, nullptr,
     Edit::kText, {9, 4}, 11, nullptr, 0, 0},
    {"Cargo2:", {1, 5}, {9, 5}, "Special Cargo",
     Show::kText, offsetof(GROUP, special_cargo), false, nullptr,
     Edit::kText, {9, 5}, 11, nullptr, 0, 0},
    {"Prim:", {3, 7}, {9, 7}, "Primary Mission Goals",
     Show::kGoal, GoalAt(GOAL_PRIMARY), true, cmp,
     Edit::kGoal, {20, 3}, 23, "Action", 0, 0},
    {"Secd:", {3, 8}, {9, 8}, "Secondary Mission Goals",
     Show::kGoal, GoalAt(GOAL_SECONDARY), true, cmp,
     Edit::kGoal, {10, 3}, 23, "Action", 0, 0},
    {"Bonus:", {2, 9}, {9, 9}, "Bonus Mission Goals",
     Show::kGoal, GoalAt(GOAL_BONUS), true, cmp,
     Edit::kGoal, {10, 3}, 23, "Action", 0, 0},
    {"Amnt:", {40, 9}, {47, 9}, "Player has this amount added or subtracted from his score",
     Show::kBonus, offsetof(GROUP, bonus_points), true, nullptr,
     Edit::kBonus, {47, 9}, 5, nullptr, -6400, 6350},
    {"Secrt:", {2, 10}, {9, 10}, "Secret Mission Goals",
     Show::kGoal, GoalAt(GOAL_SECRET), true, cmp,
     Edit::kGoal, {10, 3}, 23, "Action", 0, 0},
    {"Numb:", {40, 1}, {47, 1}, "Number of ships in this Group",
     Show::kTwoDigits, offsetof(GROUP, number), false, nullptr,
     Edit::kCraftCount, kNoPos, 0, nullptr, 0, 0},
    {"Wavs:", {40, 2}, {47, 2}, "Number of Wavs for this Group",
     Show::kTwoDigits, offsetof(GROUP, waves), false, nullptr,
     Edit::kWaves, kNoPos, 0, nullptr, 0, 0},
    {"Spc Shp:", {37, 3}, {47, 3}, "Special Ship within this Group",
     Show::kSpecialShip, offsetof(GROUP, special_ship), false, nullptr,
     Edit::kSpecialShip, kNoPos, 0, nullptr, 0, 0},
    {"Stop:", {40, 4}, {47, 4}, "Stops the ship, and makes it exit the area",
     Show::kName, offsetof(GROUP, stop_action), false, stop,
     Edit::kPick, {15, 3}, 33, "Stop Action", 0, 0},
    {"Designator:", {34, 5}, {47, 5}, "Call sign for this Group",
     Show::kText, offsetof(GROUP, name), false, nullptr,
     Edit::kText, {47, 5}, 11, nullptr, 0, 0},
};

// Window 2: the group's status and conditions.
const Field kWindow2[] = {
    {"Stat:", {3, 1}, {9, 1}, "Starting Status of this Group",
     Show::kNameAndCode, offsetof(GROUP, start_status), false, status,
     Edit::kPick, {15, 14}, 33, "Status", 0, 0},
    {"IFF:", {4, 2}, {9, 2}, "Alignment of this Group",
     Show::kName, offsetof(GROUP, iff), false, IFF,
     Edit::kPick, {15, 14}, 30, "IFF: Code", 0, 0},
    {"Mark:", {3, 3}, {9, 3}, "The Markings for this Group",
     Show::kName, offsetof(GROUP, marking), false, markings,
     Edit::kPick, {15, 14}, 33, "Markings", 0, 0},
    {"Form:", {3, 4}, {9, 4}, "What Formation the Group will try to stay in",
     Show::kName, offsetof(GROUP, formation), false, form,
     Edit::kPick, {15, 14}, 33, "Formation", 0, 0},
    {"Mssl:", {3, 5}, {9, 5}, "Missile Type",
     Show::kName, offsetof(GROUP, warhead), false, missile,
     Edit::kPick, {15, 14}, 33, "Missile Type", 0, 0},
    {"Beam:", {3, 6}, {9, 6}, "Beam Weapon Type",
     Show::kName, offsetof(GROUP, beam_weapon), false, beam,
     Edit::kPick, {15, 14}, 33, "Beam Type", 0, 0},
    {"AI:", {5, 7}, {9, 7}, "How smart this Group is",
     Show::kName, offsetof(GROUP, ai_rating), false, ai,
     Edit::kPick, {15, 14}, 33, "AI Level", 0, 0},
    {"Talk:", {3, 8}, {9, 8}, "Talk Off, this Group will not respond to your commands",
     Show::kOnOff, offsetof(GROUP, talk), false, nullptr,
     Edit::kTalk, kNoPos, 0, nullptr, 0, 0},
    {"Diff:", {3, 9}, {9, 9}, "Difficulty Level this Group will appear at",
     Show::kName, offsetof(GROUP, difficulty), true, level,
     Edit::kPick, {15, 14}, 33, "Diff. Level", 0, 0},
    {"Start1:", {27, 1}, {35, 1}, "Conditions required to Start",
     Show::kStartTrigger, offsetof(GROUP, start1), true, nullptr,
     Edit::kTrigger, kNoPos, 0, nullptr, 0, 0},
    {"Log Op:", {27, 2}, {35, 2}, "Logical Operator",
     Show::kAndOr, offsetof(GROUP, start_or), false, nullptr,
     Edit::kLogOp, kNoPos, 0, nullptr, 0, 0},
    {"Start2:", {27, 3}, {35, 3}, "Condition (number 2) required to Start",
     Show::kStartTrigger, offsetof(GROUP, start2), true, nullptr,
     Edit::kTrigger, kNoPos, 0, nullptr, 0, 0},
    {"Time:", {29, 4}, {35, 4}, "Time to wait before starting, after start conditions are met",
     Show::kTime, offsetof(GROUP, delay_min), false, nullptr,
     Edit::kTime, {35, 4}, 3, nullptr, 0, 99},
    {"Depart:", {27, 5}, {35, 5}, "When this Group will Depart the area",
     Show::kDepartTrigger, offsetof(GROUP, depart), true, nullptr,
     Edit::kTrigger, kNoPos, 0, nullptr, 0, 0},
};

// Window 3: items that open other editors.
const Field kWindow3[] = {
    {" [1] WAYPOINTS ", {2, 1}, kNoPos, "View or Edit Current Flight Group's WayPoints",
     Show::kNothing, 0, false, nullptr, Edit::kWaypoints, kNoPos, 0, nullptr, 0, 0},
    {" [2] ORDERS ", {2, 2}, kNoPos, "View or Edit Current Flight Group's Mission Orders",
     Show::kNothing, 0, false, nullptr, Edit::kOrders, kNoPos, 0, nullptr, 0, 0},
    {" [3] MOTHERSHIPS ", {2, 3}, kNoPos,
     "View or Edit Current Flight Group's Assigned Mother Ships",
     Show::kNothing, 0, false, nullptr, Edit::kMotherShips, kNoPos, 0, nullptr, 0, 0},
};

template <size_t N>
constexpr int Count(const Field (&)[N]) { return static_cast<int>(N); }

const FieldWindow kWindows[] = {
    {1, 3, 58, 12, kWindow1, Count(kWindow1)},
    {1, 14, 80, 24, kWindow2, Count(kWindow2)},
    {61, 3, 79, 12, kWindow3, Count(kWindow3)},
};
constexpr int kWindowCount = sizeof kWindows / sizeof kWindows[0];

// Seconds of "Time:" follow the minutes in their own field.
constexpr Pos kSecondsAt = {38, 4};
constexpr int kSecondsMax = 59;

// Pick lists of the goal editor's second step and of the trigger editor (screen positions).
const char kGoalAmountTitle[] = "Sub-Action";
constexpr Pos kTriggerListAt = {15, 14};
constexpr int kTriggerListWidth = 25;
constexpr int kTriggerTargetWidth = 30;

constexpr int kBonusUnit = 50;  // bonus_points counts units of 50 points
constexpr int kMaxCraft = 9;
constexpr int kMaxWaves = 9;

// The help line, across the screen under window 2.
constexpr int kHelpRow = 24;
// The title bar and the frame between the windows.
constexpr int kTitleX = 33;
constexpr int kFileNameWidth = kTitleX - 2;  // a long file name stops short of the title
constexpr int kFrameColumn = 60;
constexpr int kFrameRow = 13;
constexpr uint8_t kFrameVertical = 0xBA;    // ║
constexpr uint8_t kFrameHorizontal = 0xCD;  // ═
constexpr uint8_t kFrameJoint = 0xCA;       // ╩

const FieldWindow* WindowOf(int window) {
  return window >= 1 && window <= kWindowCount ? &kWindows[window - 1] : nullptr;
}

void Activate(const FieldWindow& w) { ::window(w.left, w.top, w.right, w.bottom); }

uint8_t* Member(GROUP* g, const Field& f) { return reinterpret_cast<uint8_t*>(g) + f.member; }
const uint8_t* Member(const GROUP* g, const Field& f) {
  return reinterpret_cast<const uint8_t*>(g) + f.member;
}
int Code(const GROUP* g, const Field& f) {
  const uint8_t b = *Member(g, f);
  return f.is_signed ? static_cast<int8_t>(b) : b;
}
void SetCode(GROUP* g, const Field& f, int code) { *Member(g, f) = static_cast<uint8_t>(code); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string GoalText(const GOAL& goal) {
  if (goal.condition == kGoalNotSet) return "None";
  return Format("%s, %s", NameOf(cmp, goal.condition).c_str(),
                NameOf(sub_mission, goal.amount).c_str());
}

std::string SpecialShipText(const GROUP& g) {
  if (g.special_random == 1) return "Random";
  if (g.special_ship == g.number) return "None";
  return Format("%.2d", g.special_ship + 1);
}

std::string TriggerText(const TRIGGER& t, const char* always) {
  if (t.condition == kConditionAlways) return always;
  if (t.condition == kConditionNone) return "NONE";
  std::string text;
  switch (t.target_type) {
    case kTargetFlightGroup: text = Format("(%d) FG %d ", t.target, t.target + 1); break;
    case kTargetShipType: {
      // The craft type is entry target + 1 of ship, so -1 reads "None"; a code that names no
      // craft is shown as stored.
      const CodeName craft = NameOf(ship, t.target + 1);
      text = craft.named() ? Format("%s ", craft.c_str()) : Format("<%d> ", t.target);
      break;
    }
    case kTargetIff: text = Format("IFF: %s ", NameOf(IFF, t.target).c_str()); break;
    default: break;
  }
  return text + NameOf(action, t.condition).c_str();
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
    case Show::kBonus: return Format("%d", Code(g, f) * kBonusUnit);
    case Show::kGoal: return GoalText(*reinterpret_cast<const GOAL*>(m));
    case Show::kSpecialShip: return SpecialShipText(*g);
    case Show::kOnOff: return *m == 0 ? "OFF" : "ON";
    case Show::kAndOr: return *m == 0 ? "AND" : "OR";
    case Show::kStartTrigger: return TriggerText(*reinterpret_cast<const TRIGGER*>(m), "ALWAYS");
    case Show::kDepartTrigger: return TriggerText(*reinterpret_cast<const TRIGGER*>(m), "Always");
    case Show::kTime: return Format("%.2d:%.2d", m[0], m[1]);
  }
  return "";
}

// A 12-byte text field through the text editor. The editor works on a terminated copy, so that a
// field filled to its last byte is never read past; the bytes after the text stay as they were.
void EditText(GROUP* g, const Field& f) {
  char text[kNameSize + 1];
  std::memcpy(text, Member(g, f), kNameSize);
  text[kNameSize] = '\0';
  GetString2(f.edit_at.x, f.edit_at.y, f.size, text);
  std::memcpy(Member(g, f), text, kNameSize);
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
void StepCraftCount(GROUP* g) {
  const bool none = g->special_ship == g->number;
  int number = g->number + 1;
  if (number > kMaxCraft) number = 1;
  g->number = static_cast<uint8_t>(number);
  if (none) g->special_ship = g->number;
  if (g->special_ship > g->number) g->special_ship = g->number;
}

void StepWaves(GROUP* g) {
  int waves = g->waves + 1;
  if (waves > kMaxWaves) waves = 0;
  g->waves = static_cast<uint8_t>(waves);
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
  t->condition = static_cast<int8_t>(GetPickList(kTriggerListAt.x, kTriggerListAt.y,
                                                 kTriggerListWidth, action, t->condition,
                                                 "Action"));
  if (t->condition != kConditionAlways && t->condition != kConditionNone) {
    t->target_type = static_cast<int8_t>(GetPickList(kTriggerListAt.x, kTriggerListAt.y,
                                                     kTriggerListWidth, depend, t->target_type,
                                                     "Depend Type"));
    switch (t->target_type) {
      case kTargetShipType:
        t->target = static_cast<int8_t>(GetPickList(kTriggerListAt.x, kTriggerListAt.y,
                                                    kTriggerTargetWidth, DepShip, t->target,
                                                    "Ship Type"));
        break;
      case kTargetIff:
        t->target = static_cast<int8_t>(GetPickList(kTriggerListAt.x, kTriggerListAt.y,
                                                    kTriggerTargetWidth, IFF, t->target,
                                                    "IFF: Code"));
        break;
      case kTargetFlightGroup:
        t->target = static_cast<int8_t>(SelectFlights(0, 0));  // Esc names the first group
        break;
      default:
        break;  // other types keep their raw target
    }
  }
  subFlightsGroupViewClearScreen(g);
}

}  // namespace

void subFlightsGroupViewClearScreen(GROUP* g) {
  textcolor(WHITE);
  textbackground(BLACK);
  window(1, 1, 80, 25);
  clrscr();
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(1, 1);
  cprintf("%80s", "");
  gotoxy(kTitleX, 1);
  cprintf("Flight Groups");
  gotoxy(1, 1);
  cputs_fitted(cfg.found.ff_name, kFileNameWidth);
  const int name_len = static_cast<int>(strnlen(g->name, kNameSize));
  gotoxy(80 - name_len, 1);
  cprintf("%.*s", name_len, g->name);
  textcolor(LIGHTBLUE);
  textbackground(BLACK);
  for (int row = 2; row < kFrameRow; ++row) {
    gotoxy(kFrameColumn, row);
    putch(kFrameVertical);
  }
  gotoxy(1, kFrameRow);
  for (int col = 1; col <= 79; ++col) putch(kFrameHorizontal);
  gotoxy(kFrameColumn, kFrameRow);
  putch(kFrameJoint);
  DisplayWindow(g, -1, 2);
  DisplayWindow(g, -1, 1);
  DisplayWindow(g, -1, 3);
}

int DisplayWindow(GROUP* g, int field, int window) {
  const FieldWindow* w = WindowOf(window);
  if (!w) return 0;
  Activate(*w);
  for (int i = 0; i < w->count; ++i) {
    const Field& f = w->fields[i];
    textcolor(YELLOW);
    if (i == field) {
      textbackground(BLUE);
      ::window(1, 1, 80, 25);
      textcolor(WHITE);
      gotoxy(1, kHelpRow);
      cprintf("%-79s", f.help);
      textcolor(YELLOW);
      Activate(*w);
    } else {
      textbackground(BLACK);
    }
    gotoxy(f.label_at.x, f.label_at.y);
    cprintf("%s", f.label);
  }
  textcolor(WHITE);
  textbackground(BLACK);
  for (int i = 0; i < w->count; ++i) {
    const Field& f = w->fields[i];
    if (f.show == Show::kNothing) continue;
    gotoxy(f.value_at.x, f.value_at.y);
    cprintf("%s", ValueText(g, f).c_str());
  }
  if (field < 0) return 0;
  return getch();
}

int GroupView(GROUP* g, int /*index*/) {
  subFlightsGroupViewClearScreen(g);
  Activate(kWindows[0]);
  textcolor(YELLOW);
  textbackground(BLACK);
  int window = 1, field = 0;
  int key = DisplayWindow(g, field, window);
  while (key != keys::kEsc) {
    if (key == keys::kTab) {
      window = window % kWindowCount + 1;
      field = 0;
      for (int w = 1; w <= kWindowCount; ++w) DisplayWindow(g, -1, w);
    } else if (key == 0) {
      const int scan = getch();
      if (scan == keys::kUp && field > 0) --field;
      if (scan == keys::kDown && field < kWindows[window - 1].count - 1) ++field;
    } else if (key == keys::kEnter) {
      DoWindowAction(window, field, g);
    }
    key = DisplayWindow(g, field, window);
  }
  return 1;
}

void DoWindowAction(int window, int field, GROUP* g) {
  cfg.unsaved = 1;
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
    // The waypoint, order and arrival/departure editors are not in this version; like them, the
    // item ends on a redrawn screen.
    case Edit::kWaypoints:
    case Edit::kOrders:
    case Edit::kMotherShips: subFlightsGroupViewClearScreen(g); break;
  }
  Activate(*w);
  textbackground(BLACK);
  clrscr();
}
