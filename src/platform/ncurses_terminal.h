// The real terminal: shows the cell buffer through ncurses and reads keys from it.
#pragma once
#include "platform/terminal.h"

namespace platform {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal on standard input and output: saves its modes, installs the
  // signal handlers and starts ncurses, with the terminal's mouse reports on when take_mouse
  // (otherwise the terminal keeps its own use of the mouse, selecting text). At 80x24 an
  // xterm-like terminal is asked to grow by one row. Returns nullptr, or a one-line reason it
  // cannot start (standard input or output is not a terminal, the terminal type is unknown).
  const char* start(bool take_mouse = true);
  // Gives the terminal back exactly as start() found it. Safe to call more than once.
  void stop();

  // Presents the frame, then waits for a key. Resizes and Ctrl-Z are handled here and never
  // returned; SIGHUP, SIGTERM and SIGINT end in platform::hangup().
  int read_key(const Frame& frame) override;
  MouseEvent mouse() const override;
  int64_t key_time_ms() const override;
  int64_t now_ms() const override;
  void present(const Frame& frame) override;
  bool wait_for_key(int timeout_ms) override;
};

}  // namespace platform
