// The main screen, the menu loop and the way out.
#pragma once
#include "scrn/twclass.h"
#include "state/state.h"

extern TWIN header;  // the menu bar

// Start-up steps and the menu loop; ends through EndProgram. With a file (named on the command
// line, in the current directory) the banner is skipped and the menus start on that mission.
int RunProgram(const char* file = nullptr);
void MainMenu(const char* file = nullptr);
int ModSelect(int key);
void NewMainChoice();
void ClearMainMenu();
void BannerDisplay();
// Offers to save unsaved changes, releases the mission, restores the screen and ends the
// process with status 1.
[[noreturn]] void EndProgram();

// The unsaved-changes box of the exit prompt with the given question. Returns 'Y' or 'N'
// (either case typed), or 27 for Esc when esc_cancels; every other key is ignored.
int AskSaveChanges(const char* question, bool esc_cancels);
