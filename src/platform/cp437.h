// Code page 437, the character set of the PC text screen: what each of its 256 codes looks
// like in Unicode, and a readable form for terminals that cannot show Unicode.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace cp437 {

// The Unicode code point that shows code c. Code 0 shows as a blank, as on the PC screen.
char32_t ToUnicode(uint8_t c);

// The code whose glyph is u, or -1 when code page 437 has no such glyph. Codes 0-127 are
// ASCII; 128-255 are found by their glyph.
int FromUnicode(char32_t u);

// Text in UTF-8 (a file name as the file system gives it) as the screen shows it, one code page
// 437 byte per character: a character that the code page has among its printable codes (32 to
// 126, 128 to 255) becomes that code; every other character (control characters included) and
// each byte that is not part of valid UTF-8 becomes '?'. Every screen shows file names through
// it, so that widths and cuts count characters; the name itself is never changed.
std::string FromUtf8(const char* text);

// Appends a code point in UTF-8.
void AppendUtf8(std::string& out, char32_t u);

// Appends bytes in UTF-8 for a reader: the glyph of each code, control codes included (a text
// of the mission as a page or a report shows it).
void AppendGlyphs(std::string& out, const uint8_t* bytes, size_t n);

// How a code is shown without Unicode: either a printable ASCII character or one of the
// VT100 alternate-character-set letters (the terminal's line-drawing set), e.g. 'q' for a
// horizontal line, 'l' for an upper-left corner, 'a' for the checkerboard.
struct Fallback {
  char ch;
  bool line_drawing;  // ch is a VT100 alternate-character-set letter
};
Fallback ToFallback(uint8_t c);

}  // namespace cp437
