// The DOS-style text console: a window, a cursor, a text attribute and a cursor shape over the
// 80x25 cell buffer V. Output is plain code over V; ReadInput presents V through the terminal.
#pragma once
#include <cstdint>
#include <string>

#include "platform/keys.h"
#include "platform/terminal.h"

enum COLORS {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

// An attribute byte from a foreground and a background colour.
constexpr int ATTR(int fg, int bg) { return bg * 16 + fg; }

// Cursor shapes for _setcursortype.
constexpr int NOCURSOR = 0;
constexpr int SOLIDCURSOR = 1;
constexpr int NORMALCURSOR = 2;

// The screen's size, and the window that covers all of it.
constexpr int kScreenCols = platform::kScreenCols;
constexpr int kScreenRows = platform::kScreenRows;

// The screen: for cell (col, row), 1-based, the character at (row-1)*160 + (col-1)*2 and the
// attribute (background*16 + foreground) right after it.
extern uint8_t V[platform::kScreenBytes];

inline uint8_t* cell(int col, int row) { return V + ((row - 1) * kScreenCols + col - 1) * 2; }

struct text_info {
  int winleft, wintop, winright, winbottom;  // current window, screen coordinates
  int attribute;                             // current text attribute
  int curx, cury;                            // cursor, relative to the window
};

void window(int left, int top, int right, int bottom);
// window(1, 1, kScreenCols, kScreenRows): console output anywhere on the screen.
void FullScreen();
void gotoxy(int x, int y);
int wherex();
int wherey();
void textcolor(int color);
void textbackground(int color);
void textattr(int attr);
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int putch(int ch);
int cputs(const char* s);
// Text in at most width cells: whole when it fits, otherwise its first width - 1 characters
// and "~", so that a cut name shows as cut; nothing for no cells.
std::string FittedText(const std::string& text, int width);
// Prints FittedText(text, width).
void cputs_fitted(const char* text, int width);
void clrscr();
void clreol();
// One thing the user did: a key (an ordinary key as its code, an extended key as keys::Ext of
// its scan code), or a mouse action over a cell.
using platform::MouseEvent;
struct Input {
  enum Kind { kKey, kMouse };
  Kind kind = kKey;
  int key = 0;         // kKey
  MouseEvent mouse{};  // kMouse
  bool IsMouse() const { return kind == kMouse; }
  bool IsKey(int code) const { return kind == kKey && key == code; }
};
// Where a screen reads from: keys alone (mouse reports are passed by), or keys and the mouse.
enum class InputFrom { kKeys, kKeysAndMouse };
// Presents the screen and waits for the next input.
Input ReadInput(InputFrom from = InputFrom::kKeys);
// The next key, mouse reports passed by.
int ReadKey();
// Makes key the next one ReadInput returns, before any from the terminal: a screen that takes a
// key typed on a field as the start of its edit hands it on to the field's editor.
void PutBackKey(int key);
// When the input ReadInput last read came, in milliseconds.
long long key_time_ms();
// Marks cols col..col+len-1 of row as a highlight that its colours alone show; a terminal
// without colours shows it in reverse video while those cells keep what they hold now.
void MarkHighlight(int col, int row, int len);
void _setcursortype(int shape);
void gettextinfo(text_info* info);

// Puts cells (kScreenCols pairs of character and attribute) on screen row `row` until the next
// key arrives from the terminal; then, before ReadInput returns it, each cell that still shows
// what was put there gets back what it held before, and a cell the screen has drawn over since
// keeps the new drawing. A second call before that key shows its cells instead and still puts
// back what was there before the first. Moves no cursor and changes no colour.
void ShowRowUntilKey(int row, const uint8_t* cells);
// The same, put on the screen only when it next waits for a key, over whatever the screens have
// drawn until then: for a line said by a step whose caller redraws its screen afterwards. Row 0
// takes back a row not yet shown.
void ShowRowAtNextKey(int row, const uint8_t* cells);

// Work the program does while it waits for a key (writing the journal): due gives the
// milliseconds until it should run, from the time now and that of the last key on the
// terminal's clock (0: now; negative: nothing to do); run does it. The frame is shown first and a
// key that comes before the work is due is read first, so the work never stands between a key
// and its frame.
struct IdleWork {
  int (*due)(int64_t now_ms, int64_t last_key_ms) = nullptr;
  void (*run)() = nullptr;
};
void SetIdleWork(IdleWork work);

// Puts the console back to its start-up state: full-screen window, cursor at (1,1),
// LIGHTGRAY on BLACK, cursor shape normal, screen blank.
void console_reset();
// Current cursor shape (0 hidden, 1 block, 2 underline).
int cursor_shape();

// A guard for test drivers against a screen loop that stops reading keys: once `limit`
// console steps (characters written, cursor moves, windows set) have passed since the last key
// was asked for, on_limit is called. A limit of 0 turns the guard off.
using StepLimitHandler = void (*)();
void console_set_step_limit(long limit, StepLimitHandler on_limit);
