/*
 * Clears the shared state, shows the banner or opens the named mission, then runs one pull-down
 * after another for as long as the program lives. cfg.menu says which pull-down comes next: a
 * pull-down changes it on a click, ModSelect on Left or Right. The key a pull-down returns
 * otherwise matters only when it is Esc, which ends the program.
 */
#include "shell/main.h"

#include <cstring>

#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/keyhelp.h"
#include "shell/files.h"
#include "shell/mainscreen.h"
#include "shell/menus.h"
#include "state/clipboard.h"
#include "state/journal.h"

namespace {

// The banner: the title, three credit lines and the prompt.
const TextLine kBannerLines[] = {
    {.x = 28, .y = 5, .text = "KESTRAVEN 1.07", .color = YELLOW},
    {.x = 32, .y = 7, .text = "TIE Mission Editor"},
    {.x = 21, .y = 10, .text = "Written by the QAV development team"},
    {.x = 31, .y = 11, .text = "Rebuilt for modern terminals"},
    {.x = 28, .y = 16, .text = "Press Any Key to Continue"},
};
const Dialog kBanner = {.at = {9, 4, 71, 18}, .lines = kBannerLines};

}  // namespace

int RunProgram(const char* file) {
  _setcursortype(NOCURSOR);
  // Zeroing cfg also clears file_open, so it must come before MainMenu, which may open a mission.
  std::memset(&cfg, 0, sizeof cfg);
  NoteOnMainScreen("");  // nothing left over to say
  RemoveLeftClipTemporaries();
  SetIdleWork({&journal::DueInMs, &journal::Write});  // the journal, written while keys pause
  MainMenu(file);
  QuitProgram();  // the menu loop ends the program itself; this is never reached
}

void MainMenu(const char* file) {
  ClearMainMenu();
  cfg.menu = MENU_FILE;
  NewMainChoice();
  if (file)
    OpenNamedMission(file);
  else
    BannerDisplay();
  // Drawn again because opening a mission changes the colours and the panel's values, and the
  // banner has covered the background.
  ClearMainMenu();
  NewMainChoice();
  for (;;) {
    int key = 0;
    switch (cfg.menu) {
      case MENU_FILE:
        key = ModSelect(FileMenu(ConfirmExit));
        break;
      case MENU_MISSION:
        if (cfg.file_open) key = ModSelect(FlightsMenu(ConfirmExit));
        break;
      case MENU_MESSAGES:
        if (cfg.file_open) key = ModSelect(MessagesMenu(ConfirmExit));
        break;
      default:
        // An unknown menu number falls back to File; key is still 0, so the loop just goes round
        // again.
        cfg.menu = MENU_FILE;
        break;
    }
    // ConfirmExit has run inside the pull-down, and an Esc it turned down does not come back here,
    // so nothing is asked twice.
    if (key == keys::kEsc) QuitProgram();  // the menu has asked
  }
}

// Moves cfg.menu one title left or right, wrapping at both ends, and hands the key back unchanged
// for the caller's Esc test. Without a mission the menu stays put, since the Mission and Messages
// pull-downs run only with one open.
int ModSelect(int key) {
  if (!cfg.file_open) return key;
  const Act action = KeyAction(KeyScreen::menu_bar, key);
  if (action == Act::kLeft) cfg.menu = cfg.menu == MENU_FILE ? MENU_MESSAGES : cfg.menu - 1;
  if (action == Act::kRight) cfg.menu = cfg.menu == MENU_MESSAGES ? MENU_FILE : cfg.menu + 1;
  return key;
}

void BannerDisplay() { ShowDialog(kBanner); }
