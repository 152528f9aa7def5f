/*
 * Draws frames, filled areas and shadows straight into the screen's character and attribute cells,
 * so the console window and text colours play no part in them. SaveScreen and RestoreScreen copy
 * that whole memory, while TWIN::Active turns to the console and sets its window and colours for
 * text output.
 */
#include "scrn/twclass.h"

#include <cstring>

#include "scrn/console.h"

// The order has to match the index constants, TOP_LEFT to VERTICAL, by which frame picks its
// characters.
const uint8_t kSingleFrame[6] = {kSingleTopLeft,     kSingleTopRight,   kSingleBottomRight,
                                 kSingleBottomLeft,  kSingleHorizontal, kSingleVertical};
const uint8_t kDoubleFrame[6] = {kDoubleTopLeft,     kDoubleTopRight,   kDoubleBottomRight,
                                 kDoubleBottomLeft,  kDoubleHorizontal, kDoubleVertical};

char vbuff[platform::kScreenBytes];

namespace {

bool on_screen(int col, int row) {
  return col >= 1 && col <= platform::kScreenCols && row >= 1 && row <= platform::kScreenRows;
}

void put(int col, int row, uint8_t ch, uint8_t attr) {
  // Coordinates count from 1, and cells off the screen are dropped, so a shape may hang over an
  // edge.
  if (!on_screen(col, row)) return;
  uint8_t* p = cell(col, row);
  p[0] = ch;
  p[1] = attr;
}

// The shadow darkens an attribute: dark ones (as a signed byte at most 16) become LIGHTGRAY on
// BLACK, brighter ones lose 8.
uint8_t shadowed(uint8_t attr) {
  // WHITE on BLUE, 31, becomes 23, LIGHTGRAY on BLUE; attributes from 128 up are negative here and
  // so count as dark.
  return static_cast<int8_t>(attr) <= 16 ? uint8_t{LIGHTGRAY} : static_cast<uint8_t>(attr - 8);
}

}  // namespace

void fill(int x1, int y1, int x2, int y2, char ch, char attr) {
  for (int r = y1; r <= y2; ++r)
    for (int c = x1; c <= x2; ++c) put(c, r, static_cast<uint8_t>(ch), static_cast<uint8_t>(attr));
}

void frame(int x1, int y1, int x2, int y2, char style, char attr) {
  const uint8_t* f = style == SINGLE_LINE ? kSingleFrame : kDoubleFrame;
  const uint8_t a = static_cast<uint8_t>(attr);
  for (int c = x1; c <= x2; ++c) {
    put(c, y1, f[HORIZONTAL], a);
    put(c, y2, f[HORIZONTAL], a);
  }
  for (int r = y1 + 1; r <= y2 - 1; ++r) {
    put(x1, r, f[VERTICAL], a);
    put(x2, r, f[VERTICAL], a);
  }
  // The corners come last because the horizontal runs have already filled their cells.
  put(x1, y1, f[TOP_LEFT], a);
  put(x2, y1, f[TOP_RIGHT], a);
  put(x2, y2, f[BOTTOM_RIGHT], a);
  put(x1, y2, f[BOTTOM_LEFT], a);
}

void shadow(int x1, int y1, int x2, int y2) {
  for (int r = y1 + 1; r <= y2 + 1; ++r)
    for (int c = x1 + 2; c <= x2 + 2; ++c)
      if (on_screen(c, r)) cell(c, r)[1] = shadowed(cell(c, r)[1]);
}

void box(int x1, int y1, int x2, int y2, char style, char attr) {
  // The shadow's area overlaps the box, so it has to come before the frame and the filling, which
  // overwrite the darkened cells inside.
  shadow(x1, y1, x2, y2);
  frame(x1, y1, x2, y2, style, attr);
  fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ' ', attr);
}

int SaveScreen(char* buf) {
  // buf must hold kScreenBytes bytes.
  std::memcpy(buf, V, platform::kScreenBytes);
  return 1;
}

int RestoreScreen(char* buf) {
  std::memcpy(V, buf, platform::kScreenBytes);
  return 1;
}

TWIN::TWIN(int x1_, int y1_, int x2_, int y2_)
    : x1(static_cast<int8_t>(x1_)), y1(static_cast<int8_t>(y1_)),
      x2(static_cast<int8_t>(x2_)), y2(static_cast<int8_t>(y2_)), tcolor(WHITE), bcolor(BLACK) {}

void TWIN::Active() {
  window(x1, y1, x2, y2);
  textcolor(tcolor);
  textbackground(bcolor);
}
