// The title bar of the editors' screens.
#pragma once

// The open mission's file name on row 1 from column x, in the colours in force. It stops one
// column short of the title at title_x: a longer name is cut and ends in "~".
void TitleBarFileName(int x, int title_x);

// Row 1 blanked in YELLOW on BLUE across the screen, the file name from file_x and the title at
// title_x. The colours stay YELLOW on BLUE, for what the screen adds to the bar.
void DrawTitleBar(int file_x, int title_x, const char* title);
