#include "scrn/sclass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {

constexpr uint8_t kFirstTyped = ' ';  // the text field takes blank ..
constexpr uint8_t kLastTyped = '}';   // .. to "}"

char* NewText(size_t room, const char* initial) {
  size_t need = std::strlen(initial) + 1;
  char* t = new char[room > need ? room : need];
  std::memcpy(t, initial, need);
  return t;
}


}  // namespace

FIELD::FIELD(int x_, int y_, int size_, const char* initial, int max_len)
    : x(static_cast<int16_t>(x_)), y(static_cast<int16_t>(y_)), size(static_cast<int16_t>(size_)),
      text(NewText(static_cast<size_t>(max_len > 0 ? max_len + 1 : 1), initial)),
      pos(static_cast<int16_t>(std::strlen(initial))), len(pos), overwrite(0), key(keys::kNone),
      max_len_(static_cast<int16_t>(max_len)) {
  _setcursortype(NORMALCURSOR);
}

FIELD::~FIELD() {
  delete[] text;
  _setcursortype(NOCURSOR);
}

// The text YELLOW on BLUE, ▒ WHITE on BLUE after it, then the cursor.
void FIELD::Redraw(int shade_end) {
  gotoxy(x, y);
  textcolor(YELLOW);
  textbackground(BLUE);
  cprintf("%s", text);
  textcolor(WHITE);
  for (int c = len; c < shade_end; ++c) putch(SHADE);
  textcolor(YELLOW);
  textbackground(BLACK);
  gotoxy(x + pos, y);
}

void FIELD::CreateWindow() {
  gotoxy(x, y);
  textcolor(WHITE);
  textbackground(BLUE);
  for (int i = 0; i < size; ++i) putch(SHADE);
  gotoxy(x, y);
  textcolor(YELLOW);
  cprintf("%s", text);
  gotoxy(x + pos, y);
}

void FIELD::GetChoice() {
  key = ReadKey();
}

void FIELD::Remove() {
  std::memmove(text + pos, text + pos + 1, static_cast<size_t>(len - pos));  // with the NUL
  --len;
}

// Shades the cells from the end of the text to the end of the field: none when the text still
// reaches past the field.
void FIELD::BackSpace() {
  if (pos == 0) return;
  --pos;
  Remove();
  Redraw(size);
}

// Shades only the one cell the text gave up, also when that lies past the field.
void FIELD::Delete() {
  if (pos >= len) return;
  Remove();
  Redraw(len + 1);
}

void FIELD::CursorControl() {
  switch (key) {
    case keys::kHome: pos = 0; break;
    case keys::kEnd: pos = len; break;
    case keys::kLeft: if (pos > 0) --pos; break;
    // Never past the text, nor past the last cell Right may reach.
    case keys::kRight: if (pos < len && pos < max_len_) ++pos; break;
    default: break;
  }
  gotoxy(x + pos, y);
}

void FIELD::Insert() {
  overwrite = !overwrite;
  _setcursortype(overwrite ? SOLIDCURSOR : NORMALCURSOR);
}

void FIELD::Type() {
  if (overwrite) {
    if (pos < len) text[pos++] = static_cast<char>(key);
  } else if (len < max_len_) {
    std::memmove(text + pos + 1, text + pos, static_cast<size_t>(len - pos + 1));
    text[pos++] = static_cast<char>(key);
    ++len;
  }
  Redraw(size);
}

int FIELD::Edit() {
  CreateWindow();
  for (;;) {
    GetChoice();
    if (keys::IsExtended(key)) {
      switch (key) {
        case keys::kHome: case keys::kLeft: case keys::kRight: case keys::kEnd:
          CursorControl();
          break;
        case keys::kIns: Insert(); break;
        case keys::kDel: Delete(); break;
        default: break;
      }
    } else if (key == keys::kBackspace) {
      BackSpace();
    } else if (key == keys::kEnter || key == keys::kEsc) {
      return key;
    } else {
      GetChar();
    }
  }
}

STRING::STRING(int x_, int y_, int size_, const char* initial)
    : FIELD(x_, y_, size_, initial, size_ - 1) {}

void STRING::GetChar() {
  if (key >= kFirstTyped && key <= kLastTyped) Type();
}

void GetString2(int x, int y, int size, char* buf) {
  STRING s(x, y, size, buf);
  if (s.Edit() == keys::kEnter) std::strcpy(buf, s.text);
}

namespace {
// The decimal text of a value taken as a 16-bit integer.
struct NumberText {
  explicit NumberText(long value) {
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(static_cast<int16_t>(value)));
  }
  char digits[16];
};
}  // namespace

INT::INT(int x_, int y_, int size_, long value_, char minus_, long min_, long max_)
    : FIELD(x_, y_, size_, NumberText(value_).digits, size_),
      value(static_cast<int32_t>(value_)), minus(minus_ ? 1 : 0),
      min(static_cast<int32_t>(min_)), max(static_cast<int32_t>(max_)) {}

void INT::GetChar() {
  bool digit = key >= '0' && key <= '9';
  bool sign = key == '-' && minus && pos == 0;
  if (digit || sign) Type();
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
  return f.Edit() == keys::kEnter ? f.Result() : static_cast<int16_t>(f.value);
}

namespace {

// The long text field: the text, the cursor and the first character in view.
struct LongField {
  int x, y, width;
  std::string text;
  size_t pos = 0;
  size_t first = 0;
  bool overwrite = false;

  void Draw() {
    if (pos < first) first = pos;
    if (pos >= first + static_cast<size_t>(width)) first = pos - static_cast<size_t>(width) + 1;
    gotoxy(x, y);
    textbackground(BLUE);
    for (int i = 0; i < width; ++i) {
      const size_t at = first + static_cast<size_t>(i);
      textcolor(at < text.size() ? YELLOW : WHITE);
      putch(at < text.size() ? static_cast<uint8_t>(text[at]) : SHADE);
    }
    textcolor(YELLOW);
    textbackground(BLACK);
    gotoxy(x + static_cast<int>(pos - first), y);
  }
};

}  // namespace

int GetLongString(int x, int y, int width, std::string* text, size_t max_len) {
  LongField f{x, y, width, text->substr(0, max_len)};
  f.pos = f.text.size();
  _setcursortype(NORMALCURSOR);
  int ended = 0;
  while (!ended) {
    f.Draw();
    const int key = ReadKey();
    if (keys::IsExtended(key)) {
      switch (key) {
        case keys::kHome: f.pos = 0; break;
        case keys::kEnd: f.pos = f.text.size(); break;
        case keys::kLeft: if (f.pos > 0) --f.pos; break;
        case keys::kRight: if (f.pos < f.text.size()) ++f.pos; break;
        case keys::kDel: if (f.pos < f.text.size()) f.text.erase(f.pos, 1); break;
        case keys::kIns:
          f.overwrite = !f.overwrite;
          _setcursortype(f.overwrite ? SOLIDCURSOR : NORMALCURSOR);
          break;
        default: break;
      }
    } else if (key == keys::kBackspace) {
      if (f.pos > 0) f.text.erase(--f.pos, 1);
    } else if (key == keys::kEnter || key == keys::kEsc) {
      ended = key;
    } else if (key >= kFirstTyped && key <= kLastTyped) {
      const char c = static_cast<char>(key);
      if (f.overwrite && f.pos < f.text.size()) {
        f.text[f.pos++] = c;
      } else if (!f.overwrite && f.text.size() < max_len) {
        f.text.insert(f.pos++, 1, c);
      }
    }
  }
  _setcursortype(NOCURSOR);
  if (ended == keys::kEnter) *text = f.text;
  return ended;
}

void GetFieldString2(int x, int y, int size, char* field, size_t field_size) {
  std::vector<char> copy(std::max(field_size, static_cast<size_t>(size > 0 ? size : 0)) + 1, '\0');
  std::memcpy(copy.data(), field, field_size);
  GetString2(x, y, size, copy.data());
  std::memcpy(field, copy.data(), std::min(std::strlen(copy.data()) + 1, field_size));
}
