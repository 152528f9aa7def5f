// Which rows of the 80x25 screen a terminal of 24 lines shows. Pure rules over the cells,
// kept apart from the terminal so that they are tested without one.
#pragma once
#include <cstdint>

namespace platform {

// The lines a terminal must have to show the screen at all: one row short of it.
constexpr int kShortScreenLines = 24;

// The one screen row (1-based) that a terminal of kShortScreenLines lines leaves out, the
// others shown in order. The bottom row, when it shows nothing; else row 24 in its place,
// when that row shows nothing; else, with both in use, the top row, the screen scrolled by
// one. A row that holds the focus (focus_row: the cursor or the highlight, 0 when unknown)
// is never the one left out.
int HiddenRow(const uint8_t* cells, int focus_row);

// The screen row shown on a terminal line (0-based) when hidden_row is left out (0: none).
int ScreenRowOfLine(int line, int hidden_row);
// The terminal line (0-based) of a screen row, or -1 for the row left out.
int LineOfScreenRow(int row, int hidden_row);

}  // namespace platform
