// Screen primitives that write V directly (fill, box, whole-screen save and restore) and TWIN,
// the rectangle and colours of a pull-down menu.
#pragma once
#include <cstdint>

#include "platform/terminal.h"

// Frame styles for box.
constexpr char SINGLE_LINE = 0;
constexpr char DOUBLE_LINE = 1;

// Box-drawing characters (code page 437) in the order top-left, top-right, bottom-right,
// bottom-left, horizontal, vertical.
enum BoxPart { TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT, HORIZONTAL, VERTICAL };
extern const uint8_t kSingleFrame[6];
extern const uint8_t kDoubleFrame[6];

constexpr uint8_t SHADE = 177;  // the ▒ of the backgrounds

// The one buffer that holds a saved screen.
extern char vbuff[platform::kScreenBytes];

void fill(int x1, int y1, int x2, int y2, char ch, char attr);
void box(int x1, int y1, int x2, int y2, char style, char attr);
int SaveScreen(char* buf);
int RestoreScreen(char* buf);

class TWIN {
 public:
  TWIN(int x1, int y1, int x2, int y2);
  void SetBoardColor(int attr) { board = static_cast<int8_t>(attr); }
  void SetTcolor(int c) { tcolor = static_cast<int8_t>(c); }
  void SetBcolor(int c) { bcolor = static_cast<int8_t>(c); }
  // Makes this rectangle and its colours current for console output.
  void Active();
  // The pull-down menu: returns the chosen index on Enter, 27 on Esc, 75 on Left, 77 on Right.
  int PickList(const char* const* items, int current);

  int8_t x1, y1, x2, y2;
  int8_t tcolor;
  int8_t bcolor;
  int8_t board = 0;
};
