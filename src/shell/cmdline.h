// The command line of the editor: qav [--no-mouse] [FILE], qav --help, qav --version. It is
// read before the terminal is touched.
#pragma once
#include <string>

// What ReadCommandLine returns when the editor is to start.
constexpr int kStartEditor = -1;
// Exit statuses of the command line.
constexpr int kExitDone = 0;       // --help, --version done
constexpr int kExitWrongUse = 2;   // a wrong command line, or a FILE that cannot be worked on

// Reads the command line. --help and --version print on standard output and return kExitDone;
// a wrong option or more than one file prints the usage on standard error, a FILE that cannot
// be worked on says why there, and both return kExitWrongUse. Otherwise returns kStartEditor
// with *file empty (no FILE) or FILE's name in its directory, which is then current, and *mouse
// (when given) false for --no-mouse or a non-empty QAV_NO_MOUSE in the environment.
int ReadCommandLine(int argc, char* const* argv, std::string* file, bool* mouse = nullptr);
