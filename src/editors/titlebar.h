// The title bar of the editors' screens, and the mission's name wherever a screen shows it,
// with the mark that says it is unsaved.
#pragma once

// The open mission's name at the cursor, in the colours in force, in width cells: cut to fit
// (a cut name ends in "~"), and followed by " *" while the mission differs from its file. The
// place is remembered, so that the mark follows the mission while the screen waits for keys.
void MissionNameHere(int width);
// At the cursor: text while the mission is unsaved; otherwise the cells keep what they held.
// Remembered as the name is.
void UnsavedTextHere(const char* text);
// Draws again each remembered place that the screen still shows as it was last drawn, so that
// the name's mark (and the text of UnsavedTextHere) says whether the mission is unsaved now.
void RefreshUnsavedMarks();

// The open mission's file name on row 1 from column x, in the colours in force. It stops one
// column short of the title at title_x: a longer name is cut and ends in "~".
void TitleBarFileName(int x, int title_x);

// Row 1 blanked in YELLOW on BLUE across the screen, the file name from file_x and the title at
// title_x. The colours stay YELLOW on BLUE, for what the screen adds to the bar.
void DrawTitleBar(int file_x, int title_x, const char* title);
