// The file name on the title bar of the editors' screens.
#pragma once

// The open mission's file name on row 1 from column x, in the colours in force. It stops one
// column short of the title at title_x: a longer name is cut and ends in "~".
void TitleBarFileName(int x, int title_x);
