// "MISSION OPTIONS": the three mission-wide goals and the extra IFF codes 3 to 6.
#pragma once

// Runs the screen on gbl and the header's IFF entries until Esc.
void Options();

// The parts of the screen. They live in their own namespace so that this screen's
// DoWindowAction stays apart from the flight-group screen's routine of the same name.
namespace options {

// The 17 selectable rows, top to bottom on the left (goals), then on the right (IFF codes).
constexpr int kRows = 17;

// Clears the screen and draws the title bar, the headings and the frame lines.
void OptionsClearScreen();
// Draws the 17 labels; with mode 1 the selected row is highlighted and its help line shown.
void DisplayOptionsTxt(int row, int mode);
// Draws every value.
void ShowOptions();
// Enter on a row: edits its value. Marks the mission changed, also when the edit is cancelled.
void DoWindowAction(int row);

}  // namespace options
