// "MISSION OPTIONS": the three mission-wide goals, each two trigger parts joined by an operator,
// and the names and states of the extra IFF codes 3 to 6 that the header holds.
#include "editors/options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "editors/targets.h"
#include "editors/titlebar.h"
#include "editors/undo_keys.h"
#include "mission/codes.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/dialog.h"
#include "scrn/fieldclick.h"
#include "scrn/helpline.h"
#include "scrn/picklist.h"
#include "scrn/sclass.h"
#include "scrn/twclass.h"
#include "state/state.h"

namespace options {
namespace {

// What a row shows and edits.
enum class Kind {
  kGoalPart,  // a trigger part of a goal
  kOperator,  // the operator joining a goal's two parts
  kIffState,  // an IFF code's on/off byte
  kIffName,   // an IFF code's name
};

struct Row {
  const char* label;
  Pos label_at;
  Pos value_at;
  const char* help;
  Kind kind;
  GOALSET GLOBALGOALS::*goal = nullptr;  // the goal of a part or an operator
  TRIGGER GOALSET::*part = nullptr;      // which part
  int iff = 0;                           // header entry of an IFF row (0 is IFF code 3)
};

const Row kRowTable[kRows] = {
    {.label = "PRIMARY1:", .label_at = {2, 5}, .value_at = {12, 5},
     .help = "Overall Primary Goals part 1",
     .kind = Kind::kGoalPart, .goal = &GLOBALGOALS::primary, .part = &GOALSET::part1},
    {.label = "OP:", .label_at = {8, 6}, .value_at = {12, 6},
     .help = "Logical Operator for Primary mission goals: And needs both parts, Or just one",
     .kind = Kind::kOperator, .goal = &GLOBALGOALS::primary},
    {.label = "PRIMARY2:", .label_at = {2, 7}, .value_at = {12, 7},
     .help = "Overall Primary Goals part 2",
     .kind = Kind::kGoalPart, .goal = &GLOBALGOALS::primary, .part = &GOALSET::part2},
    {.label = "SECNDRY1:", .label_at = {2, 9}, .value_at = {12, 9},
     .help = "Overall Secondary Goals part 1",
     .kind = Kind::kGoalPart, .goal = &GLOBALGOALS::secondary, .part = &GOALSET::part1},
    {.label = "OP:", .label_at = {8, 10}, .value_at = {12, 10},
     .help = "Logical Operator for Secondary mission goals: And needs both parts, Or just one",
     .kind = Kind::kOperator, .goal = &GLOBALGOALS::secondary},
    {.label = "SECNDRY2:", .label_at = {2, 11}, .value_at = {12, 11},
     .help = "Overall Secondary Goals part 2",
     .kind = Kind::kGoalPart, .goal = &GLOBALGOALS::secondary, .part = &GOALSET::part2},
    {.label = "BONUS1:", .label_at = {4, 13}, .value_at = {12, 13},
     .help = "Overall Bonus Goals part 1",
     .kind = Kind::kGoalPart, .goal = &GLOBALGOALS::bonus, .part = &GOALSET::part1},
    {.label = "OP:", .label_at = {8, 14}, .value_at = {12, 14},
     .help = "Logical Operator for Bonus mission goals: And needs both parts, Or just one",
     .kind = Kind::kOperator, .goal = &GLOBALGOALS::bonus},
    {.label = "BONUS2:", .label_at = {4, 15}, .value_at = {12, 15},
     .help = "Overall Bonus Goals part 2",
     .kind = Kind::kGoalPart, .goal = &GLOBALGOALS::bonus, .part = &GOALSET::part2},
    {.label = "IFF 3:", .label_at = {57, 5}, .value_at = {64, 5},
     .help = "IFF CODE 3. Use this to activate, or deactivate the iff name",
     .kind = Kind::kIffState, .iff = 0},
    {.label = "NAME:", .label_at = {58, 6}, .value_at = {64, 6},
     .help = "IFF CODE 3. Name of all ships belonging to this IFF code",
     .kind = Kind::kIffName, .iff = 0},
    {.label = "IFF 4:", .label_at = {57, 8}, .value_at = {64, 8},
     .help = "IFF CODE 4. Use this to activate, or deactivate the iff name",
     .kind = Kind::kIffState, .iff = 1},
    {.label = "NAME:", .label_at = {58, 9}, .value_at = {64, 9},
     .help = "IFF CODE 4. Name of all ships belonging to this IFF code",
     .kind = Kind::kIffName, .iff = 1},
    {.label = "IFF 5:", .label_at = {57, 11}, .value_at = {64, 11},
     .help = "IFF CODE 5. Use this to activate, or deactivate the iff name",
     .kind = Kind::kIffState, .iff = 2},
    {.label = "NAME:", .label_at = {58, 12}, .value_at = {64, 12},
     .help = "IFF CODE 5. Name of all ships belonging to this IFF code",
     .kind = Kind::kIffName, .iff = 2},
    {.label = "IFF 6:", .label_at = {57, 14}, .value_at = {64, 14},
     .help = "IFF CODE 6. Use this to activate, or deactivate the iff name",
     .kind = Kind::kIffState, .iff = 3},
    {.label = "NAME:", .label_at = {58, 15}, .value_at = {64, 15},
     .help = "IFF CODE 6. Name of all ships belonging to this IFF code",
     .kind = Kind::kIffName, .iff = 3},
};

// The title bar and the headings.
constexpr TextLine kTitle = {.x = 32, .y = 1, .text = "MISSION OPTIONS"};
constexpr int kFileNameX = 2;
const TextLine kHeadings[] = {{.x = 2, .y = 3, .text = "GLOBAL MISSION GOALS"},
                              {.x = 57, .y = 3, .text = "IFF CODES"}};

// The goals' side of the frame ends in this column.
constexpr int kGoalsRight = 55;

// The frame: runs of one line glyph, across or down.
struct Run {
  Pos from;
  int length;
  bool down;
  uint8_t glyph;
};
const Run kFrame[] = {
    {{23, 3}, 33, false, kSingleHorizontal},
    {{67, 3}, 11, false, kSingleHorizontal},
    {{78, 3}, 1, false, kSingleTopRight},
    {{1, 4}, kGoalsRight, false, kSingleHorizontal},
    {{kGoalsRight, 4}, 1, false, kSingleTopRight},
    {{1, 16}, kGoalsRight, false, kSingleHorizontal},
    {{kGoalsRight, 16}, 1, false, kSingleBottomRight},
    {{1, 17}, 78, false, kSingleHorizontal},
    {{78, 17}, 1, false, kSingleBottomRight},
    {{78, 4}, 13, true, kSingleVertical},
    {{kGoalsRight, 5}, 11, true, kSingleVertical},
};

constexpr int kHelpRow = 23;  // above the usual help row

// Pick lists of the goal editor (screen positions).
constexpr Pos kListAt = {15, 5};

// An IFF name: 11 bytes, edited with at most 10 characters typed.
constexpr int kIffNameSize = sizeof(IFFNAME::name);

void Print(const TextLine& line) {
  gotoxy(line.x, line.y);
  cprintf("%s", line.text);
}

TRIGGER& PartOf(const Row& r) { return gbl.*r.goal.*r.part; }
IFFNAME& IffOf(const Row& r) { return hdr.iff[r.iff]; }

void EditPart(TRIGGER& t) {
  t.condition = PickCondition(kListAt, t.condition);
  if (t.condition == kConditionAlways || t.condition == kConditionNone) {
    t.target_type = t.target = t.amount = 0;
    return;
  }
  PickTarget(kListAt, &t.target_type, &t.target);
  t.amount = static_cast<int8_t>(GetPickList(kListAt.x, kListAt.y, kTargetListWidth, GlobalSub,
                                             t.amount, "Sub-Action type"));
}

// Edits the name on a terminated copy, so that a name that fills all 11 bytes is never read
// past; only a changed name is written, and the bytes after its new end stay as they were.
void EditIffName(const Row& r) {
  char* name = IffOf(r).name;
  char text[kIffNameSize + 1];
  std::memcpy(text, name, kIffNameSize);
  text[kIffNameSize] = '\0';
  char edited[kIffNameSize + 1];
  std::memcpy(edited, text, sizeof edited);
  FullScreen();
  GetString2(r.value_at.x, r.value_at.y, kIffNameSize, edited);
  if (std::strcmp(edited, text) == 0) return;
  const size_t len = std::strlen(edited);
  std::memcpy(name, edited, len < kIffNameSize ? len + 1 : len);
}

}  // namespace

void OptionsClearScreen() {
  FullScreen();
  textcolor(WHITE);
  textbackground(BLACK);
  clrscr();
  DrawTitleBar(kFileNameX, kTitle.x, kTitle.text);
  textcolor(WHITE);
  textbackground(BLACK);
  for (const TextLine& h : kHeadings) Print(h);
  textcolor(LIGHTBLUE);
  for (const Run& run : kFrame) {
    for (int i = 0; i < run.length; ++i) {
      gotoxy(run.from.x + (run.down ? 0 : i), run.from.y + (run.down ? i : 0));
      putch(run.glyph);
    }
  }
}

void DisplayOptionsTxt(int row, int mode) {
  FullScreen();
  const bool lit = mode == 1;
  for (int i = 0; i < kRows; ++i) {
    const bool selected = lit && i == row;
    textcolor(selected ? YELLOW : WHITE);
    textbackground(selected ? BLUE : BLACK);
    gotoxy(kRowTable[i].label_at.x, kRowTable[i].label_at.y);
    cprintf("%s", kRowTable[i].label);
  }
  if (lit && row >= 0 && row < kRows) ShowHelpLine(kHelpRow, kRowTable[row].help);
  textcolor(WHITE);
  textbackground(BLACK);
}

void ShowOptions() {
  FullScreen();
  textcolor(LIGHTCYAN);
  textbackground(BLACK);
  for (const Row& r : kRowTable) {
    gotoxy(r.value_at.x, r.value_at.y);
    switch (r.kind) {
      case Kind::kGoalPart:  // stops short of the frame line on its right
        cputs_fitted(GoalPartText(PartOf(r)).c_str(), kGoalsRight - r.value_at.x);
        break;
      case Kind::kOperator: cprintf("%s", GoalOperatorText((gbl.*r.goal).op).c_str()); break;
      case Kind::kIffState: cprintf("%s", IffStateText(IffOf(r).state).c_str()); break;
      case Kind::kIffName: cprintf("%.*s", kIffNameSize, IffOf(r).name); break;
    }
  }
}

void DoWindowAction(int row) {
  if (row < 0 || row >= kRows) return;
  const Row& r = kRowTable[row];
  switch (r.kind) {
    case Kind::kGoalPart: EditPart(PartOf(r)); break;
    case Kind::kOperator: {
      int8_t& op = (gbl.*r.goal).op;
      op = op == 1 ? 0 : 1;
      break;
    }
    case Kind::kIffState: {
      uint8_t& state = IffOf(r).state;
      state = state == 0 ? 1 : 0;
      break;
    }
    case Kind::kIffName: EditIffName(r); break;
  }
}

}  // namespace options

void Options() {
  using namespace options;
  int row = 0;
  OptionsClearScreen();
  int key = keys::kNone;  // no key read yet: the first pass waits for one
  // The row's edit, then the screen drawn again over what it left.
  const auto open_row = [&row] {
    DoWindowAction(row);
    textbackground(BLACK);
    OptionsClearScreen();
  };
  for (;;) {
    DisplayOptionsTxt(row, 1);
    ShowOptions();
    if (KeyAction(KeyScreen::goals, key) == Act::kCancel) return;
    const Input in = ScreenKey(
        [&] {
          OptionsClearScreen();
          DisplayOptionsTxt(row, 1);
          ShowOptions();
        },
        InputFrom::kKeysAndMouse);
    key = in.key;
    if (in.IsMouse())
      key = ClickField(FieldUnder(in.mouse, kRowTable, Pos{1, 1}, kScreenCols), &row);
    switch (KeyAction(KeyScreen::goals, key)) {
      case Act::kFirst: row = 0; break;
      case Act::kLast: row = kRows - 1; break;
      case Act::kUp: row = row == 0 ? kRows - 1 : row - 1; break;
      case Act::kDown: row = row == kRows - 1 ? 0 : row + 1; break;
      case Act::kKeysHelp: ShowKeysHelp(KeyScreen::goals); break;
      case Act::kChoose: open_row(); break;
      default:
        // On a goal's part or an IFF's name, a letter or digit opens it with that key first.
        if (!in.IsMouse() && TypesText(key) &&
            (kRowTable[row].kind == Kind::kGoalPart || kRowTable[row].kind == Kind::kIffName)) {
          PutBackKey(key);
          open_row();
        }
        break;
    }
  }
}
