// The radio message editor: text, short identifier, the two send conditions and the operator of
// one record, changed in place; F1 shows the record's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "editors/flights.h"
#include "editors/messages.h"
#include "editors/messages_parts.h"
#include "mission/names.h"
#include "scrn/console.h"
#include "scrn/picklist.h"
#include "scrn/sclass.h"
#include "scrn/twclass.h"
#include "shell/main.h"

namespace {

constexpr int kConditionAlways = 0;
constexpr int kTargetFlightGroup = 1;
constexpr int kTargetShipType = 2;
constexpr int kTargetIff = 5;

// What Enter does on a field.
enum class Edit { kText, kShortId, kSend1, kOperator, kSend2 };

struct Pos {
  int x, y;
};

struct Field {
  const char* label;
  Pos label_at;
  Pos value_at;
  Edit edit;
};

const Field kFields[] = {
    {.label = " Message:", .label_at = {2, 3}, .value_at = {12, 3}, .edit = Edit::kText},
    {.label = "Short ID:", .label_at = {2, 4}, .value_at = {12, 4}, .edit = Edit::kShortId},
    {.label = "(1) Send When:", .label_at = {2, 5}, .value_at = {17, 5}, .edit = Edit::kSend1},
    {.label = "     OP:", .label_at = {2, 6}, .value_at = {17, 6}, .edit = Edit::kOperator},
    {.label = "(2) Send When:", .label_at = {2, 7}, .value_at = {17, 7}, .edit = Edit::kSend2},
};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];

constexpr int kFrameRow = 2;
constexpr int kClearFrom = 9;  // rows 9 to 25 are cleared under the values
constexpr int kTextField = 63;     // at most 62 characters are typed
constexpr int kShortIdField = 15;  // at most 14

// The condition's pick lists (screen positions).
constexpr Pos kListAt = {15, 14};
constexpr int kListWidth = 25;
constexpr int kTargetWidth = 30;

// The raw dump under the values.
constexpr int kDumpTitleRow = 10;
constexpr int kDumpRuleLength = 16;
constexpr uint8_t kRule = 0xC4;  // ─

// Condition editing: the action, then for any condition but Always its target type and, for
// the types that have one, its target. Esc in a list keeps what was there.
void EditSend(SEND& s) {
  s.condition = static_cast<int8_t>(
      GetPickList(kListAt.x, kListAt.y, kListWidth, action, s.condition, "Action"));
  if (s.condition == kConditionAlways) return;
  s.target_type = static_cast<int8_t>(
      GetPickList(kListAt.x, kListAt.y, kListWidth, depend, s.target_type, "Depend Type"));
  switch (s.target_type) {
    case kTargetShipType:
      s.target = static_cast<int8_t>(
          GetPickList(kListAt.x, kListAt.y, kTargetWidth, DepShip, s.target, "Ship Type"));
      break;
    case kTargetIff:
      s.target = static_cast<int8_t>(
          GetPickList(kListAt.x, kListAt.y, kTargetWidth, IFF, s.target, "IFF: Code"));
      break;
    case kTargetFlightGroup:
      s.target = static_cast<int8_t>(SelectFlights(0, 0));  // Esc names the first group
      break;
    default:
      break;  // other types keep their target
  }
}

void EditField(MESSAGE* m, const Field& f) {
  switch (f.edit) {
    case Edit::kText:
      GetFieldString2(f.value_at.x, f.value_at.y, kTextField, m->text, kMessageTextSize);
      break;
    case Edit::kShortId:
      GetFieldString2(f.value_at.x, f.value_at.y, kShortIdField, m->short_id, kShortIdSize);
      break;
    case Edit::kSend1: EditSend(m->send1); break;
    case Edit::kOperator: m->send_or = m->send_or == 0 ? 1 : 0; break;
    case Edit::kSend2: EditSend(m->send2); break;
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
  window(1, 1, 80, 25);
  clrscr();
  int field = 0;
  DisplayModMessage(m);
  Message(field);
  for (;;) {
    const int key = getch();
    if (key == 0) {
      switch (getch()) {
        case keys::kF1: ShowRawMessageModData(m); break;
        case keys::kUp: if (field > 0) --field; break;
        case keys::kDown: if (field < kFieldCount - 1) ++field; break;
        default: break;
      }
      Message(field);
      continue;
    }
    if (key == keys::kEnter) {
      cfg.unsaved = 1;  // also when the edit is cancelled
      EditField(m, kFields[field]);
    }
    DisplayModMessage(m);
    Message(field);
    if (key == keys::kEsc) return 0;
  }
}

int DisplayModMessage(const MESSAGE* m) {
  window(1, 1, 80, 25);
  textcolor(WHITE);
  textbackground(BLACK);
  DrawMessageFrame(kFrameRow);
  window(1, kClearFrom, 80, 25);
  clrscr();
  window(1, 1, 80, 25);
  textcolor(LIGHTCYAN);
  for (const Field& f : kFields) {
    gotoxy(f.value_at.x, f.value_at.y);
    switch (f.edit) {
      case Edit::kText:
        cprintf("%-*.*s", kMessageTextSize, kMessageTextSize, m->text);
        break;
      case Edit::kShortId:
        cprintf("%-*.*s", kShortIdSize, kShortIdSize, m->short_id);
        break;
      case Edit::kSend1: cprintf("%s", SendText(m->send1).c_str()); break;
      case Edit::kOperator: cprintf("%s", OperatorText(m->send_or, true)); break;
      case Edit::kSend2: cprintf("%s", SendText(m->send2).c_str()); break;
    }
  }
  return 1;
}

void Message(int selected) {
  window(1, 1, 80, 25);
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
  window(1, 1, 80, 25);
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
  WaitForKey();
}

void DrawMessageFrame(int row) {
  const uint8_t* f = kSingleFrame;
  gotoxy(1, row);
  putch(f[TOP_LEFT]);
  for (int i = 0; i < 78; ++i) putch(f[HORIZONTAL]);
  putch(f[TOP_RIGHT]);
  for (int line = 0; line < 5; ++line) {
    putch(f[VERTICAL]);
    for (int i = 0; i < 78; ++i) putch(' ');
    putch(f[VERTICAL]);
  }
  putch(f[BOTTOM_LEFT]);
  for (int i = 0; i < 78; ++i) putch(f[HORIZONTAL]);
  putch(f[BOTTOM_RIGHT]);
}
