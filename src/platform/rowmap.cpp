#include "platform/rowmap.h"

#include "platform/terminal.h"

namespace platform {
namespace {

// Whether a character tells the user something: not a blank, nor a shade or a line of the
// backgrounds and frames (code page 437's 176 to 223).
bool Meaningful(uint8_t ch) { return ch != 0 && ch != ' ' && ch != 255 && (ch < 176 || ch > 223); }

bool ShowsSomething(const uint8_t* cells, int row) {
  const uint8_t* at = cells + (row - 1) * kScreenCols * 2;
  for (int col = 0; col < kScreenCols; ++col)
    if (Meaningful(at[col * 2])) return true;
  return false;
}

}  // namespace

int HiddenRow(const uint8_t* cells, int focus_row) {
  constexpr int kBottom = kScreenRows, kAbove = kScreenRows - 1, kTop = 1;
  if (focus_row != kBottom && !ShowsSomething(cells, kBottom)) return kBottom;
  if (focus_row != kAbove && !ShowsSomething(cells, kAbove)) return kAbove;
  return focus_row != kTop ? kTop : kAbove;
}

int ScreenRowOfLine(int line, int hidden_row) {
  const int row = line + 1;
  return hidden_row > 0 && row >= hidden_row ? row + 1 : row;
}

int LineOfScreenRow(int row, int hidden_row) {
  if (hidden_row > 0 && row == hidden_row) return -1;
  return hidden_row > 0 && row > hidden_row ? row - 2 : row - 1;
}

}  // namespace platform
