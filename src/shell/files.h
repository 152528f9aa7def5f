// The File menu and the file operations behind it: opening, saving, the new-mission template.
#pragma once
#include "mission/tieclass.h"
#include "shell/main.h"

// The File pull-down; returns the key that left it (27, 75 or 77).
int FileMenu(CONFIG& cfg);
// The About box; returns after a key.
void Info();
// A one-line notice in a box (19,8)-(60,12), YELLOW on BLUE, at column x of row 10 (centred
// when x is 0); returns after a key.
void Notice(const char* text, int x = 0);
// The notice "FEATURE NOT ENABLED IN THIS VERSION".
void FeatureNotEnabled();

// The file picker: lists the *.tie files of the current directory and loads the chosen one.
// Returns 1 when a mission was loaded, 0 otherwise (Esc, or a file that was refused).
int SelectMission(TIE& tie, CONFIG& cfg);

// Write the mission in memory to the name in cfg.found / to a name the user types. Return 1
// when the file was written (cfg.unsaved is then 0), 0 otherwise (a box has said why and
// cfg.unsaved is unchanged).
int Save(CONFIG& cfg);
int SaveAs(CONFIG& cfg);

// Replaces the mission in memory by the one-group, one-message template "NEWFILE.TIE".
void NewMission(CONFIG& cfg);

// The save that the exit prompt asks for. When writing to the mission's own name fails, the
// mission goes to a recovery file beside it and a box says where; returns when the user has
// read the message.
void SaveBeforeExit(CONFIG& cfg);

// SIGHUP / SIGTERM: writes unsaved changes to a recovery file (nothing when there are none).
// Draws nothing and waits for no key.
void SaveOnHangup(CONFIG& cfg);
