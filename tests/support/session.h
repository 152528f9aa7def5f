// Runs the whole program, or the shell's routines, against a scripted terminal.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/program_state.h"
#include "support/scripted_terminal.h"

namespace qavtest {

// Runs the whole program from start-up with the script; returns its exit status. Running out of
// keys fails the test (OutOfKeys reaches the caller).
int RunSession(ScriptedTerminal& t);

// Runs the program as its entry point does with this command line (without the program's name):
// reads it, and when the editor is to start, runs the whole program from start-up with the
// script. Returns the exit status. The current directory may change, as it does in the program.
int RunCommandLine(ScriptedTerminal& t, const std::vector<std::string>& args);

// SIGHUP at the prompt where it is called: the program's hangup handler runs, then the program
// ends as its key loop would end it (SessionEnded under a TerminalScope).
void HangUpHere();

// The ending when an array of the next mission cannot be allocated, for each of the three
// arrays, with the message left by a key or by a hangup. Each time A.TIE (and what write_others
// writes) is on disk, A is opened and marked changed; then keys lead to the replacement and
// discard A's changes while replace runs under the script. The message must name the array,
// the program end with status 1, no key be left and no file be written.
void ExpectAllocationFailureEnding(const std::function<void()>& write_others,
                                   const std::vector<int>& keys,
                                   const std::function<void()>& replace);

// Position of a name among the *.tie files, as the picker lists them.
int PickerIndex(const std::string& name);
// Keys that choose a file in the picker: down to it, then Enter.
void PickKeys(ScriptedTerminal& t, const std::string& name);
// Opens a mission through the picker; returns what SelectMission returned.
int OpenMission(const std::string& name);

// From any pull-down: the key to the File menu (kLeft or kRight), "Save Mission", then Esc, which
// ends the program without a prompt once nothing is unsaved. Runs the session and checks the
// flag after the save, the exit status 1 and that no key is left; returns the file's bytes.
std::vector<uint8_t> SaveAndEnd(ScriptedTerminal& t, int to_file_menu, const std::string& file);

// The saved bytes are the expected ones, byte for byte.
void ExpectSameBytes(const std::vector<uint8_t>& saved, const std::vector<uint8_t>& expected);

// One edit of a whole session, saved and compared: original is written as FIX.TIE in a fresh
// directory and opened from the banner through "Open Mission" (the only file), which leaves the
// File menu current; script adds the keys of the edit and its checks, ending on a pull-down from
// which to_file_menu leads back to the File menu; then SaveAndEnd. The saved bytes must be
// original as expect changes it, byte for byte.
void ExpectEditSaved(const std::vector<uint8_t>& original,
                     const std::function<void(ScriptedTerminal&)>& script, int to_file_menu,
                     const std::function<void(std::vector<uint8_t>&)>& expect);

// The bottom row, where notes show, without its trailing blanks.
std::string NoteRow();

// Scripts Ctrl-U and then Ctrl-R on the mission as the keys scripted before left it, which must
// differ from before: the undo gives back before, not marked unsaved, and says "Undone: label";
// the redo gives back the changed mission, marked unsaved, and says "Redone: label".
void ScriptUndoAndRedo(ScriptedTerminal& t, const std::string& label,
                       const std::vector<uint8_t>& before);

}  // namespace qavtest
