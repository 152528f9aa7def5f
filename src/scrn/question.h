// A yes/no question too long for one line: its text broken into lines in a box sized to them.
#pragma once
#include <string>
#include <vector>

// The lines of at most width characters that text breaks into at its blanks; a word longer
// than a line is cut.
std::vector<std::string> WrapText(const std::string& text, int width);

// The size of the text a long question shows whole.
constexpr int kQuestionWidth = 66;
constexpr int kQuestionLines = 15;

// Asks the question in a box like AskYesNo's, WHITE on BLUE with the title in YELLOW, centred on
// the screen, with text broken into lines (those past kQuestionLines are not shown); a newline
// in text starts a paragraph on a line of its own. True for
// Y, false for N or Esc; other keys are ignored. The screen is left as the box drew it.
bool AskYesNoText(const char* title, const std::string& text);
