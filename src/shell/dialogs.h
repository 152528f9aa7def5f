// Small dialogs of the file operations and the way out.
#pragma once
#include "mission/tieclass.h"
#include "state/state.h"

// "You must open a file first!", shown by Save and Save As with no mission in memory.
void MustOpenFirst();

// The unsaved-changes box of the exit prompt with the given question, and esc_line, when given,
// on the box's last row. Returns 'Y' or 'N' (either case typed), or 27 for Esc when esc_cancels;
// every other key is ignored.
int AskSaveChanges(const char* question, bool esc_cancels, const char* esc_line = nullptr);

// An array of a new mission could not be allocated: says which on a cleared screen, waits for a
// key and ends the program. The previous mission is already released, so nothing is saved and
// nothing is asked.
[[noreturn]] void AllocationFailed(AllocFailure which);
