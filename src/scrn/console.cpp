/*
 * Keeps an 80x25 text screen in memory and reads input against it. Output goes through put_one,
 * which writes a character and the current attribute into V at the cursor, inside the current
 * window, and scrolls that window when it is full. Nothing reaches the terminal until ReadInput
 * hands it a frame over V. Before waiting, ReadInput puts up a row left for it and lets idle work
 * run; once input comes, it takes a held row down again. All state is held in globals shared by
 * these functions, with no locking.
 */
#include "scrn/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

uint8_t V[platform::kScreenBytes];

namespace {

constexpr int kCols = platform::kScreenCols;
constexpr int kRows = platform::kScreenRows;
constexpr uint8_t kStartAttr = LIGHTGRAY;

struct Console {
  int left = 1, top = 1, right = kCols, bottom = kRows;  // window, screen coordinates
  int x = 1, y = 1;                                      // cursor, window coordinates
  bool wrap_pending = false;  // the last cell of a row was written; the next character wraps
  uint8_t attr = kStartAttr;
  int shape = NORMALCURSOR;
};

Console con;
long long last_key_time = 0;
platform::HighlightRun highlight;
IdleWork idle;

// Shows the frame, then does the idle work as it falls due, until a key is waiting.
void WaitDoingIdleWork(platform::Terminal* t, const platform::Frame& frame) {
  if (!idle.due) return;
  bool shown = false;
  // due is asked again after each wait that ends without a key. If it gives 500 the terminal waits
  // up to 500 ms for a key; if none comes the next answer may be 0, and the work runs. The frame
  // is presented only once, and not at all when nothing is due.
  for (int due; (due = idle.due(t->now_ms(), last_key_time)) >= 0;) {
    if (!shown) t->present(frame);
    shown = true;
    // Returns without taking the key; read_key in ReadInput fetches it.
    if (due > 0 && t->wait_for_key(due)) return;
    if (due == 0) {
      idle.run();
      return;  // run leaves nothing due until the next change
    }
  }
}

// The row of ShowRowUntilKey: what it held before and what was put there; row 0 when none.
struct HeldRow {
  int row = 0;
  uint8_t before[kCols * 2];
  uint8_t shown[kCols * 2];
};
HeldRow held;
// The row of ShowRowAtNextKey, shown when ReadInput next waits; row 0 when none.
struct LaterRow {
  int row = 0;
  uint8_t cells[kCols * 2];
};
LaterRow later;

void put_back_held_row() {
  if (held.row == 0) return;
  uint8_t* at = cell(1, held.row);
  for (int i = 0; i < kCols * 2; i += 2) {
    // Character and attribute must both still match, cell by cell. A cell drawn over since then
    // belongs to the screen and is left alone.
    if (at[i] == held.shown[i] && at[i + 1] == held.shown[i + 1]) {
      at[i] = held.before[i];
      at[i + 1] = held.before[i + 1];
    }
  }
  held.row = 0;
}

// The step guard of console_set_step_limit.
long step_limit = 0;
long steps_since_key = 0;
StepLimitHandler on_step_limit = nullptr;

void step() {
  // Counts only while a limit is set. With a limit of 100 the handler is called at step 101, and
  // at each further step until the count is reset.
  if (step_limit > 0 && ++steps_since_key > step_limit && on_step_limit) on_step_limit();
}

int width() { return con.right - con.left + 1; }
int height() { return con.bottom - con.top + 1; }

void blank_row(int screen_row, int from_col, int to_col) {
  for (int c = from_col; c <= to_col; ++c) {
    // Cleared cells take the current attribute, so the background colour set last is what fills
    // them.
    uint8_t* p = cell(c, screen_row);
    p[0] = ' ';
    p[1] = con.attr;
  }
}

void scroll_up() {
  // Moves only the columns of the window, from the top down, so that each row is copied before it
  // is overwritten. In a window of one row nothing moves and the row is just blanked.
  for (int r = con.top; r < con.bottom; ++r)
    std::memmove(cell(con.left, r), cell(con.left, r + 1), width() * 2);
  blank_row(con.bottom, con.left, con.right);
}

void line_feed() {
  con.wrap_pending = false;
  // The column stays as it is: a newline alone goes straight down, and text that should start at
  // the left edge needs a carriage return too.
  if (con.y < height())
    ++con.y;
  else
    scroll_up();
}

void put_one(uint8_t ch) {
  step();
  switch (ch) {
    case '\n':
      line_feed();
      return;
    case '\r':
      con.wrap_pending = false;
      con.x = 1;
      return;
    case '\a':
      return;
    case '\b':
      con.wrap_pending = false;
      if (con.x > 1) --con.x;
      return;
    default:
      break;
  }
  // The wrap held back by the previous character happens now, before this one is placed.
  if (con.wrap_pending) {
    con.x = 1;
    line_feed();
  }
  uint8_t* p = cell(con.left + con.x - 1, con.top + con.y - 1);
  p[0] = ch;
  p[1] = con.attr;
  if (con.x < width())
    ++con.x;
  else
    con.wrap_pending = true;  // wrap only when another character follows
}

}  // namespace

void window(int left, int top, int right, int bottom) {
  step();
  // A rectangle that is off the screen or turned inside out is ignored, and the old window and
  // cursor remain.
  if (left < 1 || top < 1 || right > kCols || bottom > kRows || right < left || bottom < top)
    return;
  con.left = left;
  con.top = top;
  con.right = right;
  con.bottom = bottom;
  con.x = con.y = 1;
  con.wrap_pending = false;
}

void FullScreen() { window(1, 1, kCols, kRows); }

void gotoxy(int x, int y) {
  step();
  if (x < 1 || y < 1 || x > width() || y > height()) return;
  con.x = x;
  con.y = y;
  con.wrap_pending = false;
}

int wherex() { return con.x; }
int wherey() { return con.y; }

// Keeps the background bits and replaces the low four and the top bit, which is the blink bit in
// DOS attributes: YELLOW over 0x17 gives 0x1E.
void textcolor(int color) { con.attr = static_cast<uint8_t>((con.attr & 0x70) | (color & 0x8F)); }

void textbackground(int color) {
  // Only the low three bits of a background colour are kept: 9 (LIGHTBLUE) gives BLUE.
  con.attr = static_cast<uint8_t>((con.attr & 0x8F) | ((color & 0x07) << 4));
}

void textattr(int attr) { con.attr = static_cast<uint8_t>(attr); }

int cputs(const char* s) {
  for (; *s; ++s) put_one(static_cast<uint8_t>(*s));
  return 0;
}

int cprintf(const char* format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass for long text needs its own copy. Each way
  // out must end that copy.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(copy);
    return n;
  }
  // The length leaves out the closing NUL, so 255 characters still fit the small buffer and 256 go
  // the long way.
  if (static_cast<size_t>(n) < sizeof small) {
    va_end(copy);
    cputs(small);
    return n;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, copy);
  va_end(copy);
  cputs(big.data());
  return n;
}

std::string FittedText(const std::string& text, int width) {
  // One byte is one cell here. "ABCDEF" in 4 cells gives "ABC~", and in 1 cell just "~".
  if (static_cast<int>(text.size()) <= width) return text;
  return width > 0 ? text.substr(0, static_cast<size_t>(width - 1)) + "~" : std::string();
}

void cputs_fitted(const char* text, int width) { cputs(FittedText(text, width).c_str()); }

int putch(int ch) {
  put_one(static_cast<uint8_t>(ch));
  return ch;
}

void clrscr() {
  for (int r = con.top; r <= con.bottom; ++r) blank_row(r, con.left, con.right);
  con.x = con.y = 1;
  con.wrap_pending = false;
}

void clreol() {
  int col = con.wrap_pending ? con.right : con.left + con.x - 1;
  blank_row(con.top + con.y - 1, col, con.right);
}

namespace {
// Room for a single key: putting back another before it is read replaces the first.
int put_back_key = keys::kNone;  // kNone: no key put back
}  // namespace

void PutBackKey(int key) { put_back_key = key; }

Input ReadInput(InputFrom from) {
  // A key put back is returned at once, without showing the screen, and leaves the key time, the
  // step count and the held row untouched.
  if (put_back_key != keys::kNone) {
    const int key = put_back_key;
    put_back_key = keys::kNone;
    return Input{.key = key};
  }
  platform::Terminal* t = platform::terminal();
  // Moved onto the screen only now, over the finished drawing, and then forgotten, so that it is
  // shown once. From here on it is a held row like any other.
  if (later.row != 0) {
    ShowRowUntilKey(later.row, later.cells);
    later.row = 0;
  }
  for (;;) {
    platform::Frame frame{V, con.left + con.x - 1, con.top + con.y - 1, con.shape, &highlight};
    // Asking for input is what proves a screen loop alive, so the count starts afresh on each
    // round.
    steps_since_key = 0;
    WaitDoingIdleWork(t, frame);
    const int key = t->read_key(frame);
    last_key_time = t->key_time_ms();
    put_back_held_row();  // a mouse report, too, is the next thing the user did
    if (key == platform::kMouseKey) {
      // The report is dropped, but it has already set the key time and taken down the held row.
      if (from == InputFrom::kKeys) continue;  // not for this screen
      return Input{.kind = Input::kMouse, .mouse = t->mouse()};
    }
    return Input{.key = key & (keys::kExtended | 0xFF)};
  }
}

int ReadKey() { return ReadInput(InputFrom::kKeys).key; }

long long key_time_ms() { return last_key_time; }

void MarkHighlight(int col, int row, int len) {
  if (col < 1 || row < 1 || row > kRows || len <= 0) {
    highlight.len = 0;
    return;
  }
  if (col + len - 1 > kCols) len = kCols - col + 1;
  highlight.col = col;
  highlight.row = row;
  highlight.len = len;
  // Keeps what the cells hold at this moment, so the highlight has to be drawn before it is
  // marked.
  std::memcpy(highlight.cells, cell(col, row), len * 2);
}

void _setcursortype(int shape) {
  if (shape >= NOCURSOR && shape <= NORMALCURSOR) con.shape = shape;
}

void gettextinfo(text_info* info) {
  info->winleft = con.left;
  info->wintop = con.top;
  info->winright = con.right;
  info->winbottom = con.bottom;
  info->attribute = con.attr;
  info->curx = con.x;
  info->cury = con.y;
}

void ShowRowUntilKey(int row, const uint8_t* cells) {
  if (row < 1 || row > kRows) return;
  // For a row already held, the first saved content is kept; saving again would store the shown
  // text as if it were the screen's own. A different row is put back before the new one is saved.
  if (held.row != row) {
    put_back_held_row();
    held.row = row;
    std::memcpy(held.before, cell(1, row), sizeof held.before);
  }
  std::memcpy(held.shown, cells, sizeof held.shown);
  std::memcpy(cell(1, row), cells, sizeof held.shown);
}

void ShowRowAtNextKey(int row, const uint8_t* cells) {
  // Cleared first, so a row out of range or a null pointer also takes back a row still waiting.
  later.row = 0;
  if (row < 1 || row > kRows || !cells) return;
  later.row = row;
  std::memcpy(later.cells, cells, sizeof later.cells);
}

int cursor_shape() { return con.shape; }

void console_reset() {
  con = Console{};
  // The held row is forgotten and not put back, since the whole screen is blanked below.
  held.row = 0;
  later.row = 0;
  last_key_time = 0;
  highlight.len = 0;
  for (int i = 0; i < platform::kScreenBytes; i += 2) {
    V[i] = ' ';
    V[i + 1] = kStartAttr;
  }
}

// Replaces the earlier work; a default IdleWork, whose due is null, switches it off.
void SetIdleWork(IdleWork work) { idle = work; }

void console_set_step_limit(long limit, StepLimitHandler on_limit) {
  step_limit = limit;
  on_step_limit = on_limit;
  steps_since_key = 0;
}
