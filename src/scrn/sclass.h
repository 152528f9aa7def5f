// In-place field editors: one line of text (STRING) or one whole number (INT), at a position
// of the current console window, until Enter or Esc.
#pragma once
#include <cstdint>

class STRING {
 public:
  STRING(int x, int y, int size, const char* initial);
  ~STRING();
  STRING(const STRING&) = delete;
  STRING& operator=(const STRING&) = delete;

  void BackSpace();
  void Delete();
  void GetChoice();
  void CreateWindow();
  void CursorControl();
  void Insert();
  void GetChar();

  int16_t x, y;
  int16_t size;   // field width in cells; the text holds at most size - 1 characters
  char* text;     // working copy, NUL-terminated
  int16_t pos;    // cursor index into text
  int16_t len;
  uint8_t overwrite;
  uint8_t key;
  uint8_t extended;

 private:
  void Redraw();
};

class INT {
 public:
  INT(int x, int y, int size, long value, char minus, long min, long max);
  ~INT();
  INT(const INT&) = delete;
  INT& operator=(const INT&) = delete;

  void BackSpace();
  void Delete();
  void GetChoice();
  void CreateWindow();
  void CursorControl();
  void Insert();
  void GetChar();
  // The typed number limited to min..max.
  int16_t Result() const;

  int16_t x, y;
  int16_t size;   // field width in cells; the text may fill all of them
  char* text;
  int32_t value;  // the value given to the constructor, returned on Esc
  uint8_t minus;  // a leading minus sign may be typed
  int32_t min, max;
  int16_t pos;
  int16_t len;
  uint8_t overwrite;
  uint8_t key;
  uint8_t extended;

 private:
  void Redraw();
};

// Edits buf in a field of size cells at (x, y); Enter copies the text back, Esc leaves buf as it
// was. buf must have room for size bytes (and for its initial text).
void GetString2(int x, int y, int size, char* buf);
// Edits a number; Enter returns it limited to min..max, Esc returns value. Both as 16-bit.
int GetInt2(int x, int y, int size, long value, char minus, long min, long max);
