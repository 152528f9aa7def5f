/*
 * Paints what lies behind the pull-downs and performs the final shutdown. The drawing routines
 * keep nothing of their own: they read cfg.file_open, cfg.menu and the counts in tie each time, so
 * a caller that changes one of these has to draw again. NewMainChoice paints the bar and the shade
 * below it, ClearMainMenu the whole background, panel and key line; callers run both, because each
 * covers part of the screen. MenuTitleAt reads the same title table as the bar, so clicks and
 * highlight agree.
 */
#include "shell/mainscreen.h"

#include <cstring>

#include "mission/tieclass.h"
#include "editors/titlebar.h"
#include "platform/cp437.h"
#include "platform/terminal.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "scrn/keyhelp.h"
#include "state/history.h"
#include "state/state.h"

TWIN header(1, 1, kScreenCols, 1);

namespace {

const char kMenuBar[] =
    "      FILE             Mission               Messages           Animation      ";

// The highlighted title of each selectable menu, by cfg.menu.
struct MenuTitle {
  int col;
  const char* text;
};
// The order must follow the menu numbers, as cfg.menu indexes the table. Column and text must also
// match kMenuBar, because the highlighted title is written over it.
const MenuTitle kMenuTitles[] = {{6, " FILE "}, {23, " Mission "}, {45, " Messages "}};

// The summary panel: labels and where they go, relative to the window (1,3)-(80,24).
struct PanelLine {
  int label_x, y;
  const char* label;
};
const PanelLine kPanel[] = {{7, 15, "MISSION:"}, {7, 16, " GROUPS:"}, {6, 17, "MESSAGES:"}};
constexpr int kPanelValueX = 16;
constexpr int kPanelValueWidth = 19;  // up to the panel's right edge
constexpr char kModified[] = "Modified";

}  // namespace

// The length is measured after conversion, when a character takes one byte and one cell; in UTF-8
// an accented name would seem longer than it is. The box gets the original UTF-8 text.
void NoteOnMainScreen(const std::string& text) {
  const std::string shown = cp437::FromUtf8(text.c_str());
  if (shown.size() <= static_cast<size_t>(kHelpLineWidth)) {
    ShowNoteAtNextKey(shown.c_str());
    return;
  }
  // Too long for the row, which would cut it: said whole in a box over the screen, now.
  ShowNoteAtNextKey("");
  OverScreen([&text] { MessageBox("NOTE:", text.c_str()); });
}

void NewMainChoice() {
  header.Active();
  fill(1, 3, kScreenCols, 15, static_cast<char>(SHADE), ATTR(WHITE, BLACK));
  fill(1, 1, kScreenCols, 1, ' ', ATTR(BLACK, BLACK));
  textbackground(BLACK);
  textcolor(cfg.file_open ? LIGHTCYAN : DARKGRAY);
  gotoxy(1, 1);
  cprintf("%s", kMenuBar);
  // FILE is written again in the bright colour because it can be used without a mission, when the
  // rest of the bar is dark gray.
  textcolor(LIGHTCYAN);
  gotoxy(1, 1);
  cprintf("      FILE");
  if (cfg.menu < sizeof kMenuTitles / sizeof kMenuTitles[0]) {
    const MenuTitle& t = kMenuTitles[cfg.menu];
    textbackground(LIGHTBLUE);  // the console keeps BLUE of it
    gotoxy(t.col, 1);
    cprintf("%s", t.text);
  }
}

int MenuTitleAt(int col, int row) {
  if (row != 1) return -1;
  for (int m = 0; m < static_cast<int>(sizeof kMenuTitles / sizeof kMenuTitles[0]); ++m) {
    const MenuTitle& t = kMenuTitles[m];
    // The blanks around a title count as part of it: " Mission " is 9 characters from column 23,
    // so columns 23 to 31 hit.
    if (col >= t.col && col < t.col + static_cast<int>(std::strlen(t.text))) return m;
  }
  return -1;
}

void ClearMainMenu() {
  window(1, 3, kScreenCols, 24);
  textbackground(BLACK);
  fill(1, 3, kScreenCols, 24, static_cast<char>(SHADE), ATTR(WHITE, BLACK));
  box(5, 16, 35, 20, SINGLE_LINE, ATTR(BLUE, BLUE));
  textbackground(BLUE);
  textcolor(cfg.file_open ? WHITE : DARKGRAY);
  for (const PanelLine& line : kPanel) {
    gotoxy(line.label_x, line.y);
    cprintf("%s", line.label);
  }
  if (cfg.file_open) {
    textcolor(LIGHTGREEN);
    gotoxy(kPanelValueX, kPanel[0].y);
    MissionNameHere(kPanelValueWidth);  // long names stay inside the panel
    gotoxy(kPanelValueX, kPanel[1].y);
    cprintf("%d", tie.groups);
    gotoxy(kPanelValueX, kPanel[2].y);
    cprintf("%d", tie.messages);
  }
  ShowHelpLine(kNoteRow, KeysLine(KeysOf(KeyScreen::menu_bar)).c_str());
  // Right-aligned: the start is set back by the word's length less one, so its last letter falls
  // in cell kHelpLineWidth.
  gotoxy(kHelpLineWidth - static_cast<int>(std::strlen(kModified)) + 1, kNoteRow);
  UnsavedTextHere(kModified);  // at the key line's end
  textbackground(BLACK);
  // The window is two rows high though the rule fills one: after the last column the cursor has a
  // row to move on to, and nothing scrolls.
  window(1, 2, kScreenCols, 3);
  textcolor(CYAN);
  gotoxy(1, 1);
  for (int i = 0; i < kScreenCols; ++i) putch(kDoubleHorizontal);
}

// Writes character and attribute straight into the screen cells, so the current window, cursor and
// text colours stay as the caller set them.
void ClearKeysRow() {
  for (int c = 1; c <= kScreenCols; ++c) {
    uint8_t* p = cell(c, kNoteRow);
    p[0] = ' ';
    p[1] = ATTR(LIGHTGRAY, BLACK);
  }
}

void QuitProgram() {
  _setcursortype(NORMALCURSOR);
  FullScreen();
  textcolor(LIGHTGRAY);
  textbackground(BLACK);
  clrscr();
  // History stops before the mission it works on is released. AllocationFailed has already stopped
  // it when it comes here, so a second stop must do no harm.
  history::Stop();
  ReleaseMission();
  // The exit handler set at start-up gives the terminal back, so the screen has to be cleared
  // before this call.
  platform::exit_process(1);
}
