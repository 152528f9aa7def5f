#include "shell/main.h"

#include <cstring>

#include "editors/flights.h"
#include "editors/messages.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/picklist.h"
#include "shell/files.h"

CONFIG cfg;
TWIN header(1, 1, 80, 1);

namespace {

const char kMenuBar[] =
    "      FILE             Mission               Messages           Animation      ";

// The highlighted title of each selectable menu, by cfg.menu.
struct MenuTitle {
  int col;
  const char* text;
};
const MenuTitle kMenuTitles[] = {{6, " FILE "}, {23, " Mission "}, {45, " Messages "}};

// The summary panel: labels and where they go, relative to the window (1,3)-(80,24).
struct PanelLine {
  int label_x, y;
  const char* label;
};
const PanelLine kPanel[] = {{7, 15, "MISSION:"}, {7, 16, " GROUPS:"}, {6, 17, "MESSAGES:"}};
constexpr int kPanelValueX = 16;
constexpr int kPanelValueWidth = 19;  // up to the panel's right edge

// Banner texts: the title, three credit lines and the prompt, at screen positions.
struct Placed {
  int x, y;
  const char* text;
};
const Placed kBannerTitle = {28, 5, "KESTRAVEN 1.07"};
const Placed kBannerLines[] = {
    {32, 7, "TIE Mission Editor"},
    {21, 10, "Written by the QAV development team"},
    {31, 11, "Rebuilt for modern terminals"},
    {28, 16, "Press Any Key to Continue"},
};

void Print(const Placed& p) {
  gotoxy(p.x, p.y);
  cprintf("%s", p.text);
}

}  // namespace

int RunProgram() {
  _setcursortype(NOCURSOR);
  std::memset(&cfg, 0, sizeof cfg);
  MainMenu(cfg);
  EndProgram();
}

void MainMenu(CONFIG& cfg) {
  ClearMainMenu();
  cfg.menu = MENU_FILE;
  NewMainChoice(cfg);
  BannerDisplay();
  ClearMainMenu();
  NewMainChoice(cfg);
  for (;;) {
    int key = 0;
    switch (cfg.menu) {
      case MENU_FILE:
        key = ModSelect(FileMenu(cfg));
        break;
      case MENU_MISSION:
        if (cfg.file_open) key = ModSelect(FlightsMenu());
        break;
      case MENU_MESSAGES:
        if (cfg.file_open) key = ModSelect(MessagesMenu());
        break;
      default:
        cfg.menu = MENU_FILE;
        break;
    }
    if (key == keys::kEsc) EndProgram();
  }
}

int ModSelect(int key) {
  if (!cfg.file_open) return key;
  if (key == keys::kLeft) cfg.menu = cfg.menu == MENU_FILE ? MENU_MESSAGES : cfg.menu - 1;
  if (key == keys::kRight) cfg.menu = cfg.menu == MENU_MESSAGES ? MENU_FILE : cfg.menu + 1;
  return key;
}

void NewMainChoice(CONFIG& cfg) {
  header.Active();
  fill(1, 3, 80, 15, static_cast<char>(SHADE), ATTR(WHITE, BLACK));
  fill(1, 1, 80, 1, ' ', ATTR(BLACK, BLACK));
  textbackground(BLACK);
  textcolor(cfg.file_open ? LIGHTCYAN : DARKGRAY);
  gotoxy(1, 1);
  cprintf("%s", kMenuBar);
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

void ClearMainMenu() {
  window(1, 3, 80, 24);
  textbackground(BLACK);
  fill(1, 3, 80, 24, static_cast<char>(SHADE), ATTR(WHITE, BLACK));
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
    cputs_fitted(cfg.found.ff_name, kPanelValueWidth);  // long names stay inside the panel
    gotoxy(kPanelValueX, kPanel[1].y);
    cprintf("%d", tie.groups);
    gotoxy(kPanelValueX, kPanel[2].y);
    cprintf("%d", tie.messages);
  }
  textbackground(BLACK);
  window(1, 2, 80, 3);
  textcolor(CYAN);
  gotoxy(1, 1);
  for (int i = 0; i < 80; ++i) putch(0xCD);  // ═
}

void BannerDisplay() {
  window(1, 1, 80, 25);
  box(9, 4, 71, 18, SINGLE_LINE, ATTR(WHITE, BLUE));
  textcolor(YELLOW);
  textbackground(BLUE);
  Print(kBannerTitle);
  textcolor(WHITE);
  for (const Placed& line : kBannerLines) Print(line);
  WaitForKey();
}

PullDown::PullDown(int x1, int y1, int x2, int y2, const char* const* entries_)
    : window(x1, y1, x2, y2), entries(entries_) {
  window.SetBoardColor(ATTR(LIGHTCYAN, BLACK));
  window.SetTcolor(CYAN);
  window.SetBcolor(BLUE);
}

int PullDownChoice(PullDown& menu, uint8_t& remembered, int& left_with) {
  NewMainChoice(cfg);
  ClearMainMenu();
  int choice = menu.window.PickList(menu.entries, remembered);
  if (choice == keys::kEsc || choice < 0 || choice >= ListLength(menu.entries)) {
    left_with = choice;
    return -1;
  }
  remembered = static_cast<uint8_t>(choice);
  return choice;
}

int AskSaveChanges(const char* question, bool esc_cancels) {
  box(22, 7, 55, 14, SINGLE_LINE, ATTR(LIGHTGREEN, BLUE));
  window(1, 1, 80, 25);
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(22, 6);
  cprintf("WARNING:");
  textcolor(LIGHTCYAN);
  gotoxy(28, 9);
  cprintf("Information Not Saved!");
  gotoxy(26, 11);
  cprintf("%s", question);
  for (;;) {
    int key = getch();
    if (key == 0) {
      getch();  // an extended key is no answer
      continue;
    }
    if (key == 'Y' || key == 'y') return 'Y';
    if (key == 'N' || key == 'n') return 'N';
    if (key == keys::kEsc && esc_cancels) return keys::kEsc;
  }
}

void EndProgram() {
  if (cfg.unsaved && AskSaveChanges("Save before exiting (Y/N)?", false) == 'Y')
    SaveBeforeExit(cfg);
  _setcursortype(NORMALCURSOR);
  window(1, 1, 80, 25);
  textcolor(LIGHTGRAY);
  textbackground(BLACK);
  clrscr();
  ReleaseMission();
  platform::exit_process(1);
}
