// What the terminal says and asks when it is too small for the screen. Pure text rules, kept
// apart from the terminal so that they are tested without one.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Text broken into lines of at most width characters, between words; a word longer than a
// line is cut.
std::vector<std::string> WrapWords(const std::string& text, int width);

// The notice of a terminal of cols x rows, wrapped to its width: what the editor needs, what
// the terminal has, how to enlarge the window (in tmux, whose status line takes a row, how to
// give that row back), and the keys that leave the editor.
std::vector<std::string> SmallTerminalNotice(int cols, int rows, bool in_tmux);

// Whether a key read while the notice shows asks to leave the editor: Esc, q or Ctrl-C.
bool AsksToLeave(int key);
// The question the notice then asks, wrapped to width, and whether a key answers it with yes
// (any other key goes back to the notice). Yes ends the editor as a hangup does: changes not
// saved go to the recovery file that the next Open of the mission offers.
std::vector<std::string> LeaveQuestion(int width);
bool LeaveAnswer(int key);

// Whether the terminal is asked at start to grow by one row: it is one row short of the screen
// (80x24, the size most terminals open at) and of a type that honours xterm's window-size
// request (xterm itself, and the VTE- and Konsole-based terminals, which call themselves
// xterm).
bool AsksToGrow(const char* term, int cols, int rows);

// The request: CSI 8 ; rows ; cols t.
std::string GrowRequest();

}  // namespace platform
