// The field editor: one line of text edited in place at a position of the current console
// window, until Enter or Esc. The text, YELLOW on BLUE, is followed by ▒ WHITE on BLUE to the
// end of the field. The value a field opens with is shown selected (BLUE on LIGHTGRAY) until
// the first key: a character the field takes replaces it whole, a key that edits (the cursor
// keys, Backspace, Del, Ins) edits it in place, Enter takes it and Esc keeps it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

class LineEditor {
 public:
  // Whether the field takes the ordinary key typed at index pos of its text.
  using Takes = std::function<bool(int key, size_t pos)>;
  // How the field shows a text longer than it is wide: kScroll moves the text sideways so that
  // the cursor stays in view; kRunOn shows the whole text from the field's first cell on, past
  // its end (a record's text may fill more bytes than its field has cells).
  enum class Overflow { kScroll, kRunOn };

  // A field of width cells at (x, y) holding text, of which at most max_len characters may be
  // typed in; a longer text given is kept until it is shortened.
  LineEditor(int x, int y, int width, std::string text, size_t max_len, Takes takes,
             Overflow overflow);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Reads and handles keys until Enter or Esc; returns which of the two ended the edit. After
  // the first key as above, Left
  // and Right move the cursor (Right never past the text nor past max_len), Home and End go to
  // its ends, Backspace and Del delete, Ins switches between inserting and overwriting (block
  // cursor); a character the field takes is typed: in overwrite mode over the one at the
  // cursor (never at the end), else inserted while the text is shorter than max_len.
  int Edit();
  // Keys for which goes_on is true also end the edit, taking the text as Enter does; Edit
  // returns the key.
  void AlsoTakeOn(std::function<bool(int key)> goes_on) { goes_on_ = std::move(goes_on); }
  const std::string& text() const { return text_; }

 private:
  // The text from the scroll offset on, then ▒ up to (not including) cell shade_end of the
  // field; colours and cursor back for typing. With kScroll the field's cells, no more.
  void Draw(size_t shade_end);
  void Type(int key);
  // The first key, while the value is selected: ends the selection, and for a character the
  // field takes, empties the text. False for a key that does nothing, which leaves it selected.
  bool EndSelection(int key, bool edits);

  int x_, y_, width_;
  std::string text_;
  size_t max_len_;
  Takes takes_;
  Overflow overflow_;
  size_t pos_;        // cursor index into the text
  size_t first_ = 0;  // the scroll offset: the index of the text shown in the field's first cell
  bool overwrite_ = false;
  bool selected_ = true;  // the value as opened, until the first key
  std::function<bool(int key)> goes_on_;
};

// Edits buf in a field of size cells at (x, y); Enter copies the text back, Esc leaves buf as it
// was. buf must have room for size bytes (and for its initial text). The text holds at most
// size - 1 characters, blank to "}".
void GetString2(int x, int y, int size, char* buf);
// Edits a number whose text may fill all size cells (digits, and a leading minus sign when
// minus); Enter returns it limited to min..max, Esc returns value. Both as 16-bit.
int GetInt2(int x, int y, int size, long value, char minus, long min, long max);
// The same, where a key for which goes_on is true also takes the number, as Enter does; *ended
// is the key that ended the edit (Enter, Esc or that key).
int GetInt2(int x, int y, int size, long value, char minus, long min, long max,
            const std::function<bool(int key)>& goes_on, int* ended);

// Edits a text of up to max_len characters (blank to "}") in a field of width cells at (x, y) of
// the console window; a text longer than the field scrolls sideways so that the cursor stays in
// view. Enter leaves the typed text in text, Esc leaves text as it was; returns which of the two
// ended the edit.
int GetLongString(int x, int y, int width, std::string* text, size_t max_len);

// Edits a text field of a record that may fill its whole field_size bytes without a NUL: the
// editor works on a terminated copy, and Enter writes back only the field's own bytes (the
// text, and its NUL when there is room), so nothing outside the field is read or written.
// Bytes behind the new terminator keep what they held.
void GetFieldString2(int x, int y, int size, char* field, size_t field_size);
