#include "shell/main.h"

#include <cstring>

#include "mission/tieclass.h"
#include "platform/cp437.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "shell/files.h"
#include "shell/menus.h"

TWIN header(1, 1, kScreenCols, 1);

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

// The banner: the title, three credit lines and the prompt.
const TextLine kBannerLines[] = {
    {.x = 28, .y = 5, .text = "KESTRAVEN 1.07", .color = YELLOW},
    {.x = 32, .y = 7, .text = "TIE Mission Editor"},
    {.x = 21, .y = 10, .text = "Written by the QAV development team"},
    {.x = 31, .y = 11, .text = "Rebuilt for modern terminals"},
    {.x = 28, .y = 16, .text = "Press Any Key to Continue"},
};
const Dialog kBanner = {.at = {9, 4, 71, 18}, .lines = kBannerLines};

// The unsaved-changes box; its question is filled in.
constexpr Rect kSaveChangesBox = {22, 7, 55, 14};
constexpr TextLine kSaveChangesWarning = {.x = 22, .y = 6, .text = "WARNING:", .color = YELLOW};
constexpr TextLine kSaveChangesText = {.x = 28, .y = 9, .text = "Information Not Saved!"};
constexpr Pos kSaveChangesQuestion = {26, 11};

}  // namespace

int RunProgram(const char* file) {
  _setcursortype(NOCURSOR);
  std::memset(&cfg, 0, sizeof cfg);
  MainMenu(file);
  EndProgram();
}

void MainMenu(const char* file) {
  ClearMainMenu();
  cfg.menu = MENU_FILE;
  NewMainChoice();
  if (file)
    OpenNamedMission(file);
  else
    BannerDisplay();
  ClearMainMenu();
  NewMainChoice();
  for (;;) {
    int key = 0;
    switch (cfg.menu) {
      case MENU_FILE:
        key = ModSelect(FileMenu());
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

void NewMainChoice() {
  header.Active();
  fill(1, 3, kScreenCols, 15, static_cast<char>(SHADE), ATTR(WHITE, BLACK));
  fill(1, 1, kScreenCols, 1, ' ', ATTR(BLACK, BLACK));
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
    // Long names stay inside the panel.
    cputs_fitted(cp437::FromUtf8(cfg.found.ff_name).c_str(), kPanelValueWidth);
    gotoxy(kPanelValueX, kPanel[1].y);
    cprintf("%d", tie.groups);
    gotoxy(kPanelValueX, kPanel[2].y);
    cprintf("%d", tie.messages);
  }
  textbackground(BLACK);
  window(1, 2, kScreenCols, 3);
  textcolor(CYAN);
  gotoxy(1, 1);
  for (int i = 0; i < kScreenCols; ++i) putch(kDoubleHorizontal);
}

void BannerDisplay() { ShowDialog(kBanner); }

int AskSaveChanges(const char* question, bool esc_cancels) {
  const TextLine lines[] = {kSaveChangesWarning, kSaveChangesText,
                            {.x = kSaveChangesQuestion.x, .y = kSaveChangesQuestion.y,
                             .text = question}};
  DrawDialog({.at = kSaveChangesBox, .attr = ATTR(LIGHTGREEN, BLUE), .color = LIGHTCYAN,
              .lines = lines});
  return WaitForYesNo(esc_cancels);
}

void EndProgram() {
  if (cfg.unsaved && AskSaveChanges("Save before exiting (Y/N)?", false) == 'Y')
    SaveBeforeExit();
  _setcursortype(NORMALCURSOR);
  FullScreen();
  textcolor(LIGHTGRAY);
  textbackground(BLACK);
  clrscr();
  ReleaseMission();
  platform::exit_process(1);
}
