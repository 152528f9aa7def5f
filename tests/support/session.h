// Runs routines or the whole program against a scripted terminal with fresh globals.
#pragma once
#include "support/scripted_terminal.h"

namespace qavtest {

// Puts the console, cfg and the mission in memory back to their start-up state.
void ResetProgramState();

// Runs the whole program from start-up with the script; returns its exit status. Running out of
// keys fails the test (OutOfKeys reaches the caller).
int RunSession(ScriptedTerminal& t);

}  // namespace qavtest
