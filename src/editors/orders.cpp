// The order editor: three panels of fourteen fields each, one per order of the group.
#include "editors/orders.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "editors/chooser.h"
#include "editors/targets.h"
#include "editors/titlebar.h"
#include "editors/undo_keys.h"
#include "mission/grouplabel.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/fieldclick.h"
#include "scrn/helpline.h"
#include "scrn/picklist.h"
#include "scrn/sclass.h"
#include "scrn/twclass.h"
#include "state/history.h"
#include "state/state.h"

namespace {

constexpr int kMaxThrottle = 10;  // tenths of full power

// What a field holds, which decides how it is shown and edited.
enum class Kind {
  kCode,    // the order code: its number and its name, a pick list over orders
  kSpeed,   // the throttle as a percentage, one step per Enter
  kNumber,  // an unsigned byte in a number field where it stands
  kTarget,  // a (type, target) pair
};

struct OrderField {
  const char* label;
  Pos label_at;      // inside the panel
  Pos value_at;      // inside the panel; number fields are edited here
  const char* help;
  Kind kind;
  size_t member;     // offset in ORDER; for a target, of its type
  size_t target = 0;  // for a target, offset of the target in ORDER
  int digits = 0;     // for a number, the least digits shown
};

constexpr int kNumberFieldSize = 4;
constexpr int kNumberMax = 255;

const OrderField kFields[] = {
    {.label = "Orders:", .label_at = {2, 1}, .value_at = {10, 1},
     .help = "Primary Orders for this block",
     .kind = Kind::kCode, .member = offsetof(ORDER, code)},
    {.label = "Speed:", .label_at = {3, 2}, .value_at = {10, 2},
     .help = "% of Power to use for these Orders",
     .kind = Kind::kSpeed, .member = offsetof(ORDER, throttle)},
    {.label = "Repeats:", .label_at = {1, 3}, .value_at = {10, 3},
     .help = "Number of repeats, OR seconds to wait devided by 5 (+ actions)",
     .kind = Kind::kNumber, .member = offsetof(ORDER, repeats), .digits = 2},
    {.label = "SRepeat:", .label_at = {1, 4}, .value_at = {10, 4},
     .help = "How many times this ship will try to complete a Special Mission",
     .kind = Kind::kNumber, .member = offsetof(ORDER, special_repeats), .digits = 2},
    {.label = "Sub1:", .label_at = {23, 2}, .value_at = {29, 2},
     .help = "First Option effected by this action",
     .kind = Kind::kTarget, .member = offsetof(ORDER, sub1_type), .target = offsetof(ORDER, sub1)},
    {.label = "Sub2:", .label_at = {23, 3}, .value_at = {29, 3},
     .help = "Second Option effected by this Action",
     .kind = Kind::kTarget, .member = offsetof(ORDER, sub2_type), .target = offsetof(ORDER, sub2)},
    {.label = "Sub3:", .label_at = {23, 4}, .value_at = {29, 4},
     .help = "Third Option effected by this action",
     .kind = Kind::kTarget, .member = offsetof(ORDER, sub3_type), .target = offsetof(ORDER, sub3)},
    {.label = "Sub4:", .label_at = {23, 5}, .value_at = {29, 5},
     .help = "Fourth Option effected by this Action",
     .kind = Kind::kTarget, .member = offsetof(ORDER, sub4_type), .target = offsetof(ORDER, sub4)},
    {.label = "A1.1:", .label_at = {53, 2}, .value_at = {59, 2}, .help = "Unknown Value A1[0]",
     .kind = Kind::kNumber, .member = offsetof(ORDER, a1), .digits = 3},
    {.label = "A1.2:", .label_at = {53, 3}, .value_at = {59, 3}, .help = "Unknown Value A1[1]",
     .kind = Kind::kNumber, .member = offsetof(ORDER, a1) + 1, .digits = 3},
    {.label = "A2.1:", .label_at = {53, 4}, .value_at = {59, 4}, .help = "Unknown Value A2[0]",
     .kind = Kind::kNumber, .member = offsetof(ORDER, a2), .digits = 3},
    {.label = "A2.2:", .label_at = {53, 5}, .value_at = {59, 5}, .help = "Unknown Value A2[1]",
     .kind = Kind::kNumber, .member = offsetof(ORDER, a2) + 1, .digits = 3},
    {.label = "A3.1:", .label_at = {64, 2}, .value_at = {70, 2}, .help = "Unknown Value A3[0]",
     .kind = Kind::kNumber, .member = offsetof(ORDER, a3), .digits = 3},
    {.label = "A3.2:", .label_at = {64, 3}, .value_at = {70, 3}, .help = "Unknown Value A3[1]",
     .kind = Kind::kNumber, .member = offsetof(ORDER, a3) + 1, .digits = 3},
};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];
static_assert(kFieldCount == 14);
constexpr int kLastField = kFieldCount - 1;
// Left and Right move between the columns of fields on one row.
constexpr int kColumnStep = 4;
constexpr int kFirstOfSecondColumn = 4;
constexpr int kRightBelow = 10;  // from A2.1 on, no column lies to the right

// The rows of each order's panel on the screen.
struct Panel {
  int top, bottom;
};
constexpr Panel kPanels[kOrdersPerGroup] = {{3, 8}, {9, 14}, {15, 19}};
constexpr int kSlotNumberColumn = 77;

// The title row, the key line and the help line's colours.
constexpr int kTitleX = 31;
constexpr int kGroupNameX = 68;
constexpr int kKeyLineRow = 23;
constexpr int kUndoKeysX = 42;  // on the key line, after the F1 key
// F1 switches the group here: the key of the help screen is named on the key line.
const char kUndoKeys[] = " Ctrl-U Undo  Ctrl-R Redo  ? Keys ";
constexpr int kHelpAttr = ATTR(YELLOW, BLUE);

// Pick lists: the order codes, and the target type with its target (screen positions).
constexpr Pos kCodeListAt = {5, 3};
constexpr int kCodeListWidth = 74;
constexpr Pos kTargetListAt = {15, 14};

// The panel and field under a click; field -1 for none.
PanelField FieldOfClick(const MouseEvent& m) {
  for (int s = 0; s < kOrdersPerGroup; ++s) {
    const int hit = FieldUnder(m, kFields, Pos{1, kPanels[s].top}, kScreenCols);
    if (hit >= 0) return {s, hit};
  }
  return {};
}

void ActivatePanel(int slot) { window(1, kPanels[slot].top, kScreenCols, kPanels[slot].bottom); }

// A byte of the order, as the field's type reads it.
int8_t& Signed(ORDER& o, size_t member) { return reinterpret_cast<int8_t*>(&o)[member]; }
int8_t Signed(const ORDER& o, size_t member) { return reinterpret_cast<const int8_t*>(&o)[member]; }
uint8_t& Unsigned(ORDER& o, size_t member) { return reinterpret_cast<uint8_t*>(&o)[member]; }
uint8_t Unsigned(const ORDER& o, size_t member) {
  return reinterpret_cast<const uint8_t*>(&o)[member];
}

void ShowValue(const ORDER& o, const OrderField& f) {
  gotoxy(f.value_at.x, f.value_at.y);
  switch (f.kind) {
    case Kind::kCode: {
      const int code = Signed(o, f.member);
      cprintf("(%.2d) %s", code, NameOf(orders, code).c_str());
      break;
    }
    case Kind::kSpeed: cprintf("%s   ", SpeedText(Signed(o, f.member)).c_str()); break;
    case Kind::kNumber: cprintf("%.*d", f.digits, Unsigned(o, f.member)); break;
    case Kind::kTarget:
      cprintf("%s", OrderTargetText(Signed(o, f.member), Signed(o, f.target)).c_str());
      break;
  }
}

// The type list offers entry 0 as "None"; the shared name table is left as it is.
void EditTarget(ORDER& o, const OrderField& f) {
  const char* types[kDependNames + 1];
  std::copy(depend, depend + kDependNames + 1, types);
  types[kTargetNone] = "None";
  PickTarget(kTargetListAt, &Signed(o, f.member), &Signed(o, f.target),
             {.types = types, .keep_group_on_esc = true, .globals = true});
}

void DrawWholeScreen(GROUP* g, int field, int slot) {
  ClearDisplayOrders(g->name);
  for (int s = 0; s < kOrdersPerGroup; ++s) ShowOrders(g, s);
  DisplayOrders(field, slot, 1);
}

}  // namespace

void ClearDisplayOrders(const char* name) {
  FullScreen();
  textcolor(WHITE);
  textbackground(BLACK);
  clrscr();
  DrawTitleBar(1, kTitleX, "QAV Orders Builder");
  gotoxy(kGroupNameX, 1);
  cprintf("%12.*s", kNameSize, name);
  textcolor(WHITE);
  textbackground(BLACK);
  gotoxy(2, kKeyLineRow);
  cprintf(" F1 - Select NEW Flight Group to Edit ");
  gotoxy(kUndoKeysX, kKeyLineRow);
  cprintf("%s", kUndoKeys);
  for (int s = 0; s < kOrdersPerGroup; ++s) DisplayOrders(0, s, 0);
}

void DisplayOrders(int field, int slot, char highlight) {
  if (slot < 0 || slot >= kOrdersPerGroup) return;
  ActivatePanel(slot);
  for (int i = 0; i < kFieldCount; ++i) {
    const OrderField& f = kFields[i];
    const bool lit = highlight == 1 && i == field;
    if (lit) {
      textattr(kHelpAttr);  // the label's colours too
      ShowHelpLine(kHelpLineRow, f.help, kHelpAttr);
      ActivatePanel(slot);
    } else {
      textcolor(WHITE);
      textbackground(BLACK);
    }
    gotoxy(f.label_at.x, f.label_at.y);
    cprintf("%s", f.label);
  }
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(kSlotNumberColumn, 1);
  cprintf(" %d ", slot + 1);
  textbackground(BLACK);
}

void ShowOrders(GROUP* g, int slot) {
  if (slot < 0 || slot >= kOrdersPerGroup) return;
  ActivatePanel(slot);
  textcolor(YELLOW);
  textbackground(BLACK);
  for (const OrderField& f : kFields) ShowValue(g->order[slot], f);
}

namespace {

// A key typed on a field that opens it with the key first: a letter or digit on a list, a digit
// on a number; the speed steps and takes none.
bool TypesOnField(const OrderField& f, int key) {
  switch (f.kind) {
    case Kind::kCode:
    case Kind::kTarget: return TypesText(key);
    case Kind::kNumber: return TypesNumber(key, false);
    case Kind::kSpeed: return false;
  }
  return false;
}

}  // namespace

int DoOrdersAction(GROUP* g, int field, int slot) {
  if (field < 0 || field >= kFieldCount || slot < 0 || slot >= kOrdersPerGroup) return 1;
  ORDER& o = g->order[slot];
  const OrderField& f = kFields[field];
  switch (f.kind) {
    case Kind::kCode: {
      SaveScreen(vbuff);
      int8_t& code = Signed(o, f.member);
      code = static_cast<int8_t>(GetPickList(kCodeListAt.x, kCodeListAt.y, kCodeListWidth, orders,
                                             code, "Orders"));
      RestoreScreen(vbuff);
      break;
    }
    case Kind::kSpeed: {
      int8_t& throttle = Signed(o, f.member);
      throttle = static_cast<int8_t>(throttle >= kMaxThrottle ? 0 : throttle + 1);
      break;
    }
    case Kind::kNumber: {
      // Where the value stands: inside this order's panel.
      ActivatePanel(slot);
      uint8_t& value = Unsigned(o, f.member);
      value = static_cast<uint8_t>(GetInt2(f.value_at.x, f.value_at.y, kNumberFieldSize, value, 0,
                                           0, kNumberMax));
      break;
    }
    case Kind::kTarget: EditTarget(o, f); break;
  }
  DrawWholeScreen(g, field, slot);
  return 1;
}

int Orders(GROUP* g) {
  const history::GroupOnScreen on_screen(&g);
  int slot = 0, field = 0;
  bool done = false;
  ClearDisplayOrders(g->name);
  for (int s = 0; s < kOrdersPerGroup; ++s) ShowOrders(g, s);
  DisplayOrders(field, slot, 1);
  while (!done) {
    const Input in = ScreenKey([&] { DrawWholeScreen(g, field, slot); }, InputFrom::kKeysAndMouse);
    int key = in.key;
    if (in.IsMouse()) {
      PanelField at{slot, field};
      key = ClickField(FieldOfClick(in.mouse), &at);
      if (at.panel != slot) DisplayOrders(field, slot, 0);
      slot = at.panel;
      field = at.field;
    }
    const Act action = KeyAction(KeyScreen::orders, key);
    if (keys::IsExtended(key)) {
      switch (action) {
        case Act::kSwitchGroup: {
          SaveScreen(vbuff);
          // Until the editor is left; the caller keeps its own record.
          if (SwitchGroup(&g))
            DrawWholeScreen(g, field, slot);
          else
            RestoreScreen(vbuff);
          break;
        }
        case Act::kUp: field = field > 0 ? field - 1 : kLastField; break;
        case Act::kDown: field = field < kLastField ? field + 1 : 0; break;
        case Act::kFirst: field = 0; break;
        case Act::kLast: field = kLastField; break;
        case Act::kLeft:
          if (field >= kFirstOfSecondColumn) field -= kColumnStep;
          break;
        case Act::kRight:
          if (field < kRightBelow) field += kColumnStep;
          break;
        default: break;
      }
    } else if (action == Act::kNextWindow) {
      slot = (slot + 1) % kOrdersPerGroup;
      field = 0;
      for (int s = 0; s < kOrdersPerGroup; ++s) DisplayOrders(field, s, 0);
      DisplayOrders(field, slot, 1);
    } else if (action == Act::kChoose || (!in.IsMouse() && TypesOnField(kFields[field], key))) {
      if (action != Act::kChoose) PutBackKey(key);  // the first key of the list or the number
      DoOrdersAction(g, field, slot);
      ActivatePanel(slot);
      textbackground(BLACK);
      clrscr();
    } else if (action == Act::kKeysHelp) {
      ShowKeysHelp(KeyScreen::orders);
    } else if (action == Act::kCancel) {
      done = true;
    }
    DisplayOrders(field, slot, 1);
    ShowOrders(g, slot);
  }
  return 1;
}
