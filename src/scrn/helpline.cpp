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

void ShowNoteUntilKey(const char* text) {
  // Written into the cells, not through the console, so that the caller's window and cursor
  // stay, and so that a last cell written cannot scroll the screen.
  uint8_t cells[kScreenCols * 2];
  std::memcpy(cells, cell(1, kNoteRow), sizeof cells);
  const size_t len = std::min(std::strlen(text), static_cast<size_t>(kHelpLineWidth));
  for (int i = 0; i < kHelpLineWidth; ++i) {
    cells[i * 2] = static_cast<size_t>(i) < len ? static_cast<uint8_t>(text[i]) : ' ';
    cells[i * 2 + 1] = static_cast<uint8_t>(kHelpLineAttr);
  }
  ShowRowUntilKey(kNoteRow, cells);
}
