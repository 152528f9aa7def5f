// The program's state record, the main screen and the menu loop.
#pragma once
#include <cstdint>

#include "platform/dirsearch.h"
#include "scrn/twclass.h"

struct CONFIG {
  uint8_t unsaved;          // the mission has changes not yet saved
  uint8_t file_open;        // a mission is in memory
  ffblk found;              // directory record of the mission in memory; its name is the target of Save
  uint8_t menu;             // current top-level menu (MENU_FILE, MENU_MISSION, MENU_MESSAGES)
  uint8_t file_choice;      // entry of the File menu highlighted when it opens
  uint8_t mission_choice;   // the same for the Mission menu
  uint8_t messages_choice;  // the same for the Messages menu
};

enum { MENU_FILE = 0, MENU_MISSION = 1, MENU_MESSAGES = 2 };

extern CONFIG cfg;
extern TWIN header;  // the menu bar

// Start-up steps and the menu loop; ends through EndProgram.
int RunProgram();
void MainMenu(CONFIG& cfg);
int ModSelect(int key);
void NewMainChoice(CONFIG& cfg);
void ClearMainMenu();
void BannerDisplay();
// Offers to save unsaved changes, releases the mission, restores the screen and ends the
// process with status 1.
[[noreturn]] void EndProgram();

// A pull-down of the menu bar: its window (frame LIGHTCYAN on BLACK, entries CYAN, the
// highlighted one on BLUE) and its entries, ended by "".
struct PullDown {
  TWIN window;
  const char* const* entries;
  PullDown(int x1, int y1, int x2, int y2, const char* const* entries);
};
// One pass of a pull-down: redraws the menu bar and the main screen, then shows the list on the
// remembered entry. Returns the entry chosen (and remembers it), or -1 with the key that left
// the menu (27, 75 or 77) in left_with.
int PullDownChoice(PullDown& menu, uint8_t& remembered, int& left_with);

// The unsaved-changes box of the exit prompt with the given question. Returns 'Y' or 'N'
// (either case typed), or 27 for Esc when esc_cancels; every other key is ignored.
int AskSaveChanges(const char* question, bool esc_cancels);
