#include "scrn/helpline.h"

#include <algorithm>
#include <cstring>

void ShowHelpLine(int row, const char* text, int attr, int width) {
  text_info in_force;
  gettextinfo(&in_force);
  FullScreen();
  textattr(attr);
  gotoxy(1, row);
  cprintf("%-*s", width, text);
  textattr(in_force.attribute);
}

namespace {

// The note's cells: text in the help line's colours, padded or cut to its width, over the
// row's last cell as it is.
void NoteCells(const char* text, uint8_t* cells) {
  std::memcpy(cells, cell(1, kNoteRow), kScreenCols * 2);
  const size_t len = std::min(std::strlen(text), static_cast<size_t>(kHelpLineWidth));
  for (int i = 0; i < kHelpLineWidth; ++i) {
    cells[i * 2] = static_cast<size_t>(i) < len ? static_cast<uint8_t>(text[i]) : ' ';
    cells[i * 2 + 1] = static_cast<uint8_t>(kHelpLineAttr);
  }
}

}  // namespace

void ShowNoteUntilKey(const char* text) {
  // Written into the cells, not through the console, so that the caller's window and cursor
  // stay, and so that a last cell written cannot scroll the screen.
  uint8_t cells[kScreenCols * 2];
  NoteCells(text, cells);
  ShowRowUntilKey(kNoteRow, cells);
}

void ShowNoteAtNextKey(const char* text) {
  if (!*text) {
    ShowRowAtNextKey(0, nullptr);
    return;
  }
  uint8_t cells[kScreenCols * 2];
  NoteCells(text, cells);
  ShowRowAtNextKey(kNoteRow, cells);
}
