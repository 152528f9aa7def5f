// Small dialogs of the file operations.
#pragma once
#include "mission/tieclass.h"
#include "state/state.h"

// "You must open a file first!", shown by Save and Save As with no mission in memory.
void MustOpenFirst();

// Before Open or New Mission replaces a mission with unsaved changes: asks whether to save it
// first. True when the mission may be replaced (saved, or the user chose not to save it); false
// when the user cancelled or the save failed.
bool MayReplaceMission();

// An array of a new mission could not be allocated: says which on a cleared screen, waits for a
// key and ends the program. The previous mission is already released, so nothing is saved.
[[noreturn]] void AllocationFailed(AllocFailure which);
