// In-place field editors: one line of text (STRING) or one whole number (INT), at a position
// of the current console window, until Enter or Esc.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What the two editors share: the field, the working text, the cursor and the key loop.
class FIELD {
 public:
  FIELD(int x, int y, int size, const char* initial, int max_len);
  virtual ~FIELD();
  FIELD(const FIELD&) = delete;
  FIELD& operator=(const FIELD&) = delete;

  void BackSpace();
  void Delete();
  void GetChoice();
  void CreateWindow();
  void CursorControl();
  void Insert();
  // Types the character in key, if the field takes it.
  virtual void GetChar() = 0;
  // Reads and handles keys until Enter or Esc; returns which of the two ended the edit.
  int Edit();

  int16_t x, y;
  int16_t size;      // field width in cells
  char* text;        // working copy, NUL-terminated
  int16_t pos;       // cursor index into text
  int16_t len;
  uint8_t overwrite;
  int key;           // the last key read

 protected:
  // Puts key at pos: replaces in overwrite mode (never at the end), inserts while there is room.
  void Type();
  // The text, then ▒ from its end up to (not including) cell shade_end; colours and cursor
  // back for typing.
  void Redraw(int shade_end);

 private:
  // Takes the character at pos out of the text.
  void Remove();
  int16_t max_len_;  // the most characters that can be typed in
};

class STRING : public FIELD {
 public:
  STRING(int x, int y, int size, const char* initial);
  void GetChar() override;  // blank to "}"
};

class INT : public FIELD {
 public:
  INT(int x, int y, int size, long value, char minus, long min, long max);
  void GetChar() override;  // digits, and a leading minus sign when allowed
  // The typed number limited to min..max.
  int16_t Result() const;

  int32_t value;  // the value given to the constructor, returned on Esc
  uint8_t minus;  // a leading minus sign may be typed
  int32_t min, max;
};

// Edits buf in a field of size cells at (x, y); Enter copies the text back, Esc leaves buf as it
// was. buf must have room for size bytes (and for its initial text). The text holds at most
// size - 1 characters.
void GetString2(int x, int y, int size, char* buf);
// Edits a number whose text may fill all size cells; Enter returns it limited to min..max, Esc
// returns value. Both as 16-bit.
int GetInt2(int x, int y, int size, long value, char minus, long min, long max);

// Edits a text of up to max_len characters (blank to "}") in a field of width cells at (x, y) of
// the console window, the text YELLOW on BLUE and the rest of the field ▒ WHITE on BLUE; a text
// longer than the field scrolls sideways so that the cursor stays in view. The keys of the
// field editors. Enter leaves the typed text in text, Esc leaves text as it was; returns which
// of the two ended the edit.
int GetLongString(int x, int y, int width, std::string* text, size_t max_len);

// Edits a text field of a record that may fill its whole field_size bytes without a NUL: the
// editor works on a terminated copy, and Enter writes back only the field's own bytes (the
// text, and its NUL when there is room), so nothing outside the field is read or written.
// Bytes behind the new terminator keep what they held.
void GetFieldString2(int x, int y, int size, char* field, size_t field_size);
