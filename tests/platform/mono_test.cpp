#include "platform/mono.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::MonoAttributes;

constexpr uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>(bg * 16 + fg); }
enum { BLACK = 0, BLUE = 1, LIGHTGRAY = 7, DARKGRAY = 8, LIGHTBLUE = 9, LIGHTGREEN = 10,
       LIGHTCYAN = 11, LIGHTRED = 12, LIGHTMAGENTA = 13, YELLOW = 14, WHITE = 15 };

TEST(MonoAttributes, HighlightsAreReversedAndMeaningfulColoursStayApart) {
  // A highlight bar, whatever its colours, against the same text unhighlighted.
  EXPECT_EQ(MonoAttributes(Attr(YELLOW, BLUE)), platform::kMonoReverse | platform::kMonoBold);
  EXPECT_EQ(MonoAttributes(Attr(LIGHTGRAY, BLUE)), platform::kMonoReverse);
  EXPECT_FALSE(MonoAttributes(Attr(WHITE, BLACK)) & platform::kMonoReverse);
  // Active and inactive waypoints, as the waypoint editor and its map show them.
  EXPECT_NE(MonoAttributes(Attr(LIGHTCYAN, BLACK)), MonoAttributes(Attr(DARKGRAY, BLACK)));
  // The Rebels, the Imperials, IFF 3, IFF 4 and IFF 5 each look different, and none as an
  // inactive waypoint.
  const std::set<unsigned> iff = {
      MonoAttributes(Attr(LIGHTGREEN, BLACK)), MonoAttributes(Attr(LIGHTRED, BLACK)),
      MonoAttributes(Attr(LIGHTBLUE, BLACK)), MonoAttributes(Attr(LIGHTCYAN, BLACK)),
      MonoAttributes(Attr(LIGHTMAGENTA, BLACK)), MonoAttributes(Attr(DARKGRAY, BLACK))};
  EXPECT_EQ(iff.size(), 6u);
  // The blank cell and ordinary text are plain; no foreground on black is reversed.
  EXPECT_EQ(MonoAttributes(Attr(LIGHTGRAY, BLACK)), platform::kMonoPlain);
  for (int fg = 0; fg < 16; ++fg)
    EXPECT_FALSE(MonoAttributes(Attr(fg, BLACK)) & platform::kMonoReverse) << fg;
  // Blink (bit 7) is not shown.
  EXPECT_EQ(MonoAttributes(0x80 | Attr(WHITE, BLACK)), MonoAttributes(Attr(WHITE, BLACK)));
}

TEST(EightColourForm, BrightColoursAreBoldAndNoneVanishesWhereBoldIsNotBright) {
  using platform::kMonoBold;
  using platform::kMonoDim;
  using platform::kMonoPlain;
  const struct {
    int fg, bg;
    int shown_fg, shown_bg;
    unsigned mono;
  } cases[] = {
      {LIGHTGRAY, BLACK, LIGHTGRAY, BLACK, kMonoPlain},
      {BLUE, BLACK, BLUE, BLACK, kMonoPlain},
      {YELLOW, BLUE, 6, BLUE, kMonoBold},
      {WHITE, BLACK, LIGHTGRAY, BLACK, kMonoBold},
      {LIGHTCYAN, BLACK, 3, BLACK, kMonoBold},
      {DARKGRAY, BLACK, LIGHTGRAY, BLACK, kMonoDim},  // not black on black
      {DARKGRAY, BLUE, BLACK, BLUE, kMonoBold},       // black shows on blue
      {DARKGRAY, LIGHTGRAY, BLACK, LIGHTGRAY, kMonoBold},
      {LIGHTBLUE, BLUE, LIGHTGRAY, BLUE, kMonoBold},  // not blue on blue
      {WHITE, LIGHTGRAY, BLACK, LIGHTGRAY, kMonoBold},
      {LIGHTGRAY, LIGHTGRAY, LIGHTGRAY, LIGHTGRAY, kMonoPlain},  // drawn so on purpose
  };
  for (const auto& c : cases) {
    const platform::EightColourCell cell = platform::EightColourForm(Attr(c.fg, c.bg));
    EXPECT_EQ(cell.fg, c.shown_fg) << c.fg << " on " << c.bg;
    EXPECT_EQ(cell.bg, c.shown_bg) << c.fg << " on " << c.bg;
    EXPECT_EQ(cell.mono, c.mono) << c.fg << " on " << c.bg;
  }
  // Blink (bit 7) is not shown.
  EXPECT_EQ(platform::EightColourForm(0x80 | Attr(DARKGRAY, BLACK)).mono, kMonoDim);
}

}  // namespace
