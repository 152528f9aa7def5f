// The radio message list: three messages at a time, moving through them, adding and removing.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "editors/messages.h"
#include "editors/messages_parts.h"
#include "editors/regroup.h"
#include "editors/undo_keys.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "scrn/twclass.h"
#include "state/state.h"

namespace {

constexpr int kBoxes = 3;
constexpr int kSelectedBox = ATTR(LIGHTRED, BLUE);  // the box of the selected message
constexpr int kOtherBox = ATTR(WHITE, BLACK);
constexpr int kBoxRows[kBoxes] = {2, 9, 16};
constexpr int kTitleX = 29;
const char kHelp[] =
    "   INS - Add Message         DEL - Remove Message      ENTER - Edit Message";
// The list's help line is not padded: the cells behind its text keep what they show.
constexpr int kHelpWidth = sizeof kHelp - 1;
constexpr int kHelpAttr = ATTR(WHITE, BLACK);

// A box's lines, relative to its top row: the labels at column 2, the values behind them.
struct BoxLine {
  int dy;
  const char* label;
  int value_x;
};
enum { LINE_TEXT, LINE_SHORT_ID, LINE_SEND1, LINE_OP, LINE_SEND2 };
const BoxLine kBoxLines[] = {
    {1, " Message: ", 12},
    {2, "Short ID: ", 12},
    {3, "(1) Send When:", 17},
    {4, "      OP:", 17},
    {5, "(2) Send When:", 17},
};
constexpr int kLabelX = 2;
constexpr int kNumberX = 76;  // the message's number, on the line of its second condition

int Count() { return std::max<int>(tie.messages, 0); }

void DrawOne(const MESSAGE& m, int number, int row) {
  textcolor(WHITE);
  for (const BoxLine& line : kBoxLines) {
    gotoxy(kLabelX, row + line.dy);
    cprintf("%s", line.label);
  }
  gotoxy(kNumberX, row + kBoxLines[LINE_SEND2].dy);
  cprintf("%.2d", number);
  const std::string values[] = {
      std::string(m.text, strnlen(m.text, kMessageTextSize)),
      std::string(m.short_id, strnlen(m.short_id, kShortIdSize)),
      SendText(m.send1).c_str(),
      OperatorText(m.send_or, false),
      SendText(m.send2).c_str(),
  };
  textcolor(YELLOW);
  for (int i = LINE_TEXT; i <= LINE_SEND2; ++i) {
    gotoxy(kBoxLines[i].value_x, row + kBoxLines[i].dy);
    cprintf("%s", values[i].c_str());
  }
}

// Ins: the new message is edited first and appended when its editor is left. It is refused
// before anything changes when the mission would no longer fit a mission file, and the larger
// array is taken before the editor opens, so that a refusal loses no typing.
void InsertMessage() {
  if (!MissionHasRoomFor(0, 1)) {
    Notice(kNoRoomForMessage);
    return;
  }
  const int count = Count();
  std::unique_ptr<MESSAGE, void (*)(void*)> grown(
      static_cast<MESSAGE*>(MissionAlloc((count + 1) * sizeof(MESSAGE))), MissionFree);
  if (!grown) {
    Notice(kNoMemoryForMessage);
    return;
  }
  MESSAGE fresh;
  ClearMessage(&fresh);
  // Leaving the editor always adds the message, so the mission has changed from here on; a
  // hangup meanwhile keeps the message with the rest.
  cfg.unsaved = 1;
  {
    const PendingMessage pending(&fresh);
    ModMessage(&fresh);
  }
  if (count) std::memcpy(grown.get(), msg, count * sizeof(MESSAGE));
  grown.get()[count] = fresh;
  MissionFree(msg);
  msg = grown.release();
  SetMissionCounts(tie.groups, count + 1);
}

// Del: the messages behind the selected one move down; the array keeps its storage. The last
// message is never removed.
void RemoveMessage(int selected) {
  const int count = Count();
  if (count > 1) {
    std::memmove(msg + selected, msg + selected + 1, (count - selected - 1) * sizeof(MESSAGE));
    SetMissionCounts(tie.groups, count - 1);
  }
  cfg.unsaved = 1;
}

}  // namespace

int RadioMessages() {
  int selected = 0, top = 0;
  // An undo or redo, here or in the editor of a message, may add or take away messages: the
  // selection stays on one that is there.
  auto keep_in_list = [&] {
    selected = std::max(std::min(selected, Count() - 1), 0);
    top = std::min(top, selected);
  };
  DrawBox(selected, top);
  for (;;) {
    const int before = selected, top_before = top;
    bool redraw = false;
    const int key = ScreenKey([&] {
      keep_in_list();
      DrawBox(selected, top);
    }).key;
    if (key == keys::kEsc) return 1;
    const int count = Count();
    std::string note;
    if (key == keys::kEnter) {
      if (count > 0) ModMessage(&msg[selected]);
      keep_in_list();
      redraw = true;
    } else if (key == '-' || key == '+') {
      MoveMessage(&selected, key == '-' ? -1 : 1);
    } else {
      switch (key) {
        case keys::kShiftUp:
          MoveMessage(&selected, -1);
          break;
        case keys::kShiftDown:
          MoveMessage(&selected, 1);
          break;
        case keys::kF5:
          if (count > 0) note = CopyMessage(selected);
          break;
        case keys::kF6: {
          int pasted = -1;
          note = PasteMessage(&pasted);
          if (pasted >= 0) selected = pasted;
          redraw = true;
          break;
        }
        case keys::kHome:
          top = selected = 0;
          break;
        case keys::kUp:
          if (selected > 0) {
            if (selected == top) --top;
            --selected;
          }
          break;
        case keys::kPgUp:
          top = std::max(top - kBoxes, 0);
          selected = top;
          break;
        case keys::kEnd:
          if (count > kBoxes - 1) {
            top = count - kBoxes;
            selected = count - 1;
          }
          break;
        case keys::kDown:
          if (selected < count - 1) {
            if (selected == top + kBoxes - 1) ++top;
            ++selected;
          }
          break;
        case keys::kPgDn:
          if (selected < count - kBoxes) {
            if (top + kBoxes < count - 1) {
              top += kBoxes;
              selected = top;
            } else {
              top = selected = count - 1;  // the last message alone in the first box
            }
          }
          break;
        case keys::kIns:
          InsertMessage();
          keep_in_list();
          redraw = true;
          break;
        case keys::kDel:
          RemoveMessage(selected);
          // The selection stays on a message, and at 0 on an empty list; the view follows it
          // when the removal took away the messages it showed.
          keep_in_list();
          redraw = true;
          break;
        default:
          break;
      }
    }
    // A move or a paste takes the view to the selection.
    if (selected != before && count > 0)
      top = std::clamp(top, std::max(selected - kBoxes + 1, 0), selected);
    // End after PgDn moves the view but not the selection, so the view counts too.
    if (redraw || selected != before || top != top_before || Count() == 1) DrawBox(selected, top);
    if (!note.empty()) ShowNoteUntilKey(note.c_str());
  }
}

void DrawBox(int selected, int top) {
  FullScreen();
  textcolor(GREEN);
  textbackground(BLACK);
  gotoxy(1, 1);
  cprintf("%*s", kScreenCols - 1, "");
  gotoxy(1, 1);
  cprintf(" (%.2d of %.2d)", selected + 1, static_cast<int>(tie.messages));
  gotoxy(kTitleX, 1);
  cprintf("RADIO MESSAGES BUILDER");
  for (int k = 0; k < kBoxes; ++k) {
    const int row = kBoxRows[k];
    const bool lit = k == selected - top;
    DrawMessageFrame(row, lit ? kSelectedBox : kOtherBox);
    textbackground(lit ? BLUE : BLACK);
    const int index = top + k;
    if (index >= 0 && index < Count()) DrawOne(msg[index], index + 1, row);
  }
  textattr(kHelpAttr);
  gotoxy(1, kHelpLineRow - 1);
  clreol();
  ShowHelpLine(kHelpLineRow, kHelp, kHelpAttr, kHelpWidth);
}
