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
#include "scrn/listkeys.h"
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


// The list's own page rule: PgUp a box-full back, with the selection in the first box; PgDn a
// box-full on while one is left behind the boxes shown, else to the last message alone in the
// first box; End shows the last three and selects the last; Home the first.
bool MessagePageKey(ListView* v, Act action) {
  const int count = v->count;
  switch (action) {
    case Act::kFirst: v->top = v->sel = 0; return true;
    case Act::kPageUp:
      v->top = std::max(v->top - kBoxes, 0);
      v->sel = v->top;
      return true;
    case Act::kPageDown:
      if (v->sel < count - kBoxes) {
        v->top = v->top + kBoxes < count - 1 ? v->top + kBoxes : count - 1;
        v->sel = v->top;
      }
      return true;
    case Act::kLast:
      if (count > 0) {
        v->top = std::max(count - kBoxes, 0);
        v->sel = count - 1;
      }
      return true;
    default: return false;
  }
}

// The message of the box under a click, -1 for none.
int BoxUnder(const MouseEvent& m, int top) {
  for (int k = 0; k < kBoxes; ++k)
    if (m.row >= kBoxRows[k] && m.row < kBoxRows[k] + kFrameRows) return top + k;
  return -1;
}

bool MessageMatches(int i, const std::string& typed) {
  const std::string text(msg[i].text, strnlen(msg[i].text, kMessageTextSize));
  return StartsWithTyped(text.c_str(), typed);
}

}  // namespace

int RadioMessages() {
  ListView v{.sel = 0, .top = 0, .count = Count(), .rows = kBoxes};
  int& selected = v.sel;
  int& top = v.top;
  // An undo or redo, here or in the editor of a message, may add or take away messages: the
  // selection stays on one that is there.
  auto keep_in_list = [&] {
    selected = std::max(std::min(selected, Count() - 1), 0);
    top = std::min(top, selected);
  };
  const ListRules rules{
      .screen = KeyScreen::radio_list,
      .page = MessagePageKey,
      .entry_at = [&v](const MouseEvent& m) { return BoxUnder(m, v.top); },
      .read = [&] {
        const Input in = ScreenKey([&] {
          keep_in_list();
          DrawBox(selected, top);
        }, InputFrom::kKeysAndMouse);
        v.count = Count();  // an undo may have added or taken away messages
        return in;
      }};
  const Rect screen = {1, 1, kScreenCols, kScreenRows};
  ListFinder finder;
  DrawBox(selected, top);
  for (;;) {
    const int before = selected, top_before = top;
    bool redraw = false;
    Input in;
    const ListInput done = ReadListInput(&v, &finder, screen, MessageMatches, rules, &in);
    if (done == ListInput::kCancel) return 1;
    const int count = Count();
    std::string note;
    if (done == ListInput::kChoose) {
      if (count > 0) ModMessage(&msg[selected]);
      keep_in_list();
      redraw = true;
    } else if (done == ListInput::kOwnKey) {
      switch (KeyAction(KeyScreen::radio_list, in.key)) {
        case Act::kKeysHelp:
          ShowKeysHelp(KeyScreen::radio_list);
          break;
        case Act::kMoveEarlier:
          MoveMessage(&selected, -1);
          break;
        case Act::kMoveLater:
          MoveMessage(&selected, 1);
          break;
        case Act::kCopy:
          if (count > 0) note = CopyMessage(selected);
          break;
        case Act::kPaste: {
          int pasted = -1;
          note = PasteMessage(&pasted);
          if (pasted >= 0) selected = pasted;
          redraw = true;
          break;
        }
        case Act::kAdd:
          InsertMessage();
          keep_in_list();
          redraw = true;
          break;
        case Act::kRemove:
          // The messages behind it move down; the array keeps its storage.
          note = DeleteMessageStep(selected);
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
