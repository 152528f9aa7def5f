// Start-up and the menu loop.
#pragma once
#include "state/state.h"

// Start-up steps and the menu loop; ends through EndProgram. With a file (named on the command
// line, in the current directory) the banner is skipped and the menus start on that mission.
int RunProgram(const char* file = nullptr);
void MainMenu(const char* file = nullptr);
int ModSelect(int key);
void BannerDisplay();
