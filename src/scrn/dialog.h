// Dialogs: a box and its lines of text, drawn by one routine from a table, and the small
// dialogs built on it (notices, message boxes, yes/no questions).
#pragma once
#include <functional>
#include <span>

#include "scrn/console.h"
#include "scrn/twclass.h"

// A line in the dialog's own text colour.
constexpr int kDialogColor = -1;

// A text at a screen position.
struct TextLine {
  int x, y;
  const char* text;
  int color = kDialogColor;  // foreground
  int width = 0;             // at most this many characters; 0 for the whole text
};

// A box with a shadow (see box) and its lines, drawn in order over the whole screen.
struct Dialog {
  Rect at;
  char frame = SINGLE_LINE;
  int attr = ATTR(WHITE, BLUE);  // frame and inside
  int color = WHITE;             // text
  int background = BLUE;
  std::span<const TextLine> lines;
};

// Makes the whole screen the console window and draws the dialog; the text colours of its last
// line stay in force.
void DrawDialog(const Dialog& d);
// Draws the dialog and waits for a key; returns it.
int ShowDialog(const Dialog& d);

// Waits for an answer to a yes/no question: 'Y' or 'N' (either case typed), or 27 for Esc when
// esc_cancels; every other key, an extended one included, is ignored.
int WaitForYesNo(bool esc_cancels);

// A one-line notice in a box (19,8)-(60,12), YELLOW on BLUE, at column x of row 10 (centred
// when x is 0); returns after a key.
void Notice(const char* text, int x = 0);
// Shows a box (a notice, a message box) over a screen that goes on where it was: what the box
// covers, the console window and the colours come back after it.
void OverScreen(const std::function<void()>& show);
// The notice "FEATURE NOT ENABLED IN THIS VERSION".
void FeatureNotEnabled();

// A single-line box with a shadow, WHITE on BLUE, with the title in YELLOW on its top edge and
// one or two lines of text, centred on the screen; waits for a key. The lines are UTF-8, as file
// names and the system's reasons come, and are shown as file names are; long ones wrap onto
// more lines, so that the box says the whole reason.
void MessageBox(const char* title, const char* line1, const char* line2 = nullptr);
// The same box ending in a question; true when it is answered with Y or y, false for any other
// key.
bool AskYesNo(const char* title, const char* line1, const char* question);
// The same box ending in a question that Esc may also answer: returns 'Y', 'N' or 27 (Esc);
// every other key is ignored.
int AskYesNoEsc(const char* title, const char* line1, const char* question);
// A box of this layout: a title on its top edge at title_x and the lines from (text_x, text_y)
// down, each cut at the right edge of the box.
void DrawTitledBox(const Rect& at, int title_x, int text_x, int text_y, const char* title,
                   std::span<const char* const> lines);
