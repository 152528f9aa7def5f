// The end-of-mission text editor.
#include "editors/messages.h"
#include "editors/titlebar.h"

#include "mission/wording.h"
#include "editors/undo_keys.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/fieldclick.h"
#include "scrn/sclass.h"
#include "state/state.h"

namespace {

// The six lines in pairs under three headings.
struct EndLine {
  int row;
  const char* label;
};
const EndLine kEndLines[kEndMessages] = {
    {4, "1:"}, {5, "2:"}, {8, "1:"}, {9, "2:"}, {12, "1:"}, {13, "2:"},
};
struct Heading {
  int row;
  const char* text;
};
// Each heading sits one row above its pair in kEndLines: row 3 heads rows 4 and 5.
const Heading kEndHeadings[kEndMessagePairs] = {
    {3, kEndMessageHeadings[0]},
    {7, kEndMessageHeadings[1]},
    {11, kEndMessageHeadings[2]},
};
constexpr int kEndTextX = 4;
constexpr int kEndTextField = 63;  // at most 62 characters are typed
constexpr int kTitleX = 29;

}  // namespace

int MissionMessages() {
  FullScreen();
  clrscr();
  int selected = 0;
  for (;;) {
    // Every pass paints the whole screen again, so the branches below change only the selection or
    // the text and never redraw.
    DisplayMissionMessageScreen(hdr, selected);
    const Input in = ScreenKey([&] { DisplayMissionMessageScreen(hdr, selected); },
                               InputFrom::kKeysAndMouse);
    int key = in.key;
    if (in.IsMouse()) {
      const int hit = FieldUnder(
          in.mouse, kEndMessages, [](int i) { return Pos{1, kEndLines[i].row}; }, kScreenCols);
      // A click may move the selection and is turned into a key, which then takes the same path as
      // a typed one.
      key = ClickField(hit, &selected);
    }
    const Act action = KeyAction(KeyScreen::end_texts, key);
    if (action == Act::kCancel) return 1;
    if (action == Act::kUp) {
      selected = selected == 0 ? kEndMessages - 1 : selected - 1;
    } else if (action == Act::kDown) {
      selected = selected == kEndMessages - 1 ? 0 : selected + 1;
    } else if (action == Act::kKeysHelp) {
      ShowKeysHelp(KeyScreen::end_texts);
    } else if (action == Act::kChoose) {
      // The text is edited directly in hdr, so leaving the screen has nothing to save or restore.
      GetFieldString2(kEndTextX, kEndLines[selected].row, kEndTextField, hdr.end_msg[selected],
                      kEndMessageSize);
    }
  }
}

void DisplayMissionMessageScreen(const HEADER& h, int selected) {
  FullScreen();
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(1, 1);
  cprintf("%*s", kScreenCols - 1, "");
  TitleBarFileName(1, kTitleX);
  gotoxy(kTitleX, 1);
  cprintf("Mission Message Editor");
  for (int i = 0; i < kEndMessages; ++i) {
    textbackground(i == selected ? BLUE : BLACK);
    gotoxy(1, kEndLines[i].row);
    cprintf("%s", kEndLines[i].label);
  }
  textbackground(BLACK);
  for (const Heading& heading : kEndHeadings) {
    gotoxy(1, heading.row);
    cprintf("%s", heading.text);
  }
  textcolor(LIGHTCYAN);
  for (int i = 0; i < kEndMessages; ++i) {
    gotoxy(kEndTextX, kEndLines[i].row);
    // Padding to the full size wipes the tail of a longer earlier text, since the screen isn't
    // cleared here; the precision stops the read at the array's end when no terminator is stored.
    cprintf("%-*.*s", kEndMessageSize, kEndMessageSize, h.end_msg[i]);
  }
}
