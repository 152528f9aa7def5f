/*
 * Keeps the process's one terminal and its way out. hangup() sets the flag, runs the hangup
 * handler and goes on to exit_process, which runs the exit handler before the flag decides how the
 * process ends.
 */
#include "platform/terminal.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Terminal* g_terminal = nullptr;
ExitHandler g_exit_handler = nullptr;
HangupHandler g_hangup_handler = nullptr;
// Written from signal handlers, hence the type.
volatile sig_atomic_t g_hangup_noted = 0;
}  // namespace

Terminal* terminal() { return g_terminal; }
void set_terminal(Terminal* t) { g_terminal = t; }

void set_exit_handler(ExitHandler handler) { g_exit_handler = handler; }

void exit_process(int status) {
  if (g_exit_handler) g_exit_handler(status);  // may not return (tests throw)
  if (g_hangup_noted) {
    // _exit does not flush the C streams, so it is done here.
    std::fflush(nullptr);
    _exit(status);
  }
  std::exit(status);
}

void set_hangup_handler(HangupHandler handler) { g_hangup_handler = handler; }

void hangup() {
  g_hangup_noted = 1;
  if (g_hangup_handler) g_hangup_handler();
  exit_process(1);
}

void note_hangup_signal() { g_hangup_noted = 1; }

}  // namespace platform
