#include "scrn/sclass.h"

#include <cstdio>
#include <cstring>

#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {

constexpr char kFirstTyped = ' ';   // the field editors take blank ..
constexpr char kLastTyped = '}';    // .. to "}"

char* NewText(size_t room, const char* initial) {
  size_t need = std::strlen(initial) + 1;
  char* t = new char[room > need ? room : need];
  std::memcpy(t, initial, need);
  return t;
}

// Shared look of both fields: the text YELLOW on BLUE, the unused cells ▒ WHITE on BLUE.
void DrawField(int x, int y, int size, const char* text, int len, int pos) {
  gotoxy(x, y);
  textcolor(YELLOW);
  textbackground(BLUE);
  cprintf("%s", text);
  textcolor(WHITE);
  for (int c = len; c < size; ++c) putch(SHADE);
  textcolor(YELLOW);
  textbackground(BLACK);
  gotoxy(x + pos, y);
}

void DrawEmptyField(int x, int y, int size, const char* text, int pos) {
  gotoxy(x, y);
  textcolor(WHITE);
  textbackground(BLUE);
  for (int i = 0; i < size; ++i) putch(SHADE);
  gotoxy(x, y);
  textcolor(YELLOW);
  cprintf("%s", text);
  gotoxy(x + pos, y);
}

// Reads one key: an extended key as its scan code with `extended` set.
void ReadKey(uint8_t& key, uint8_t& extended) {
  int k = getch();
  if (k == 0) {
    extended = 1;
    key = static_cast<uint8_t>(getch());
  } else {
    extended = 0;
    key = static_cast<uint8_t>(k);
  }
}

// Cursor movement shared by both editors; limit is the highest position Right may reach.
void MoveCursor(uint8_t key, int16_t& pos, int len, int limit) {
  switch (key) {
    case keys::kHome: pos = 0; break;
    case keys::kEnd: pos = static_cast<int16_t>(len); break;
    case keys::kLeft: if (pos > 0) --pos; break;
    case keys::kRight: if (pos < len && pos < limit) ++pos; break;
    default: break;
  }
}

void RemoveAt(char* text, int16_t at, int16_t& len) {
  std::memmove(text + at, text + at + 1, static_cast<size_t>(len - at));  // includes the NUL
  --len;
}

void InsertAt(char* text, int16_t at, int16_t& len, char ch) {
  std::memmove(text + at + 1, text + at, static_cast<size_t>(len - at + 1));
  text[at] = ch;
  ++len;
}

// Puts ch at pos: replaces in overwrite mode (never at the end), inserts while len < max_len.
void TypeChar(char* text, int16_t& pos, int16_t& len, bool overwrite, int max_len, char ch) {
  if (overwrite) {
    if (pos < len) text[pos++] = ch;
  } else if (len < max_len) {
    InsertAt(text, pos, len, ch);
    ++pos;
  }
}

}  // namespace

// ---- STRING ----

STRING::STRING(int x_, int y_, int size_, const char* initial)
    : x(static_cast<int16_t>(x_)), y(static_cast<int16_t>(y_)), size(static_cast<int16_t>(size_)),
      text(NewText(static_cast<size_t>(size_ > 0 ? size_ : 1), initial)),
      pos(static_cast<int16_t>(std::strlen(initial))), len(pos), overwrite(0), key(255),
      extended(0) {
  _setcursortype(NORMALCURSOR);
}

STRING::~STRING() {
  delete[] text;
  _setcursortype(NOCURSOR);
}

void STRING::Redraw() { DrawField(x, y, size, text, len, pos); }
void STRING::CreateWindow() { DrawEmptyField(x, y, size, text, pos); }
void STRING::GetChoice() { ReadKey(key, extended); }

void STRING::BackSpace() {
  if (pos == 0) return;
  --pos;
  RemoveAt(text, pos, len);
  Redraw();
}

void STRING::Delete() {
  if (pos >= len) return;
  RemoveAt(text, pos, len);
  Redraw();
}

void STRING::CursorControl() {
  MoveCursor(key, pos, len, size - 1);
  gotoxy(x + pos, y);
}

void STRING::Insert() {
  overwrite = !overwrite;
  _setcursortype(overwrite ? SOLIDCURSOR : NORMALCURSOR);
}

void STRING::GetChar() {
  TypeChar(text, pos, len, overwrite, size - 1, static_cast<char>(key));
  Redraw();
}

void GetString2(int x, int y, int size, char* buf) {
  STRING s(x, y, size, buf);
  s.CreateWindow();
  for (;;) {
    s.GetChoice();
    if (s.extended) {
      switch (s.key) {
        case keys::kHome: case keys::kLeft: case keys::kRight: case keys::kEnd:
          s.CursorControl();
          break;
        case keys::kIns: s.Insert(); break;
        case keys::kDel: s.Delete(); break;
        default: break;
      }
    } else if (s.key == keys::kBackspace) {
      s.BackSpace();
    } else if (s.key == keys::kEnter) {
      std::strcpy(buf, s.text);
      return;
    } else if (s.key == keys::kEsc) {
      return;
    } else if (s.key >= kFirstTyped && s.key <= kLastTyped) {
      s.GetChar();
    }
  }
}

// ---- INT ----

namespace {
char* NumberText(size_t room, long value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(static_cast<int16_t>(value)));
  return NewText(room, digits);
}
}  // namespace

INT::INT(int x_, int y_, int size_, long value_, char minus_, long min_, long max_)
    : x(static_cast<int16_t>(x_)), y(static_cast<int16_t>(y_)), size(static_cast<int16_t>(size_)),
      text(NumberText(static_cast<size_t>(size_ > 0 ? size_ + 1 : 1), value_)),
      value(static_cast<int32_t>(value_)), minus(minus_ ? 1 : 0),
      min(static_cast<int32_t>(min_)), max(static_cast<int32_t>(max_)),
      pos(static_cast<int16_t>(std::strlen(text))), len(pos), overwrite(0), key(255),
      extended(0) {
  _setcursortype(NORMALCURSOR);
}

INT::~INT() {
  delete[] text;
  _setcursortype(NOCURSOR);
}

void INT::Redraw() { DrawField(x, y, size, text, len, pos); }
void INT::CreateWindow() { DrawEmptyField(x, y, size, text, pos); }
void INT::GetChoice() { ReadKey(key, extended); }

void INT::BackSpace() {
  if (pos == 0) return;
  --pos;
  RemoveAt(text, pos, len);
  Redraw();
}

void INT::Delete() {
  if (pos >= len) return;
  RemoveAt(text, pos, len);
  Redraw();
}

void INT::CursorControl() {
  MoveCursor(key, pos, len, size);
  gotoxy(x + pos, y);
}

void INT::Insert() {
  overwrite = !overwrite;
  _setcursortype(overwrite ? SOLIDCURSOR : NORMALCURSOR);
}

void INT::GetChar() {
  bool digit = key >= '0' && key <= '9';
  bool sign = key == '-' && minus && pos == 0;
  if (!digit && !sign) return;
  TypeChar(text, pos, len, overwrite, size, static_cast<char>(key));
  Redraw();
}

int16_t INT::Result() const {
  const char* p = text;
  bool negative = *p == '-';
  if (negative) ++p;
  long long n = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (n < 100000000000LL) n = n * 10 + (*p - '0');  // stays far inside long long
  if (negative) n = -n;
  if (n > max) n = max;
  if (n < min) n = min;
  return static_cast<int16_t>(n);
}

int GetInt2(int x, int y, int size, long value, char minus, long min, long max) {
  INT f(x, y, size, value, minus, min, max);
  f.CreateWindow();
  for (;;) {
    f.GetChoice();
    if (f.extended) {
      switch (f.key) {
        case keys::kHome: case keys::kLeft: case keys::kRight: case keys::kEnd:
          f.CursorControl();
          break;
        case keys::kIns: f.Insert(); break;
        case keys::kDel: f.Delete(); break;
        default: break;
      }
    } else if (f.key == keys::kBackspace) {
      f.BackSpace();
    } else if (f.key == keys::kEnter) {
      return f.Result();
    } else if (f.key == keys::kEsc) {
      return static_cast<int16_t>(f.value);
    } else {
      f.GetChar();
    }
  }
}
