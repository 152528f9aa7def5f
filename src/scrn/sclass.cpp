/*
 * Edits a line of text or a number in place on the console, through one key loop that the public
 * functions share. Each builds an editor from the caller's value, runs the loop until a key ends
 * it, and lets that key decide whether the text is taken. The editor works on its own copy, so the
 * caller's value is untouched during the edit.
 */
#include "scrn/sclass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/twclass.h"

namespace {

constexpr int kFirstTyped = ' ';  // the text fields take blank ..
constexpr int kLastTyped = '}';   // .. to "}"

bool TakesText(int key, size_t) { return key >= kFirstTyped && key <= kLastTyped; }

constexpr int kSelectedAttr = ATTR(BLUE, LIGHTGRAY);  // the value as opened

}  // namespace

LineEditor::LineEditor(int x, int y, int width, std::string text, size_t max_len, Takes takes,
                       Overflow overflow)
    : x_(x), y_(y), width_(width), text_(std::move(text)), max_len_(max_len),
      takes_(std::move(takes)), overflow_(overflow), pos_(text_.size()) {
  _setcursortype(NORMALCURSOR);
}

// Hides the cursor however the edit ended, the block cursor of overwrite mode included.
LineEditor::~LineEditor() { _setcursortype(NOCURSOR); }

void LineEditor::Draw(size_t shade_end) {
  const size_t width = static_cast<size_t>(std::max(width_, 0));
  size_t cells = std::max(text_.size(), shade_end);
  if (overflow_ == Overflow::kScroll) {
    if (pos_ < first_) first_ = pos_;
    // Scrolls just enough to put the cursor in the last cell: with width 10, first_ 0 and pos_ 10,
    // first_ becomes 1.
    if (width > 0 && pos_ >= first_ + width) first_ = pos_ - width + 1;
    cells = shade_end = width;
  }
  gotoxy(x_, y_);
  for (size_t i = 0; i < cells; ++i) {
    const size_t at = first_ + i;
    textattr(ATTR(WHITE, BLUE));
    if (at < text_.size()) {
      if (selected_) textattr(kSelectedAttr);
      else textcolor(YELLOW);
      putch(static_cast<uint8_t>(text_[at]));
    } else if (i < shade_end) {
      putch(SHADE);
    }
  }

  textcolor(YELLOW);
  textbackground(BLACK);
  gotoxy(x_ + static_cast<int>(pos_ - first_), y_);
}

void LineEditor::Type(int key) {
  const char c = static_cast<char>(key);
  if (overwrite_) {
    if (pos_ < text_.size()) text_[pos_++] = c;
  } else if (text_.size() < max_len_) {
    text_.insert(pos_++, 1, c);
  }
}

bool LineEditor::EndSelection(int key, bool edits) {
  if (!edits) {
    // Asks about index 0, not pos_, because the character will start the emptied text; a minus
    // sign can so replace a selected number.
    if (keys::IsExtended(key) || !takes_(key, 0)) return false;
    text_.clear();
    pos_ = first_ = 0;
  }
  selected_ = false;
  return true;
}

int LineEditor::Edit() {
  const size_t field = static_cast<size_t>(std::max(width_, 0));
  Draw(field);
  for (;;) {
    const int key = ReadKey();
    // Comes before the key table and the selection, so such a key takes even a value still
    // selected.
    if (goes_on_ && goes_on_(key)) return key;
    const Act action = KeyAction(KeyScreen::fields, key);
    if (selected_ && action != Act::kChoose && action != Act::kCancel &&
        action != Act::kKeysHelp) {
      // A key that ends the selection goes on to the switch below, which types the character or
      // does the edit.
      if (!EndSelection(key, action != Act::kNone)) continue;
      // Shades the whole field again, since the run-on redraw at the loop's end would leave the
      // replaced value's cells standing.
      Draw(field);
    }
    switch (action) {
      case Act::kFirst: pos_ = 0; break;
      case Act::kLast: pos_ = text_.size(); break;
      case Act::kLeft: if (pos_ > 0) --pos_; break;
      case Act::kRight: if (pos_ < text_.size() && pos_ < max_len_) ++pos_; break;
      case Act::kOverwrite:
        overwrite_ = !overwrite_;
        _setcursortype(overwrite_ ? SOLIDCURSOR : NORMALCURSOR);
        break;
      case Act::kDelete:
        if (pos_ >= text_.size()) break;
        text_.erase(pos_, 1);
        // Deleting from "ABCD" leaves three characters, so shade_end is 4 and only the fourth cell
        // is shaded.
        Draw(text_.size() + 1);  // shades only the one cell the text gave up
        break;
      case Act::kBackspace:
        if (pos_ == 0) break;
        text_.erase(--pos_, 1);
        Draw(field);  // none past the field when the text still reaches past it
        break;
      case Act::kKeysHelp: ShowKeysHelp(KeyScreen::fields); break;
      case Act::kChoose: return keys::kEnter;
      case Act::kCancel: return keys::kEsc;
      default:
        if (!keys::IsExtended(key) && takes_(key, pos_)) {
          Type(key);
          Draw(field);
        }
        break;
    }
    Draw(overflow_ == Overflow::kScroll ? field : 0);  // the cursor where the key left it
  }
}

void GetString2(int x, int y, int size, char* buf) {
  // One character less than size leaves room for the NUL that strcpy writes.
  LineEditor f(x, y, size, buf, static_cast<size_t>(std::max(size - 1, 0)), TakesText,
               LineEditor::Overflow::kRunOn);
  if (f.Edit() == keys::kEnter) std::strcpy(buf, f.text().c_str());
}

namespace {

// The number of a field's text limited to min..max, as 16-bit.
int16_t NumberOf(const std::string& text, long min, long max) {
  // Reading stops at the first character that is no digit; an empty text or a lone minus counts as
  // 0, which the limits may still raise or lower.
  const char* p = text.c_str();
  const bool negative = *p == '-';
  if (negative) ++p;
  long long n = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (n < 100000000000LL) n = n * 10 + (*p - '0');  // stays far inside long long
  if (negative) n = -n;
  if (n > max) n = max;
  if (n < min) n = min;
  return static_cast<int16_t>(n);
}

}  // namespace

int GetInt2(int x, int y, int size, long value, char minus, long min, long max) {
  int ended;
  return GetInt2(x, y, size, value, minus, min, max, nullptr, &ended);
}

int GetInt2(int x, int y, int size, long value, char minus, long min, long max,
            const std::function<bool(int key)>& goes_on, int* ended) {
  // Cut to 16 bits before it is shown, so 70000 appears as 4464; Esc returns that number without
  // applying min and max.
  const int16_t shown = static_cast<int16_t>(value);
  const auto takes = [minus](int key, size_t pos) {
    return (key >= '0' && key <= '9') || (key == '-' && minus && pos == 0);
  };
  LineEditor f(x, y, size, std::to_string(shown), static_cast<size_t>(std::max(size, 0)), takes,
               LineEditor::Overflow::kRunOn);
  f.AlsoTakeOn(goes_on);
  *ended = f.Edit();
  return *ended != keys::kEsc ? NumberOf(f.text(), min, max) : shown;
}

int GetLongString(int x, int y, int width, std::string* text, size_t max_len) {
  // The text is cut to max_len before editing, so Enter stores the cut text even when nothing was
  // typed.
  LineEditor f(x, y, width, text->substr(0, max_len), max_len, TakesText,
               LineEditor::Overflow::kScroll);
  const int ended = f.Edit();
  if (ended == keys::kEnter) *text = f.text();
  return ended;
}

void GetFieldString2(int x, int y, int size, char* field, size_t field_size) {
  // Room for the larger of both sizes, plus a NUL that ends a completely filled field.
  std::vector<char> copy(std::max(field_size, static_cast<size_t>(size > 0 ? size : 0)) + 1, '\0');
  std::memcpy(copy.data(), field, field_size);
  GetString2(x, y, size, copy.data());
  // Runs after Esc too, when it puts back the same bytes. In a field of 10, "ABC" writes 4 bytes
  // and a text of 10 writes 10, without a NUL.
  std::memcpy(field, copy.data(), std::min(std::strlen(copy.data()) + 1, field_size));
}
