/*
 * Compares the cp437 conversions with hand-written expectations: a code to its screen glyph, a
 * Unicode character back to a code, a code to a terminal fallback letter, and UTF-8 text to code
 * page bytes. Tables pin individual values, while loops over the code range check properties such
 * as uniqueness and printable output. The loops count in int and cast at the call, because a
 * uint8_t counter would wrap from 255 to 0 and never reach 256.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Codes below 32 have pictures here, not control meanings: 24 is an up arrow. Code 0 looks the
// same as a space.
TEST(Cp437, GlyphsOfTheCodesTheScreensUse) {
  struct Case {
    int code;
    char32_t glyph;
  } cases[] = {
      {0, U' '},       {' ', U' '},     {'A', U'A'},     {'~', U'~'},     {127, U'\u2302'},
      {1, U'\u263A'},  {24, U'\u2191'}, {25, U'\u2193'}, {26, U'\u2192'}, {27, U'\u2190'},
      {16, U'\u25BA'}, {17, U'\u25C4'}, {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'},
      {219, U'\u2588'}, {220, U'\u2584'}, {223, U'\u2580'}, {218, U'\u250C'}, {191, U'\u2510'},
      {192, U'\u2514'}, {217, U'\u2518'}, {196, U'\u2500'}, {179, U'\u2502'}, {201, U'\u2554'},
      {187, U'\u2557'}, {200, U'\u255A'}, {188, U'\u255D'}, {205, U'\u2550'}, {186, U'\u2551'},
      {197, U'\u253C'}, {206, U'\u256C'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {154, U'\u00DC'},
      {225, U'\u00DF'}, {227, U'\u03C0'}, {241, U'\u00B1'}, {248, U'\u00B0'}, {250, U'\u00B7'},
      {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp437::ToUnicode(static_cast<uint8_t>(c.code)), c.glyph) << "code " << c.code;
}

TEST(Cp437, EveryCodeHasItsOwnGlyphAndIsFoundBack) {
  std::set<char32_t> seen;
  // Code 0 is left out because it shares its glyph with code 32, so the insert at 32 would fail.
  for (int c = 1; c < 256; ++c) {
    char32_t u = cp437::ToUnicode(static_cast<uint8_t>(c));
    EXPECT_TRUE(seen.insert(u).second) << "code " << c << " repeats a glyph";
    // The way back is checked from 128 up only, since a lower code need not return from its glyph:
    // 127 is shown as U+2302, yet U+007F is what maps to 127.
    if (c >= 128) {
      EXPECT_EQ(cp437::FromUnicode(u), c) << "code " << c;
    }
  }
  // Codes 0-127 are ASCII when typed, whatever glyph the screen shows for them.
  for (char32_t u : {U'\r', U'\t', U'a', U'~', U'\x7F'})
    EXPECT_EQ(cp437::FromUnicode(u), static_cast<int>(u));
  // -1 means that the code page lacks the character. U+0100 catches a lookup that keeps only the
  // low byte, which would be 0.
  for (char32_t u : {U'\u20AC', U'\u4E2D', U'\U0001F600', U'\u0100'}) EXPECT_EQ(cp437::FromUnicode(u), -1);
}

TEST(Cp437, FallbackIsPrintableAsciiOrALineDrawingLetter) {
  const std::string vt100_letters = "`afghjklmnopqrstuvwxyz{|}~0,+.-";
  for (int c = 0; c < 256; ++c) {
    cp437::Fallback f = cp437::ToFallback(static_cast<uint8_t>(c));
    EXPECT_TRUE(f.ch >= 0x20 && f.ch <= 0x7E) << "code " << c;
    // With line_drawing set, ch selects a shape in the terminal's line-drawing set, so it has to
    // be a letter that set defines.
    if (f.line_drawing) {
      EXPECT_NE(vt100_letters.find(f.ch), std::string::npos) << "code " << c;
    }
  }
  // Printable ASCII has to pass through unchanged. 127 is outside the loop because it is not
  // printable and cannot stand for itself.
  for (int c = 32; c < 127; ++c) {
    cp437::Fallback f = cp437::ToFallback(static_cast<uint8_t>(c));
    EXPECT_EQ(f.ch, c);
    EXPECT_FALSE(f.line_drawing);
  }
}

// Single and double lines alike become the terminal's line of the same shape.
TEST(Cp437, FallbackOfEveryBoxCharacterHasItsShape) {
  struct Shape {
    char letter;
    const char* codes;
  } shapes[] = {
      {'l', "\xDA\xC9\xD5\xD6"},  // ┌ ╔ ╒ ╓
      {'k', "\xBF\xBB\xB8\xB7"},  // ┐ ╗ ╕ ╖
      {'m', "\xC0\xC8\xD4\xD3"},  // └ ╚ ╘ ╙
      {'j', "\xD9\xBC\xBE\xBD"},  // ┘ ╝ ╛ ╜
      {'q', "\xC4\xCD"},          // ─ ═
      {'x', "\xB3\xBA"},          // │ ║
      {'t', "\xC3\xCC\xC6\xC7"},  // ├ ╠ ╞ ╟
      {'u', "\xB4\xB9\xB5\xB6"},  // ┤ ╣ ╡ ╢
      {'w', "\xC2\xCB\xD1\xD2"},  // ┬ ╦ ╤ ╥
      {'v', "\xC1\xCA\xCF\xD0"},  // ┴ ╩ ╧ ╨
      {'n', "\xC5\xCE\xD8\xD7"},  // ┼ ╬ ╪ ╫
  };
  // Collects the codes listed above, so that the last check can notice one that was forgotten.
  std::set<int> covered;
  for (const Shape& s : shapes) {
    for (const char* p = s.codes; *p; ++p) {
      // Where char is signed, \xDA reads as -38; the cast restores 218 for the call, the set and
      // the messages.
      uint8_t code = static_cast<uint8_t>(*p);
      covered.insert(code);
      cp437::Fallback f = cp437::ToFallback(code);
      EXPECT_TRUE(f.line_drawing) << "code " << int(code);
      EXPECT_EQ(f.ch, s.letter) << "code " << int(code);
    }
  }
  // The lists must add up to exactly the 40 codes from 179 to 218: a missing code or one outside
  // the range fails, but a code listed twice goes unnoticed by the set.
  EXPECT_EQ(covered, [] {
    std::set<int> all;
    for (int c = 179; c <= 218; ++c) all.insert(c);
    return all;
  }()) << "every box character of 179-218 has a shape above";
}

// ch has to be read together with line_drawing: '-' with the flag set is the up arrow of code 24,
// not a minus. Different codes may share a fallback, as 177 and 178 do.
TEST(Cp437, FallbackOfShadesArrowsAndLetters) {
  struct Case {
    int code;
    char ch;
    bool line_drawing;
  } cases[] = {
      {176, 'h', true}, {177, 'a', true}, {178, 'a', true}, {219, '0', true},
      {24, '-', true},  {25, '.', true},  {26, '+', true},  {27, ',', true},
      {0, ' ', false},  {255, ' ', false}, {130, 'e', false}, {142, 'A', false},
      {165, 'N', false}, {248, 'f', true}, {16, '>', false}, {17, '<', false},
  };
  for (const Case& c : cases) {
    cp437::Fallback f = cp437::ToFallback(static_cast<uint8_t>(c.code));
    EXPECT_EQ(f.ch, c.ch) << "code " << c.code;
    EXPECT_EQ(f.line_drawing, c.line_drawing) << "code " << c.code;
  }
}

}  // namespace

TEST(Cp437, FileNamesInUtf8AreShownOneCodePerCharacter) {
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // "\x9Aber" would read 'b' and 'e' as part of the number.
  struct Case {
    const char* utf8;
    const char* shown;  // code page 437 bytes
  } cases[] = {
      {"PLAIN.TIE", "PLAIN.TIE"},
      {"\xC3\xA9t\xC3\xA9.tie", "\x82t\x82.tie"},                 // été
      {"\xC3\x9C" "ber \xC3\x9F \xCF\x80.tie", "\x9A" "ber \xE1 \xE3.tie"},  // Über ß π
      {"\xE2\x95\x94\xE2\x96\x91", "\xC9\xB0"},                   // ╔░, three bytes each
      {"\xE2\x82\xAC.tie", "?.tie"},                              // € is not in the code page
      {"\xF0\x9F\x9A\x80.tie", "?.tie"},                          // 🚀: one character, one ?
      {"\xE2\x98\xBA", "?"},                                      // ☺: only a control code has it
      {"a\tb\x7F" "c", "a?b?c"},                                  // control characters
      {"\xE9t\xE9.tie", "?t?.tie"},                               // Latin-1 bytes, not UTF-8
      {"\xC3(", "?("},                                            // a lead without its follower
      {"\xE2\x82", "??"},                                         // cut short at the end
      {"\xE2\x82" "A", "??A"},
      {"\x80\xBF", "??"},                                         // followers alone
      {"\xC0\xAF\xE0\x80\xAF", "?????"},                          // overlong forms of '/'
      {"\xED\xA0\x80", "???"},                                    // a surrogate
      {"\xF4\x90\x80\x80", "????"},                               // past U+10FFFF
      {"\xC2\xA0", "\xFF"},                                       // no-break space
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437::FromUtf8(c.utf8), c.shown) << c.utf8;
}
