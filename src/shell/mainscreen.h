// The main screen under the menus: the menu bar, the shaded background with the summary panel,
// and the last step out of the program. It calls nothing else of the shell, so that the menus
// and the dialogs can use it.
#pragma once
#include <string>

#include "scrn/twclass.h"

extern TWIN header;  // the menu bar

// The menu bar, with the title of cfg.menu highlighted, over the shaded top of the screen.
void NewMainChoice();
// The menu whose title on the bar holds screen cell (col, row), or -1: FILE, Mission,
// Messages (Animation is never one).
int MenuTitleAt(int col, int row);
// The background and the summary panel of the mission in memory, and the rule below the bar.
void ClearMainMenu();

// Blanks the bottom row, where ClearMainMenu names the menu bar's keys, before a screen that does
// not draw there opens.
void ClearKeysRow();

// A line (UTF-8, as file names come) for the bottom row of the main screen: shown over the keys
// there when the screen next waits for a key, until that key, which then does what it always
// does. An empty text takes back a line not yet shown. A text longer than the row is not cut:
// it is shown whole at once, wrapped in a box over the screen, which waits for a key.
void NoteOnMainScreen(const std::string& text);

// The end of every way out, asking nothing: restores the cursor and the screen, releases the
// mission and ends the process with status 1.
[[noreturn]] void QuitProgram();
