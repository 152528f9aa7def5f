// Screen primitives that write V directly (fill, box, whole-screen save and restore) and TWIN,
// the rectangle and colours of a pull-down menu.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/terminal.h"
#include "scrn/console.h"

// Frame styles for box.
constexpr char SINGLE_LINE = 0;
constexpr char DOUBLE_LINE = 1;

// The glyphs of frames and backgrounds (code page 437), one constant each.
constexpr uint8_t kSingleTopLeft = 0xDA;      // ┌
constexpr uint8_t kSingleTopRight = 0xBF;     // ┐
constexpr uint8_t kSingleBottomRight = 0xD9;  // ┘
constexpr uint8_t kSingleBottomLeft = 0xC0;   // └
constexpr uint8_t kSingleHorizontal = 0xC4;   // ─
constexpr uint8_t kSingleVertical = 0xB3;     // │
constexpr uint8_t kDoubleTopLeft = 0xC9;      // ╔
constexpr uint8_t kDoubleTopRight = 0xBB;     // ╗
constexpr uint8_t kDoubleBottomRight = 0xBC;  // ╝
constexpr uint8_t kDoubleBottomLeft = 0xC8;   // ╚
constexpr uint8_t kDoubleHorizontal = 0xCD;   // ═
constexpr uint8_t kDoubleVertical = 0xBA;     // ║
constexpr uint8_t kDoubleUpJoint = 0xCA;      // ╩
constexpr uint8_t kArrowRight = 0x10;         // ►
constexpr uint8_t kArrowLeft = 0x11;          // ◄
constexpr uint8_t kArrowUp = 0x1E;            // ▲
constexpr uint8_t kArrowDown = 0x1F;          // ▼
constexpr uint8_t SHADE = 177;                // ▒, the backgrounds

// A frame's glyphs in the order top-left, top-right, bottom-right, bottom-left, horizontal,
// vertical.
enum BoxPart { TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT, HORIZONTAL, VERTICAL };
extern const uint8_t kSingleFrame[6];
extern const uint8_t kDoubleFrame[6];

// A cell position (column, row), 1-based.
struct Pos {
  int x, y;
};

// A rectangle of screen cells, corners included (1-based, absolute).
struct Rect {
  int x1, y1, x2, y2;
};

// The one buffer that holds a saved screen.
extern char vbuff[platform::kScreenBytes];

void fill(int x1, int y1, int x2, int y2, char ch, char attr);
// The frame lines only, inside left as it is.
void frame(int x1, int y1, int x2, int y2, char style, char attr);
// Darkens the cells the box casts its shadow on: two columns right and one row down.
void shadow(int x1, int y1, int x2, int y2);
// A dialog box: its shadow, its frame and its inside blanked in attr.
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
  // A click on an entry highlights it, a second click chooses it; a click outside the entries
  // returns kClickedOutside, with the click in clicked and the highlighted entry in highlighted,
  // so that the caller may act on it (a menu title) or show the menu again. Its keys and mouse
  // reports come from read_key when one is given (the menus' undo and redo; highlighted then
  // holds the entry shown), else from ReadInput.
  int PickList(const char* const* items, int current,
               const std::function<Input()>& read_key = nullptr);
  static constexpr int kClickedOutside = platform::kMouseKey;
  platform::MouseEvent clicked{};
  int highlighted = 0;  // the entry highlighted while a key is read, and when PickList returns
  // The pull-down's shadow and frame; leaves the console window inside it.
  void DrawPullDown();
  // The entries, sel highlighted, inside the frame DrawPullDown left.
  void DrawEntries(const char* const* items, int sel);

  int8_t x1, y1, x2, y2;
  int8_t tcolor;
  int8_t bcolor;
  int8_t board = 0;
};
