// The file operations of the File menu: opening, saving, the new-mission template, the About box.
#pragma once
#include <string>

#include "mission/tieclass.h"
#include "state/state.h"

// A count with its thousands grouped: 12804 as "12,804".
std::string GroupedNumber(unsigned long n);

// A name (one byte a cell) in at most width cells: whole when it fits, else cut in the middle
// so that its end stays, "~" where the cut is: the end takes the larger half of the cells.
// "A very long name 1.tie" in 13 cells is "A ver~e 1.tie".
std::string CutInMiddle(const std::string& name, int width);

// The About box; returns after a key.
void Info();

// The file picker: lists the *.tie files of the current directory and loads the chosen one.
// Returns 1 when a mission was loaded, 0 otherwise (Esc, or a file that was refused).
int SelectMission();

// The file named on the command line, in the current directory: opened as Open Mission opens
// the file chosen in the picker (the same checks, the same box when it is refused), or, when
// there is no such file, a new mission as New Mission makes it, under that name, so that Save
// writes it there. Returns 1 when a mission is in memory.
int OpenNamedMission(const char* name);

// Write the mission in memory to the name in cfg.found / to a name the user types. Return 1
// when the file was written, 0 otherwise (a box has said why, and nothing changed). A Save As to
// another file makes the mission that file's: its name, stamp, lock and journal follow it.
int Save();
int SaveAs();

// Replaces the mission in memory by the one-group, one-message template kNewFileName.
void NewMission();
// The template in memory under name, asking nothing first.
void NewMissionNamed(const char* name);

// Before Open or New Mission replaces a mission with unsaved changes: asks whether to save it
// first. True when the mission may be replaced (saved, or the user chose not to save it); false
// when the user cancelled or the save failed.
bool MayReplaceMission();

// The exit question, asked when there are unsaved changes: true when the program may end (Y has
// saved, or N), false for Esc, with the screen as it was before the question. When it says the
// program may end, the journal goes, unless it holds the only copy of the work.
bool ConfirmExit();
// The way out: the exit question, then releases the mission, restores the screen and ends the
// process with status 1; returns only when Esc at the question went back.
void EndProgram();

// The save that the exit prompt asks for. When writing to the mission's own name fails, the
// mission goes to a recovery file beside it and a box says where; returns when the user has
// read the message.
// Returns whether the mission is now in a file (its own or the recovery file).
bool SaveBeforeExit();

// SIGHUP / SIGTERM: writes unsaved changes to a recovery file (nothing when there are none).
// Draws nothing and waits for no key. Returns why, when the recovery file could not be written
// (none is then left behind), for the caller to say once the terminal is given back; else "".
std::string SaveOnHangup();
