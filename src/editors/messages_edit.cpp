// The radio message editor: text, short identifier, the two send conditions and the operator of
// one record, changed in place; F1 shows the record's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "editors/messages.h"
#include "editors/messages_parts.h"
#include "editors/targets.h"
#include "editors/undo_keys.h"
#include "mission/names.h"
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

// What a field holds, and what Enter does on it.
enum class Edit {
  kText,      // a text of `bytes` bytes, edited in a field of `size` cells
  kSend,      // a send condition, edited through its pick lists
  kOperator,  // 0 becomes 1, anything else 0
};

struct Field {
  const char* label;
  Pos label_at;
  Pos value_at;
  Edit edit;
  size_t member;  // offset of the field in MESSAGE
  int bytes = 0;  // of a text
  int size = 0;   // of a text's field editor: it takes size - 1 characters
};

const Field kFields[] = {
    {.label = " Message:", .label_at = {2, 3}, .value_at = {12, 3}, .edit = Edit::kText,
     .member = offsetof(MESSAGE, text), .bytes = kMessageTextSize, .size = 63},
    {.label = "Short ID:", .label_at = {2, 4}, .value_at = {12, 4}, .edit = Edit::kText,
     .member = offsetof(MESSAGE, short_id), .bytes = kShortIdSize, .size = 15},
    {.label = "(1) Send When:", .label_at = {2, 5}, .value_at = {17, 5}, .edit = Edit::kSend,
     .member = offsetof(MESSAGE, send1)},
    {.label = "     OP:", .label_at = {2, 6}, .value_at = {17, 6}, .edit = Edit::kOperator,
     .member = offsetof(MESSAGE, send_or)},
    {.label = "(2) Send When:", .label_at = {2, 7}, .value_at = {17, 7}, .edit = Edit::kSend,
     .member = offsetof(MESSAGE, send2)},
};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];

template <typename T>
T& Member(MESSAGE* m, const Field& f) {
  return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(m) + f.member);
}
template <typename T>
const T& Member(const MESSAGE* m, const Field& f) {
  return *reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(m) + f.member);
}

constexpr int kFrameRow = 2;
constexpr int kClearFrom = 9;  // rows 9 to 25 are cleared under the values

// The condition's pick lists (screen positions).
constexpr Pos kListAt = {15, 14};

// The raw dump under the values.
constexpr int kDumpTitleRow = 10;
constexpr int kDumpRuleLength = 16;
constexpr uint8_t kRule = kSingleHorizontal;

// Condition editing: the action, then for any condition but Always its target type and, for
// the types that have one, its target. Esc in a list keeps what was there.
void EditSend(SEND& s) {
  s.condition = PickCondition(kListAt, s.condition);
  if (s.condition != kConditionAlways) PickTarget(kListAt, &s.target_type, &s.target);
}

void EditField(MESSAGE* m, const Field& f) {
  switch (f.edit) {
    case Edit::kText:
      GetFieldString2(f.value_at.x, f.value_at.y, f.size, &Member<char>(m, f), f.bytes);
      break;
    case Edit::kSend: EditSend(Member<SEND>(m, f)); break;
    case Edit::kOperator: {
      int8_t& op = Member<int8_t>(m, f);
      op = op == 0 ? 1 : 0;
      break;
    }
  }
}

// The raw dump: one line per field, in record order. Numbers print in decimal and hex; a
// signed byte is widened to 16 bits first, so 0xFF prints as -1 (FFFFH), or 255 (FFH) unsigned.
enum class Dump { kUnsigned, kSigned, kText };
struct DumpLine {
  const char* label;
  size_t offset;
  Dump kind;
  int size;  // of a text field
};
const DumpLine kDumpLines[] = {
    {"  A1", offsetof(MESSAGE, byte_00), Dump::kUnsigned, 0},
    {"  A2", offsetof(MESSAGE, byte_01), Dump::kUnsigned, 0},
    {" MSG", offsetof(MESSAGE, text), Dump::kText, kMessageTextSize},
    {" S1A", offsetof(MESSAGE, send1.condition), Dump::kSigned, 0},
    {" S1D", offsetof(MESSAGE, send1.target_type), Dump::kSigned, 0},
    {"S1DO", offsetof(MESSAGE, send1.target), Dump::kSigned, 0},
    {"LOGI", offsetof(MESSAGE, send_or), Dump::kSigned, 0},
    {" S2A", offsetof(MESSAGE, send2.condition), Dump::kSigned, 0},
    {" S2D", offsetof(MESSAGE, send2.target_type), Dump::kSigned, 0},
    {"S2DO", offsetof(MESSAGE, send2.target), Dump::kSigned, 0},
    {"  C2", offsetof(MESSAGE, byte_73), Dump::kSigned, 0},
    {"SHRT", offsetof(MESSAGE, short_id), Dump::kText, kShortIdSize},
};

void DumpField(const MESSAGE* m, const DumpLine& line) {
  const uint8_t* at = reinterpret_cast<const uint8_t*>(m) + line.offset;
  cprintf("%s: ", line.label);
  switch (line.kind) {
    case Dump::kUnsigned: cprintf("%d (%.02XH)", *at, *at); break;
    case Dump::kSigned: {
      const int16_t wide = static_cast<int8_t>(*at);
      cprintf("%d (%.02XH)", wide, static_cast<uint16_t>(wide));
      break;
    }
    case Dump::kText: cprintf("%.*s", line.size, reinterpret_cast<const char*>(at)); break;
  }
}

}  // namespace

int ModMessage(MESSAGE* m) {
  const history::MessageOnScreen on_screen(&m);
  FullScreen();
  clrscr();
  int field = 0;
  DisplayModMessage(m);
  Message(field);
  for (;;) {
    const Input in = ScreenKey([&] {
      DisplayModMessage(m);
      Message(field);
    }, InputFrom::kKeysAndMouse);
    int key = in.key;
    if (in.IsMouse()) {
      const int before = field;
      key = ClickField(FieldUnder(in.mouse, kFields, Pos{1, 1}, kScreenCols), &field);
      if (field != before) Message(field);
      if (key != keys::kEnter) continue;
    }
    const Act action = KeyAction(KeyScreen::radio_message, key);
    if (keys::IsExtended(key)) {
      switch (action) {
        case Act::kRawBytes: ShowRawMessageModData(m); break;
        case Act::kUp: if (field > 0) --field; break;
        case Act::kDown: if (field < kFieldCount - 1) ++field; break;
        default: break;
      }
      Message(field);
      continue;
    }
    if (action == Act::kChoose) {
      EditField(m, kFields[field]);
    } else if (!in.IsMouse() && TypesText(key) && kFields[field].edit != Edit::kOperator) {
      PutBackKey(key);  // the text's first key, or the first letter found in the Action list
      EditField(m, kFields[field]);
    }
    if (action == Act::kKeysHelp) ShowKeysHelp(KeyScreen::radio_message);
    DisplayModMessage(m);
    Message(field);
    if (action == Act::kCancel) return 0;
  }
}

int DisplayModMessage(const MESSAGE* m) {
  FullScreen();
  DrawMessageFrame(kFrameRow, ATTR(WHITE, BLACK));
  window(1, kClearFrom, kScreenCols, kScreenRows);
  textattr(ATTR(WHITE, BLACK));
  clrscr();
  FullScreen();
  textcolor(LIGHTCYAN);
  for (const Field& f : kFields) {
    gotoxy(f.value_at.x, f.value_at.y);
    switch (f.edit) {
      case Edit::kText: cprintf("%-*.*s", f.bytes, f.bytes, &Member<char>(m, f)); break;
      case Edit::kSend: cprintf("%s", SendText(Member<SEND>(m, f)).c_str()); break;
      case Edit::kOperator: cprintf("%s", OperatorText(Member<int8_t>(m, f), true)); break;
    }
  }
  // F1 is the raw bytes here, so the bottom row names the key that opens the keys help.
  ShowHelpLine(kNoteRow, KeysLine(KeysOf(KeyScreen::radio_message)).c_str());
  return 1;
}

void Message(int selected) {
  FullScreen();
  for (int i = 0; i < kFieldCount; ++i) {
    const Field& f = kFields[i];
    textcolor(i == selected ? YELLOW : WHITE);
    textbackground(i == selected ? BLUE : BLACK);
    gotoxy(f.label_at.x, f.label_at.y);
    cprintf("%s", f.label);
  }
  textbackground(BLACK);
}

void ShowRawMessageModData(const MESSAGE* m) {
  FullScreen();
  textcolor(WHITE);
  textbackground(BLACK);
  gotoxy(1, kDumpTitleRow);
  cprintf("RAW MESSAGE DUMP");
  gotoxy(1, kDumpTitleRow + 1);
  for (int i = 0; i < kDumpRuleLength; ++i) putch(kRule);
  // Each line but the last ends in LF CR: down one row, back to column 1.
  gotoxy(1, kDumpTitleRow + 2);
  bool first = true;
  for (const DumpLine& line : kDumpLines) {
    if (!first) cprintf("\n\r");
    first = false;
    DumpField(m, line);
  }
  ReadKey();
}

void DrawMessageFrame(int row, int attr) {
  const int bottom = row + kFrameRows - 1;
  fill(1, row, kScreenCols, bottom, ' ', static_cast<char>(attr));
  frame(1, row, kScreenCols, bottom, SINGLE_LINE, static_cast<char>(attr));
}
