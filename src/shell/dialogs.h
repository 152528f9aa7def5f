// Small dialogs of the file operations, and the record of which files the mission in memory
// was read from or written to.
#pragma once
#include "mission/tieclass.h"
#include "platform/bytefile.h"
#include "shell/main.h"

// A single-line box with a shadow, WHITE on BLUE, with the title in YELLOW on its top edge and
// one or two lines of text, centred on the screen; waits for a key. Long lines are cut to fit.
void MessageBox(const char* title, const char* line1, const char* line2 = nullptr);
// The same box ending in a question; true when it is answered with Y or y, false for any other
// key.
bool AskYesNo(const char* title, const char* line1, const char* question);
// "You must open a file first!", shown by Save and Save As with no mission in memory.
void MustOpenFirst();

// Before Open or New Mission replaces a mission with unsaved changes: asks whether to save it
// first. True when the mission may be replaced (saved, or the user chose not to save it); false
// when the user cancelled or the save failed.
bool MayReplaceMission(CONFIG& cfg);

// An array of a new mission could not be allocated: says which on a cleared screen, waits for a
// key and ends the program. The previous mission is already released, so nothing is saved.
[[noreturn]] void AllocationFailed(CONFIG& cfg, AllocFailure which);

// The files the mission in memory came from or has been saved to. A save onto an existing file
// that is none of them asks first.
void MissionOriginsClear();
void MissionOriginsAdd(const platform::FileId& id);
bool MissionOriginsHas(const platform::FileId& id);
