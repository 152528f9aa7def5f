#include "scrn/helpline.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

constexpr int kOldAttr = ATTR(LIGHTRED, BLACK);

// The bottom row as a screen left it: a row of letters in its own colours.
void FillBottomRow() {
  for (int col = 1; col <= kScreenCols; ++col) {
    cell(col, kNoteRow)[0] = static_cast<uint8_t>('a' + col % 26);
    cell(col, kNoteRow)[1] = kOldAttr;
  }
}
std::string BottomRowAsFilled() {
  std::string s;
  for (int col = 1; col <= kScreenCols; ++col) s.push_back(static_cast<char>('a' + col % 26));
  return s;
}
bool BottomRowIsAsFilled() {
  for (int col = 1; col <= kScreenCols; ++col)
    if (AttrAt(col, kNoteRow) != kOldAttr) return false;
  return ScreenRow(kNoteRow) == BottomRowAsFilled();
}

class HelpLineTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
};

TEST_F(HelpLineTest, WritesTheTextPaddedToItsWidthAndKeepsTheColours) {
  struct Case {
    int width;
    std::string row;  // columns 1 to 80 afterwards; the row held dots before
  } cases[] = {
      {kHelpLineWidth, "Help" + std::string(75, ' ') + "."},
      {4, "Help" + std::string(76, '.')},
  };
  for (const Case& c : cases) {
    FullScreen();
    gotoxy(1, 20);
    cprintf("%s", std::string(kScreenCols, '.').c_str());
    window(10, 5, 30, 10);
    textattr(ATTR(YELLOW, BLACK));
    ShowHelpLine(20, "Help", ATTR(WHITE, RED), c.width);
    EXPECT_EQ(ScreenRow(20), c.row);
    EXPECT_EQ(AttrAt(1, 20), ATTR(WHITE, RED));
    EXPECT_EQ(AttrAt(c.width, 20), ATTR(WHITE, RED));
    EXPECT_TRUE(WindowIs({1, 1, kScreenCols, kScreenRows}));
    EXPECT_EQ(wherex(), c.width + 1);
    EXPECT_EQ(wherey(), 20);
    text_info in_force;
    gettextinfo(&in_force);
    EXPECT_EQ(in_force.attribute, ATTR(YELLOW, BLACK));
  }
}

TEST_F(HelpLineTest, NoteShowsUntilTheNextKeyWhichGoesOnUnchanged) {
  // An ordinary key, and an extended one whose scan code follows.
  for (int key : {int{'q'}, kF2}) {
    console_reset();
    FillBottomRow();
    window(10, 5, 30, 10);
    gotoxy(3, 2);
    textattr(ATTR(GREEN, BLACK));
    ScriptedTerminal t;
    t.Check([] {
      EXPECT_EQ(ScreenRow(kNoteRow), "Saved" + std::string(74, ' ') + BottomRowAsFilled()[79]);
      EXPECT_EQ(AttrAt(1, kNoteRow), kHelpLineAttr);
      EXPECT_EQ(AttrAt(kHelpLineWidth, kNoteRow), kHelpLineAttr);
      EXPECT_EQ(AttrAt(kScreenCols, kNoteRow), kOldAttr);
    });
    t.Key(key);
    TerminalScope scope(t);
    ShowNoteUntilKey("Saved");
    // The caller's window, cursor and colours are as they were.
    EXPECT_TRUE(WindowIs({10, 5, 30, 10}));
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
    text_info in_force;
    gettextinfo(&in_force);
    EXPECT_EQ(in_force.attribute, ATTR(GREEN, BLACK));

    EXPECT_EQ(ReadKey(), key == 'q' ? 'q' : keys::kF2);
    EXPECT_TRUE(BottomRowIsAsFilled());
    ASSERT_EQ(t.frames().size(), 1u);
    EXPECT_EQ(t.frames()[0][(kNoteRow - 1) * kScreenCols * 2], 'S');  // the terminal saw it
  }
}

TEST_F(HelpLineTest, SecondNoteReplacesTheFirstAndTheRowStillComesBack) {
  FillBottomRow();
  ScriptedTerminal t;
  t.Check([] { EXPECT_EQ(ScreenText(1, kNoteRow, 7), "Second "); }).Key('x').Key('y');
  TerminalScope scope(t);
  ShowNoteUntilKey("First note");
  ShowNoteUntilKey("Second");
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_TRUE(BottomRowIsAsFilled());
  // Once put back, the row stays as the screen has it.
  cell(1, kNoteRow)[0] = '#';
  EXPECT_EQ(ReadKey(), 'y');
  EXPECT_EQ(CharAt(1, kNoteRow), '#');
}

TEST_F(HelpLineTest, LongNoteIsCutAndDrawingOverItKeepsTheNewDrawing) {
  FillBottomRow();
  ScriptedTerminal t{'k'};
  TerminalScope scope(t);
  ShowNoteUntilKey(std::string(100, 'N').c_str());
  EXPECT_EQ(ScreenText(1, kNoteRow, kHelpLineWidth), std::string(kHelpLineWidth, 'N'));
  EXPECT_EQ(AttrAt(kScreenCols, kNoteRow), kOldAttr);
  // The screen writes over part of the note before the key: that part stays.
  FullScreen();
  textattr(ATTR(YELLOW, BLUE));
  gotoxy(1, kNoteRow);
  cprintf("NEW");
  ReadKey();
  EXPECT_EQ(ScreenText(1, kNoteRow, 3), "NEW");
  EXPECT_EQ(AttrAt(1, kNoteRow), ATTR(YELLOW, BLUE));
  EXPECT_EQ(ScreenText(4, kNoteRow, kScreenCols - 3), BottomRowAsFilled().substr(3));
  EXPECT_EQ(AttrAt(4, kNoteRow), kOldAttr);
}

}  // namespace

// A note said before the caller redraws its screen shows over that drawing at the next key wait,
// goes with that key, and an empty note takes back one not yet shown.
TEST_F(HelpLineTest, NoteAtNextKeyShowsOverTheRedrawAndGoesWithTheKey) {
  FillBottomRow();
  ScriptedTerminal t;
  t.Check([] { EXPECT_EQ(ScreenRow(kNoteRow).substr(0, 6), "Saved "); });
  t.Key('x');
  t.Check([] { EXPECT_TRUE(BottomRowIsAsFilled()); });
  t.Key('y');
  TerminalScope scope(t);
  ShowNoteAtNextKey("Saved");
  EXPECT_TRUE(BottomRowIsAsFilled());  // nothing shown before the wait
  FillBottomRow();                     // the caller redraws its screen
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_TRUE(BottomRowIsAsFilled());
  ShowNoteAtNextKey("Dropped");
  ShowNoteAtNextKey("");
  EXPECT_EQ(ReadKey(), 'y');
}
