// The program's entry: reads the command line, takes over the terminal, then runs the shell.
// Every way out passes through platform::exit_process, whose handler gives the terminal back.
#include <clocale>
#include <cstdio>
#include <string>

#include "platform/ncurses_terminal.h"
#include "shell/cmdline.h"
#include "shell/files.h"
#include "shell/main.h"
#include "state/journal.h"

namespace {

platform::NcursesTerminal g_terminal;
std::string g_hangup_failure;  // why the unsaved work of a hangup could not be kept

void RestoreTerminal(int /*status*/) {
  g_terminal.stop();
  if (!g_hangup_failure.empty()) std::fprintf(stderr, "qav: %s\n", g_hangup_failure.c_str());
}

// SIGHUP or SIGTERM, acted on in the key loop: keep unsaved work, then exit_process restores
// the terminal and ends the program.
// The recovery file then holds what the journal held, and the next start offers it; when it
// could not be written, the journal stays for that.
void OnHangup() {
  g_hangup_failure = SaveOnHangup();
  journal::End(!g_hangup_failure.empty());
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::string file;
  bool mouse = true;
  if (const int status = ReadCommandLine(argc, argv, &file, &mouse); status != kStartEditor)
    return status;
  if (const char* why = g_terminal.start(mouse)) {
    std::fprintf(stderr, "%s\n", why);
    return 2;
  }
  platform::set_terminal(&g_terminal);
  platform::set_exit_handler(&RestoreTerminal);
  platform::set_hangup_handler(&OnHangup);
  return RunProgram(file.empty() ? nullptr : file.c_str());
}
