// The help line that tells what the highlighted item of a screen does, and the note that shows
// on the bottom row until the next key.
#pragma once
#include "scrn/console.h"

// The help line: its usual row, its width and its colours.
constexpr int kHelpLineRow = 24;
constexpr int kHelpLineWidth = 79;
constexpr int kHelpLineAttr = ATTR(WHITE, BLUE);

// Writes text from column 1 of screen row `row`, padded with blanks to width cells, in attr.
// Leaves the console window on the whole screen and the cursor behind the line; the text
// attribute stays as it was.
void ShowHelpLine(int row, const char* text, int attr = kHelpLineAttr,
                  int width = kHelpLineWidth);

// The bottom row, which no screen's layout uses.
constexpr int kNoteRow = kScreenRows;

// Shows text on the bottom row in the help line's colours, padded (or cut) to its width, until
// the next key: when that key arrives, the cells the note covers get back what they held before
// it, and the key goes to the screen as usual. A second note before that key takes the first
// one's place. The console's window, cursor and colours stay as they are.
void ShowNoteUntilKey(const char* text);
// The same note, drawn only when the screen next waits for a key, over whatever has been drawn
// until then: for a line that a step says before its caller redraws the screen (Save from a
// menu, a report written from the Mission menu). An empty text takes back a note not yet shown.
void ShowNoteAtNextKey(const char* text);
