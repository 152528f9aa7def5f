#include "scrn/console.h"

#include <gtest/gtest.h>

#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
};

TEST_F(ConsoleTest, WindowPutsCursorHomeAndBadRectanglesAreIgnored) {
  window(10, 5, 20, 8);
  gotoxy(3, 2);
  window(10, 5, 20, 8);
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
  // The cursor is moved off home so that a bad rectangle that was accepted would show: it would
  // send the cursor back to 1, 1.
  gotoxy(3, 2);
  struct Rect { int l, t, r, b; } bad[] = {
      {20, 5, 10, 8}, {10, 8, 20, 5}, {0, 1, 10, 10}, {1, 0, 10, 10}, {1, 1, 81, 25}, {1, 1, 80, 26}};
  for (const Rect& r : bad) {
    window(r.l, r.t, r.r, r.b);
    EXPECT_TRUE(WindowIs({10, 5, 20, 8}));
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
  }
}

TEST_F(ConsoleTest, GotoxyOutsideWindowIsIgnored) {
  // This window has 11 columns and 4 rows, so column 12 and row 5 are each one past the edge. A
  // call with one bad coordinate must leave both unchanged.
  window(10, 5, 20, 8);
  gotoxy(4, 3);
  gotoxy(12, 1);
  gotoxy(1, 5);
  gotoxy(0, 1);
  EXPECT_EQ(wherex(), 4);
  EXPECT_EQ(wherey(), 3);
}

TEST_F(ConsoleTest, CprintfWritesRelativeToWindowInCurrentColours) {
  window(10, 5, 30, 8);
  textcolor(YELLOW);
  textbackground(LIGHTBLUE);  // only the low three bits are kept
  gotoxy(2, 3);
  cprintf("%-5s|%.2d|%X|%*d", "ab", 7, 255, 4, 42);
  // Window column 2, row 3 is screen column 10 + 2 - 1 = 11, row 5 + 3 - 1 = 7. The 16 characters
  // written take the cursor from column 2 to 18.
  EXPECT_EQ(ScreenText(11, 7, 16), "ab   |07|FF|  42");
  EXPECT_EQ(AttrAt(11, 7), ATTR(YELLOW, BLUE));
  EXPECT_EQ(wherex(), 18);
}

TEST_F(ConsoleTest, NewlineMovesDownCarriageReturnToColumnOne) {
  window(5, 5, 20, 10);
  // A line feed alone keeps the column, so "def" starts in window column 4, which is screen column
  // 8.
  cprintf("abc\ndef\r\nX");
  EXPECT_EQ(ScreenText(5, 5, 3), "abc");
  EXPECT_EQ(ScreenText(8, 6, 3), "def");
  EXPECT_EQ(CharAt(5, 7), 'X');
}

TEST_F(ConsoleTest, TextWrapsAtWindowEdgeAndScrollsAtBottom) {
  window(1, 1, 80, 25);
  gotoxy(1, 3);
  cprintf("above");
  window(10, 1, 14, 3);
  textattr(ATTR(WHITE, RED));
  cprintf("12345678901234567");  // 5 columns: rows 12345 / 67890 / 12345, then scrolls for 67
  EXPECT_EQ(ScreenText(10, 1, 5), "67890");
  EXPECT_EQ(ScreenText(10, 2, 5), "12345");
  EXPECT_EQ(ScreenText(10, 3, 5), "67   ");
  EXPECT_EQ(AttrAt(14, 3), ATTR(WHITE, RED));  // the new bottom row is blanked in the text colours
  EXPECT_EQ(ScreenText(1, 3, 5), "above");     // nothing outside the window moves
}

TEST_F(ConsoleTest, LineThatFillsTheWidthDoesNotLeaveABlankRow) {
  window(1, 1, 4, 3);
  // The wrap after "abcd" must wait for another character. If it came at once, the cursor would
  // already be on row 2 and the line feed would take it to row 3, leaving a blank row.
  cprintf("abcd\n\refgh\n\rijkl");  // the last line fills the bottom row: no scroll
  EXPECT_EQ(ScreenText(1, 1, 4), "abcd");
  EXPECT_EQ(ScreenText(1, 2, 4), "efgh");
  EXPECT_EQ(ScreenText(1, 3, 4), "ijkl");
}

TEST_F(ConsoleTest, LineFeedOnBottomRowScrollsWindow) {
  window(1, 1, 3, 2);
  cprintf("a\n\rb\n\rc");
  EXPECT_EQ(ScreenText(1, 1, 3), "b  ");
  EXPECT_EQ(ScreenText(1, 2, 3), "c  ");
}

TEST_F(ConsoleTest, ClrscrAndClreolUseBackground) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) cell(c, r)[0] = 'x';
  window(3, 3, 6, 4);
  textattr(ATTR(WHITE, GREEN));
  gotoxy(2, 2);
  // Clears from the cursor to the window's right edge, screen columns 4 to 6; the x in columns 3
  // and 7 must survive.
  clreol();
  EXPECT_EQ(ScreenText(3, 4, 5), "x   x");
  EXPECT_EQ(AttrAt(4, 4), ATTR(WHITE, GREEN));
  gotoxy(3, 1);
  clrscr();
  EXPECT_EQ(ScreenText(2, 3, 6), "x    x");
  EXPECT_EQ(ScreenText(2, 4, 6), "x    x");
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
}

// Every key is one input of one code; a mouse report is an input of its own where the screen
// takes the mouse, and is passed by where it does not.
TEST_F(ConsoleTest, InputIsOneKeyOrOneMouseAction) {
  ScriptedTerminal t;
  t.Key(kDown).Key('a').Click(7, 9).Key(kF1).WheelUp(3, 4).Key(kEsc);
  TerminalScope scope(t);
  EXPECT_EQ(ReadKey(), keys::kDown);
  EXPECT_TRUE(ReadInput(InputFrom::kKeysAndMouse).IsKey('a'));
  const Input click = ReadInput(InputFrom::kKeysAndMouse);
  ASSERT_TRUE(click.IsMouse());
  EXPECT_EQ(click.mouse.action, MouseEvent::kClick);
  EXPECT_EQ(click.mouse.col, 7);
  EXPECT_EQ(click.mouse.row, 9);
  EXPECT_EQ(ReadInput().key, keys::kF1);
  EXPECT_EQ(ReadKey(), keys::kEsc);  // the wheel passed by
  EXPECT_THROW(ReadKey(), OutOfKeys);
}

TEST_F(ConsoleTest, ReadingPresentsCursorAndShape) {
  ScriptedTerminal t{'a', 'b'};
  TerminalScope scope(t);
  window(10, 5, 20, 8);
  gotoxy(3, 2);
  _setcursortype(SOLIDCURSOR);
  ReadKey();
  EXPECT_EQ(t.last_frame().cursor_col, 12);
  EXPECT_EQ(t.last_frame().cursor_row, 6);
  EXPECT_EQ(t.last_frame().cursor_shape, SOLIDCURSOR);
  _setcursortype(NOCURSOR);
  ReadKey();
  EXPECT_EQ(t.last_frame().cursor_shape, NOCURSOR);
  EXPECT_EQ(cursor_shape(), NOCURSOR);
}

// The guard counts writes and cursor moves since the last key and fires once past its limit;
// asking for a key starts the count again, and a limit of 0 turns it off.
int g_limit_reached = 0;
TEST_F(ConsoleTest, StepLimitCountsOutputBetweenKeys) {
  ScriptedTerminal t{'a', 'b'};
  TerminalScope scope(t);
  g_limit_reached = 0;
  console_set_step_limit(5, [] { ++g_limit_reached; });
  cputs("abcd");
  gotoxy(1, 1);
  EXPECT_EQ(g_limit_reached, 0);
  ReadKey();
  cputs("abcde");
  EXPECT_EQ(g_limit_reached, 0);
  putch('f');
  EXPECT_EQ(g_limit_reached, 1);
  console_set_step_limit(0, nullptr);
  ReadKey();
  cputs("a long line of more than five characters");
  EXPECT_EQ(g_limit_reached, 1);
}

}  // namespace
