// The real terminal: shows the cell buffer through ncurses and reads keys from it.
#pragma once
#include "platform/terminal.h"

namespace platform {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal on standard input and output: saves its modes, installs the
  // signal handlers and starts ncurses. Returns nullptr, or a one-line reason it cannot start
  // (standard input or output is not a terminal, the terminal type is unknown).
  const char* start();
  // Gives the terminal back exactly as start() found it. Safe to call more than once.
  void stop();

  // Presents the frame, then waits for a key. Resizes and Ctrl-Z are handled here and never
  // returned; SIGHUP, SIGTERM and SIGINT end in platform::hangup().
  int read_key(const Frame& frame) override;
};

}  // namespace platform
