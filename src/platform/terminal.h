// The terminal under the console: shows the 80x25 cell buffer and delivers keys.
// Two implementations: the real one (ncurses) and a scripted one for tests.
#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace platform {

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenBytes = kScreenCols * kScreenRows * 2;

// Keys arrive as the program's key codes: an ordinary key as its code 0..255, an extended key as
// kExtendedKey | scan code.
constexpr int kExtendedKey = keys::kExtended;

// read_key's result for a mouse report; the report itself is the terminal's mouse().
constexpr int kMouseKey = 0x200;

// A mouse report: a press of the first button, or one step of the wheel, over a cell.
struct MouseEvent {
  enum Action { kNone, kClick, kWheelUp, kWheelDown };
  Action action = kNone;
  int col = 0, row = 0;  // 1-based screen cell
};

// A run of cells that shows a highlight by its colour alone. On a terminal without colours it
// is shown in reverse video, for as long as its cells hold what they held when it was marked.
struct HighlightRun {
  int col = 0, row = 0, len = 0;  // 1-based; len 0 for none
  uint8_t cells[2 * kScreenCols] = {};  // the cells as marked
};

// What the console hands the terminal when the program waits for a key.
struct Frame {
  const uint8_t* cells;  // 4000 bytes: character, attribute, row by row
  int cursor_col;        // 1-based screen column of the cursor
  int cursor_row;        // 1-based screen row
  int cursor_shape;      // 0 hidden, 1 solid block, 2 underline
  const HighlightRun* highlight = nullptr;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Presents the frame (only what changed since the last one), then waits for one key; a mouse
  // report comes as kMouseKey.
  virtual int read_key(const Frame& frame) = 0;
  // The mouse report read_key last returned as kMouseKey.
  virtual MouseEvent mouse() const { return {}; }
  // When the last key came, in milliseconds of a clock that never goes back.
  virtual int64_t key_time_ms() const { return 0; }
  // Now, on that clock.
  virtual int64_t now_ms() const { return key_time_ms(); }
  // Presents the frame without waiting (read_key presents it again, which sends nothing new).
  virtual void present(const Frame&) {}
  // Waits up to timeout_ms for input: true when a key (or a signal that read_key acts on) is
  // waiting. A terminal that cannot tell says there is one.
  virtual bool wait_for_key(int /*timeout_ms*/) { return true; }
};

// The terminal that getch uses. Must be set before the first key is read.
Terminal* terminal();
void set_terminal(Terminal* t);

// Ends the process with the given status after restoring the terminal. Tests replace the
// handler so that a session's end returns control to the test instead of ending it.
// Once a hangup signal has come, the process ends at once after the handler, without what a
// normal exit runs (atexit handlers, destructors of statics, a sanitizer's leak check): the
// leak check stops the process with ptrace and would wait forever for a stop that the SIGCONT
// which comes with a hangup cancels.
using ExitHandler = void (*)(int status);
[[noreturn]] void exit_process(int status);
void set_exit_handler(ExitHandler handler);

// SIGHUP or SIGTERM: the terminal's key loop calls the hangup handler (never the signal
// handler itself), which saves what must be saved; then the process ends as above.
using HangupHandler = void (*)();
void set_hangup_handler(HangupHandler handler);
void hangup();
// Records that a hangup signal came (before the key loop acts on it, or when it never does);
// safe to call from a signal handler.
void note_hangup_signal();

}  // namespace platform
