// Runs the whole program, or the shell's routines, against a scripted terminal.
#pragma once
#include <string>

#include "support/program_state.h"
#include "support/scripted_terminal.h"

namespace qavtest {

// Runs the whole program from start-up with the script; returns its exit status. Running out of
// keys fails the test (OutOfKeys reaches the caller).
int RunSession(ScriptedTerminal& t);

// SIGHUP at the prompt where it is called: the program's hangup handler runs, then the program
// ends as its key loop would end it (SessionEnded under a TerminalScope).
void HangUpHere();

// Position of a name among the *.tie files, as the picker lists them.
int PickerIndex(const std::string& name);
// Keys that choose a file in the picker: down to it, then Enter.
void PickKeys(ScriptedTerminal& t, const std::string& name);
// Opens a mission through the picker; returns what SelectMission returned.
int OpenMission(const std::string& name);

}  // namespace qavtest
