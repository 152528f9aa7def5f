/*
 * Turns byte strings into the two quoted forms used in TOML text and parses the contents of those
 * forms back into bytes. Text goes through code page 437 in both directions: AppendQuoted writes
 * glyphs as UTF-8, and DecodeText takes one code point at a time and looks up its code. AppendHex
 * and DecodeHex handle bytes that are not text. The writers append to out, while the readers clear
 * it first and stop at the first item they cannot convert, leaving the bytes before it in out.
 */
#include "text/encode.h"

#include <cstdio>

#include "platform/cp437.h"

namespace text {
namespace {

constexpr uint8_t kNoBreakSpace = 255;  // shows as a blank: escaped so that it can be seen
constexpr uint8_t kDelete = 127;

// The next code point of valid UTF-8 (the TOML parser has checked it), advancing i.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  // The lead byte tells how many continuation bytes follow, each adding six bits: C3 A9 gives
  // extra 1 and u 3, then (3 << 6) | 0x29 = 0xE9.
  int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  char32_t u = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  ++i;
  for (; extra > 0 && i < s.size(); --extra, ++i) u = (u << 6) | (byte(i) & 0x3F);
  return u;
}

// The code of a glyph: the console's own mapping, and also the glyphs that code page 437
// shows for the control codes (a smiley for 1, a heart for 3, ...).
int CodeOf(char32_t u) {
  const int c = cp437::FromUnicode(u);
  if (c >= 0) return c;
  for (int k = 1; k < 32; ++k)
    if (cp437::ToUnicode(static_cast<uint8_t>(k)) == u) return k;
  if (cp437::ToUnicode(kDelete) == u) return kDelete;
  return -1;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void AppendQuoted(std::string& out, const uint8_t* bytes, size_t n) {
  out += '"';
  for (size_t i = 0; i < n; ++i) {
    const uint8_t c = bytes[i];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == kDelete || c == kNoBreakSpace) {
      char esc[8];
      // ToUnicode would give a control code's glyph, so those codes are escaped by their own
      // number; only 255 goes through the mapping.
      const char32_t u = c == kNoBreakSpace ? cp437::ToUnicode(c) : c;
      std::snprintf(esc, sizeof esc, "\\u%04X", static_cast<unsigned>(u));
      out += esc;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      cp437::AppendUtf8(out, cp437::ToUnicode(c));
    }
  }
  out += '"';
}

void AppendHex(std::string& out, const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  const bool lines = n > kHexOneLine;
  out += lines ? "\"\"\"\n" : "\"";
  for (size_t i = 0; i < n; ++i) {
    // With 33 bytes the breaks fall before bytes 16 and 32, giving lines of 16, 16 and 1; 32 bytes
    // still stay on one line.
    if (i > 0) out += lines && i % kHexLine == 0 ? '\n' : ' ';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  out += lines ? "\n\"\"\"" : "\"";
}

bool DecodeText(std::string_view utf8, std::vector<uint8_t>* out, std::string* reason) {
  out->clear();
  for (size_t i = 0; i < utf8.size();) {
    const char32_t u = NextCodePoint(utf8, i);
    const int c = u == 0 ? -1 : CodeOf(u);
    if (c <= 0) {
      if (u == 0) {
        *reason = "holds a NUL, which would end it";
      } else {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
        std::string shown;
        if (u > 0x9F) {  // not a control code: the character itself, then its number
          cp437::AppendUtf8(shown, u);
          shown = "\"" + shown + "\" (" + code + ")";
        } else {
          shown = code;
        }
        *reason = "holds " + shown + ", which code page 437 does not have";
      }
      return false;
    }
    out->push_back(static_cast<uint8_t>(c));
  }
  return true;
}

bool DecodeHex(std::string_view hex, std::vector<uint8_t>* out, std::string* reason) {
  out->clear();
  size_t i = 0;
  while (i < hex.size()) {
    if (IsBlank(hex[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < hex.size() && !IsBlank(hex[end])) ++end;
    const std::string_view token = hex.substr(i, end - i);
    // A token of another length gets -1 for both digits and is refused: "1f" gives 1 * 16 + 15 =
    // 31, but "1" and "1fa" fail.
    const int hi = token.size() == 2 ? HexDigit(token[0]) : -1;
    const int lo = token.size() == 2 ? HexDigit(token[1]) : -1;
    if (hi < 0 || lo < 0) {
      reason->assign(1, '"');
      reason->append(token.substr(0, 16));
      reason->append("\" is not a byte in hex (two digits)");
      return false;
    }
    out->push_back(static_cast<uint8_t>(hi * 16 + lo));
    i = end;
  }
  return true;
}

}  // namespace text
