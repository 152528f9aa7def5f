// What the terminal says and asks when it is too small for the 80x25 screen. Pure text rules,
// kept apart from the terminal so that they are tested without one.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Text broken into lines of at most width characters, between words; a word longer than a
// line is cut.
std::vector<std::string> WrapWords(const std::string& text, int width);

// The notice of a terminal of cols x rows, wrapped to its width: what the editor needs, what
// the terminal has, how to enlarge the window.
std::vector<std::string> SmallTerminalNotice(int cols, int rows);

// Whether the terminal is asked at start to grow by one row: it is one row short of the screen
// (80x24, the size most terminals open at) and of a type that honours xterm's window-size
// request (xterm itself, and the VTE- and Konsole-based terminals, which call themselves
// xterm).
bool AsksToGrow(const char* term, int cols, int rows);

// The request: CSI 8 ; rows ; cols t.
std::string GrowRequest();

}  // namespace platform
