// The two forms that bytes take in a mission's text: code page 437 texts as Unicode strings,
// and bytes that are not interpreted as hex pairs ("00 1f a0").
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Appends bytes as a TOML basic string (quotes included). Control codes, DEL and the
// no-break space (code 255) are written as \u escapes; the rest as their Unicode glyphs.
void AppendQuoted(std::string& out, const uint8_t* bytes, size_t n);

// Appends bytes as hex pairs separated by blanks, in quotes. More than kHexLine bytes go into a
// multi-line string of kHexLine bytes a line.
constexpr size_t kHexLine = 16;
constexpr size_t kHexOneLine = 32;  // the most bytes kept on one line
void AppendHex(std::string& out, const uint8_t* bytes, size_t n);

// Reads a UTF-8 string as code page 437 bytes. On failure returns false with reason set (a NUL,
// or a character that code page 437 does not have).
bool DecodeText(std::string_view utf8, std::vector<uint8_t>* out, std::string* reason);

// Reads hex pairs separated by white space. On failure returns false with reason set.
bool DecodeHex(std::string_view hex, std::vector<uint8_t>* out, std::string* reason);

}  // namespace text
