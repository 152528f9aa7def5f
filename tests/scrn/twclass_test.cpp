/*
 * Checks the drawing routines fill and box, saving and restoring the screen, and how a TWIN sets
 * the console's window and colours. Most tests draw on a freshly reset console and read characters
 * and attributes back from it. fill and box take screen coordinates and leave the text window,
 * colour and cursor as they were.
 */
#include "scrn/twclass.h"

#include <gtest/gtest.h>

#include <cstring>

#include "scrn/console.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

class BoxTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
};

// Both corners belong to the rectangle. The text read back starts one column to its left and ends
// one to its right, so a fill one cell too wide would show.
TEST_F(BoxTest, FillCoversRectangleInclusive) {
  fill(3, 2, 5, 3, 'z', 0x4E);
  EXPECT_EQ(ScreenText(2, 2, 5), " zzz ");
  EXPECT_EQ(ScreenText(2, 3, 5), " zzz ");
  EXPECT_EQ(ScreenText(2, 4, 5), "     ");
  EXPECT_EQ(AttrAt(5, 3), 0x4E);
  EXPECT_EQ(AttrAt(6, 3), LIGHTGRAY);
}

TEST_F(BoxTest, SingleAndDoubleFramesWithBlankInterior) {
  box(2, 2, 6, 5, SINGLE_LINE, 0x1F);
  EXPECT_EQ(ScreenText(2, 2, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(ScreenText(2, 3, 5), "\xB3   \xB3");
  EXPECT_EQ(ScreenText(2, 5, 5), "\xC0\xC4\xC4\xC4\xD9");
  for (int c = 2; c <= 6; ++c) EXPECT_EQ(AttrAt(c, 4), 0x1F);
  box(20, 2, 24, 4, DOUBLE_LINE, 0x1F);
  EXPECT_EQ(ScreenText(20, 2, 5), "\xC9\xCD\xCD\xCD\xBB");
  EXPECT_EQ(ScreenText(20, 3, 5), "\xBA   \xBA");
  EXPECT_EQ(ScreenText(20, 4, 5), "\xC8\xCD\xCD\xCD\xBC");
  box(40, 2, 44, 4, 7, 0x1F);  // any style other than 0 is double
  EXPECT_EQ(CharAt(40, 2), kDoubleTopLeft);
}

// With x2 = x1 + 1 there are no columns between the edges, so blanking the interior must not touch
// the right edge.
TEST_F(BoxTest, TwoColumnBoxHasNoInterior) {
  box(10, 10, 11, 13, SINGLE_LINE, 0x1F);
  EXPECT_EQ(ScreenText(10, 11, 2), "\xB3\xB3");
  EXPECT_EQ(ScreenText(10, 12, 2), "\xB3\xB3");
}

TEST_F(BoxTest, ShadowDarkensAttributesAndKeepsCharacters) {
  // Shadow band: columns x2+1..x2+2 of rows y1+1..y2+1, and row y2+1 from x1+2.
  struct Case { uint8_t before, after; } cases[] = {
      {0x1F, 0x17}, {0x0B, 0x07}, {0x10, 0x07}, {0x11, 0x09}, {0x80, 0x07}, {0xFF, 0x07},
      {0x00, 0x07}, {0x7F, 0x77}};
  for (const Case& c : cases) {
    // Repainted for each case, since the band of the case before is already darkened.
    fill(1, 1, 80, 25, 'q', static_cast<char>(c.before));
    box(10, 5, 20, 9, SINGLE_LINE, 0x1F);
    // The cast makes a failure print a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(AttrAt(21, 6), c.after) << int(c.before);
    EXPECT_EQ(AttrAt(22, 10), c.after) << int(c.before);
    EXPECT_EQ(AttrAt(12, 10), c.after) << int(c.before);
    EXPECT_EQ(CharAt(22, 10), 'q');
    EXPECT_EQ(AttrAt(21, 5), c.before);  // the row of the top edge has no shadow
    EXPECT_EQ(AttrAt(11, 10), c.before);  // nor the first two columns below the box
    EXPECT_EQ(AttrAt(23, 6), c.before);
  }
}

TEST_F(BoxTest, RestoreScreenRemovesBoxAndShadow) {
  fill(1, 1, 80, 25, static_cast<char>(SHADE), 0x0F);
  char saved[platform::kScreenBytes];
  EXPECT_EQ(SaveScreen(saved), 1);
  box(19, 8, 60, 12, SINGLE_LINE, 0x1E);
  EXPECT_EQ(RestoreScreen(saved), 1);
  // Compares characters and attributes of the whole screen, so a shadow left behind would be found
  // too.
  EXPECT_EQ(0, memcmp(saved, V, sizeof saved));
}

// The window is much smaller than the areas drawn, so any use of it by fill or box would be likely
// to disturb the cursor or window checked below.
TEST_F(BoxTest, PrimitivesIgnoreAndKeepConsoleState) {
  window(5, 5, 30, 10);
  textattr(0x2A);
  gotoxy(3, 4);
  fill(1, 1, 80, 25, 'a', 1);
  box(1, 1, 40, 20, 0, 0x1F);
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.winleft, 5);
  EXPECT_EQ(ti.attribute, 0x2A);
  EXPECT_EQ(ti.curx, 3);
  EXPECT_EQ(ti.cury, 4);
}

TEST_F(BoxTest, ActiveSetsWindowAndColours) {
  TWIN w(6, 2, 22, 10);
  EXPECT_EQ(w.tcolor, WHITE);
  EXPECT_EQ(w.bcolor, BLACK);
  w.SetTcolor(CYAN);
  w.SetBcolor(BLUE);
  // Follows the setters, so that the attribute it puts in force is made from the new colours and
  // not from the WHITE on BLACK a TWIN starts with.
  w.Active();
  text_info ti;
  gettextinfo(&ti);
  EXPECT_TRUE(WindowIs({6, 2, 22, 10}));
  EXPECT_EQ(ti.attribute, ATTR(CYAN, BLUE));
}

}  // namespace
