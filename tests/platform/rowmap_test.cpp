/*
 * Checks which of the 25 screen rows is left out when only 24 can be shown, and how terminal lines
 * then map to rows. HiddenRow picks the row from the screen's contents and the focus, and the two
 * mapping functions take that choice. Rows count from 1 and lines from 0; a hidden row of 0 means
 * none is left out.
 */
#include "platform/rowmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/terminal.h"

namespace {

using platform::HiddenRow;
using platform::kScreenCols;
using platform::kScreenRows;

// A screen of blanks with the given text at the start of some rows.
struct Screen {
  uint8_t cells[platform::kScreenBytes];
  Screen() {
    for (int i = 0; i < platform::kScreenBytes; i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
  }
  // Writes only the character byte of each two-byte cell and keeps the attribute. Text longer than
  // a row runs on into the next, so on row 25 it must fit.
  Screen& Put(int row, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
      cells[((row - 1) * kScreenCols + i) * 2] = static_cast<uint8_t>(text[i]);
    return *this;
  }
};

const std::string kShade(kScreenCols, static_cast<char>(177));  // the main screen's background
const std::string kFrame = "\xC8\xCD\xCD\xBC";                  // a box's bottom edge

// Row 25 goes if it is empty, else row 24 if that is unused. With both in use the top row goes,
// unless the focus is on it; then row 24 does. The focus makes even a blank row count as used.
TEST(HiddenRow, TheBottomRowTakesRow24sPlaceAndBothInUseScrollByOne) {
  struct Case {
    const char* what;
    Screen screen;
    int focus;
    int hidden;
  } cases[] = {
      {"nothing below row 23", Screen().Put(1, "Title"), 0, 25},
      {"a help line on row 24 only", Screen().Put(24, "The Pilots Name"), 0, 25},
      {"a key line on row 25 only", Screen().Put(25, "Left/Right menu"), 0, 24},
      {"row 24 a background, row 25 a note",
       Screen().Put(1, "  FILE").Put(24, kShade).Put(25, "Saved FLEET.TIE"), 0, 24},
      {"row 24 a frame's edge", Screen().Put(24, kFrame).Put(25, "Undone: FG 1"), 0, 24},
      {"both in use: scrolled", Screen().Put(24, "help").Put(25, "note"), 0, 1},
      {"both in use, the highlight on row 24", Screen().Put(24, "help").Put(25, "note"), 24, 1},
      {"both in use, the focus on row 1", Screen().Put(24, "help").Put(25, "note"), 1, 24},
      {"a highlight bar of blanks on row 24", Screen().Put(25, "note"), 24, 1},
      {"the cursor on row 25, row 24 empty", Screen(), 25, 24},
      {"the cursor on row 25, row 24 in use", Screen().Put(24, "help"), 25, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(HiddenRow(c.screen.cells, c.focus), c.hidden) << c.what;
}

TEST(HiddenRow, LinesAndRowsMapBothWaysAroundTheRowLeftOut) {
  for (const int hidden : {0, 1, 24, 25}) {
    const int lines = hidden ? kScreenRows - 1 : kScreenRows;
    int previous = 0;
    for (int line = 0; line < lines; ++line) {
      const int row = platform::ScreenRowOfLine(line, hidden);
      EXPECT_NE(row, hidden);
      EXPECT_GT(row, previous) << "rows stay in order";
      EXPECT_EQ(platform::LineOfScreenRow(row, hidden), line) << hidden << " " << line;
      previous = row;
    }
    EXPECT_EQ(previous, hidden == 25 ? 24 : 25) << hidden;
    if (hidden) {
      EXPECT_EQ(platform::LineOfScreenRow(hidden, hidden), -1);
    }
  }
}

}  // namespace
