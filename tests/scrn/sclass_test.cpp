/*
 * Drives the text and number field editors through scripted key presses and compares the value
 * they leave, the cells they paint and the cursor with what is expected. EditString and EditInt
 * run one edit each and carry the tables of key rules; the tests that look at the screen or at the
 * bytes around a buffer set up their own terminal. Keys and checks are queued first, and the
 * editor then works through them in that order inside a TerminalScope. A script therefore has to
 * end with Enter or Esc, the keys that close a field.
 */
#include "scrn/sclass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scrn/console.h"
#include "scrn/twclass.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

class FieldTest : public ::testing::Test {
 protected:
  // Runs once per test, not per table row, so loops whose rows need a fresh console call
  // console_reset again themselves.
  void SetUp() override { console_reset(); }
};

// Edits a copy of initial in a zeroed buffer and returns the text up to its first NUL. Both
// initial and the edited text must fit in 80 bytes with their NUL, as strcpy checks nothing.
std::string EditString(const char* initial, int size, const std::vector<int>& keys) {
  char buf[80] = {};
  std::strcpy(buf, initial);
  ScriptedTerminal t;
  for (int k : keys) t.Key(k);
  TerminalScope scope(t);
  GetString2(5, 2, size, buf);
  // Proves that the editor read the whole script: a field that closed too early would leave keys
  // behind and could still return the right text.
  EXPECT_EQ(t.keys_left(), 0u);
  return buf;
}

// The number counterpart of EditString: the result comes back as the return value, so no buffer is
// needed. A minus of 0 refuses the sign and 1 admits it.
int EditInt(long value, int size, char minus, long min, long max, const std::vector<int>& keys) {
  ScriptedTerminal t;
  for (int k : keys) t.Key(k);
  TerminalScope scope(t);
  int r = GetInt2(5, 2, size, value, minus, min, max);
  EXPECT_EQ(t.keys_left(), 0u);
  return r;
}

TEST_F(FieldTest, StringKeyRules) {
  struct Case {
    const char* name;
    const char* initial;
    // Typing can bring the text to size - 1 characters, so 11 admits ten. A longer initial text is
    // kept but takes no insert until it is short enough: with size 6, ABCDEFG loses three letters
    // to become ABCD, takes x as its fifth character and refuses y.
    int size;
    // The cursor opens behind the text. For "ace", two Lefts put it before c, b goes in there,
    // Right steps over c, and d lands before e, giving abcde.
    std::vector<int> keys;
    const char* result;
  } cases[] = {
      {"full text takes no insert", "ABCDEFGHIJ", 11, {kEnd, 'x', 'y', kEnter}, "ABCDEFGHIJ"},
      {"backspace then letter replaces last", "ABCDEFGHIJ", 11, {kBackspace, 'z', kEnter}, "ABCDEFGHIz"},
      {"insert in the middle", "ace", 11, {kLeft, kLeft, 'b', kRight, 'd', kEnter}, "abcde"},
      {"backspace at start does nothing", "ab", 11, {kHome, kBackspace, kEnter}, "ab"},
      {"delete under cursor", "abc", 11, {kHome, kDel, kEnd, kDel, kEnter}, "bc"},
      {"overwrite at end types nothing", "abc", 11, {kIns, 'x', kEnter}, "abc"},
      {"overwrite in the middle replaces", "abcd", 11, {kIns, kHome, 'x', 'y', kEnter}, "xycd"},
      {"ins twice inserts again", "ab", 11, {kIns, kIns, kHome, 'x', kEnter}, "xab"},
      {"right at end stays", "ab", 11, {kRight, kRight, 'c', kEnter}, "abc"},
      {"end puts cursor after text", "abc", 11, {kHome, kEnd, 'd', kEnter}, "abcd"},
      {"blank and brace accepted", "", 11, {' ', '}', kEnter}, " }"},
      {"tilde, DEL and high codes refused", "", 11, {'~', 127, 200, 255, 9, 'a', kEnter}, "a"},
      {"other extended keys ignored", "ab", 11, {kEnd, kUp, kPgDn, kF2, 'c', kEnter}, "abc"},
      {"esc keeps the buffer", "keep", 11, {kBackspace, 'x', kEsc}, "keep"},
      {"long text copied back whole", "ABCDEFGHIJKL", 6, {kEnd, 'x', kEnter}, "ABCDEFGHIJKL"},
      {"long text shrinks then inserts", "ABCDEFG", 6, {kBackspace, kBackspace, kBackspace, 'x', 'y', kEnter}, "ABCDx"},
  };
  for (const Case& c : cases) {
    console_reset();
    EXPECT_EQ(EditString(c.initial, c.size, c.keys), c.result) << c.name;
  }
}

// The value a field opens with is selected until the first key: a character the field takes
// replaces it, a key that edits edits it in place, a key that does nothing keeps it selected.
TEST_F(FieldTest, TheFirstKeyReplacesOrEditsTheValue) {
  // One script is run on both kinds of field, since the selection rule is shared but the accepted
  // characters differ. With x then 1, the text becomes x and then x1, while the number refuses x,
  // stays selected and is replaced by 1.
  struct Case {
    const char* name;
    std::vector<int> keys;
    const char* text;   // a text field holding "abc"
    int number;         // a number field of 5 cells holding 2805, 0..32000
  } cases[] = {
      {"a digit replaces", {'7', kEnter}, "7", 7},
      {"a letter replaces a text, a number refuses it", {'x', '1', kEnter}, "x1", 1},
      {"Left edits in place", {kLeft, '9', kEnter}, "ab9c", 28095},
      {"End edits in place", {kEnd, '9', kEnter}, "abc9", 28059},
      {"Backspace edits in place", {kBackspace, '9', kEnter}, "ab9", 2809},
      {"Esc keeps the value", {'9', kEsc}, "abc", 2805},
      {"Enter takes the value as it is", {kEnter}, "abc", 2805},
      {"a key that does nothing keeps it selected", {kUp, '5', kEnter}, "5", 5},
  };
  for (const Case& c : cases) {
    console_reset();
    EXPECT_EQ(EditString("abc", 11, c.keys), c.text) << c.name;
    console_reset();
    // The upper limit of 32000 lies above 28095, the largest number these scripts produce, so
    // clamping never hides an editing error.
    EXPECT_EQ(EditInt(2805, 5, 0, 0, 32000, c.keys), c.number) << c.name;
  }
}

TEST_F(FieldTest, RightStopsAtFieldEndForLongText) {
  // Home, then Right nine times in a 6-cell field: the cursor stops at index 5, so a typed
  // character in overwrite mode lands there.
  std::vector<int> keys = {kIns, kHome};
  for (int i = 0; i < 9; ++i) keys.push_back(kRight);
  keys.push_back('x');
  keys.push_back(kEnter);
  EXPECT_EQ(EditString("ABCDEFGHIJ", 6, keys), "ABCDExGHIJ");
}

TEST_F(FieldTest, StringLookAndCursor) {
  char buf[16] = "abc";
  ScriptedTerminal t;
  // The checks run while the field is still open, between the keys queued around them; after Enter
  // the cursor is hidden and these states could no longer be seen.
  t.Check([&] {
    EXPECT_EQ(ScreenText(14, 4, 6), std::string("abc\xB1\xB1\xB1"));
    EXPECT_EQ(AttrAt(14, 4), ATTR(BLUE, LIGHTGRAY));  // the value as opened: selected
    EXPECT_EQ(AttrAt(17, 4), ATTR(WHITE, BLUE));
    EXPECT_EQ(CharAt(20, 4), ' ');  // the field has six cells
    EXPECT_EQ(t.last_frame().cursor_col, 17);
    EXPECT_EQ(t.last_frame().cursor_row, 4);
    EXPECT_EQ(t.last_frame().cursor_shape, NORMALCURSOR);
  });
  t.Key(kIns);
  t.Check([&] {
    EXPECT_EQ(t.last_frame().cursor_shape, SOLIDCURSOR);
    EXPECT_EQ(AttrAt(14, 4), ATTR(YELLOW, BLUE));  // a key that edits ends the selection
  });
  // The second Ins returns to insert mode, which brings the normal cursor back, and Backspace then
  // moves it from column 17 to 16.
  t.Keys({kIns, kBackspace});
  t.Check([&] {
    EXPECT_EQ(ScreenText(14, 4, 6), std::string("ab\xB1\xB1\xB1\xB1"));
    EXPECT_EQ(t.last_frame().cursor_col, 16);
    EXPECT_EQ(t.last_frame().cursor_shape, NORMALCURSOR);
  });
  t.Key(kEnter);
  TerminalScope scope(t);
  // Field coordinates count from the window's corner: column 5, row 2 in a window at 10, 3 is
  // screen column 10 + 5 - 1 = 14, row 3 + 2 - 1 = 4.
  window(10, 3, 40, 10);
  GetString2(5, 2, 6, buf);
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(cursor_shape(), NOCURSOR);  // hidden again afterwards
}

TEST_F(FieldTest, RemovingACharacterShadesTheCellsItFrees) {
  // The field is at screen (5, 2); eleven cells from there are checked before Enter.
  const std::string shade = "\xB1";
  struct Case {
    const char* name;
    const char* initial;
    int size;
    std::vector<int> keys;
    // Eleven cells as they look after the keys: the six of the field and five beyond it, so that
    // shading that runs too far shows up.
    std::string shown;
  } cases[] = {
      {"delete in a short text", "abc", 6, {kHome, kDel}, "bc" + shade + shade + shade + shade + "     "},
      {"backspace in a short text", "abc", 6, {kBackspace}, "ab" + shade + shade + shade + shade + "     "},
      {"delete in a long text shades the cell it freed", "ABCDEFGHIJ", 6, {kHome, kDel}, "BCDEFGHIJ" + shade + " "},
      {"backspace in a long text shades nothing past the field", "ABCDEFGHIJ", 6, {kBackspace}, "ABCDEFGHIJ "},
  };
  for (const Case& c : cases) {
    console_reset();
    char buf[80] = {};
    std::strcpy(buf, c.initial);
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    t.Check([&] {
      EXPECT_EQ(ScreenText(5, 2, 11), c.shown) << c.name;
      // The position in the string gives the screen column: for "bc" and four shades the last is
      // at index 5, column 10. A row without shades has no colour to check.
      const size_t last_shade = c.shown.rfind('\xB1');
      if (last_shade != std::string::npos) {
        EXPECT_EQ(AttrAt(5 + static_cast<int>(last_shade), 2), ATTR(WHITE, BLUE)) << c.name;
      }
    });
    t.Key(kEnter);
    TerminalScope scope(t);
    GetString2(5, 2, c.size, buf);
  }
}


TEST_F(FieldTest, FieldStringStaysInsideItsField) {
  // A field of 8 bytes between guards; the text may fill it without a NUL.
  struct Case {
    const char* name;
    // Built with an explicit length of 8 where NULs occur, because a plain literal would end at
    // the first one. In the row that shortens ABCD to AB, only the new text and its NUL are
    // written, so the old D and xyz remain.
    std::string field;  // 8 bytes as the record holds them
    std::vector<int> keys;
    std::string result;
  } cases[] = {
      {"full, Enter unchanged", "ABCDEFGH", {kEnter}, "ABCDEFGH"},
      {"full, Esc", "ABCDEFGH", {kBackspace, kEsc}, "ABCDEFGH"},
      {"full, one less", "ABCDEFGH", {kBackspace, kEnter}, std::string("ABCDEFG\0", 8)},
      {"full, nothing more typed", "ABCDEFGH", {kEnd, 'x', kEnter}, "ABCDEFGH"},
      {"shorter: the bytes behind the new end stay", std::string("ABCD\0xyz", 8),
       {kBackspace, kBackspace, kEnter}, std::string("AB\0D\0xyz", 8)},
      {"typed up to size - 1", std::string(8, '\0'), {'1', '2', '3', '4', '5', '6', kEnter},
       std::string("12345\0\0\0", 8)},
  };
  for (const Case& c : cases) {
    char record[12];
    // The filler is not NUL, so a terminator written outside the field changes a guard, and a full
    // text has no NUL right behind it to stop a read.
    std::memset(record, '#', sizeof record);
    std::memcpy(record + 2, c.field.data(), 8);
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    TerminalScope scope(t);
    // The two sizes differ: 6 is the field on screen, which limits typing to five characters, and
    // 8 is the storage, which a text already there may fill completely.
    GetFieldString2(5, 2, 6, record + 2, 8);
    EXPECT_EQ(std::string(record + 2, 8), c.result) << c.name;
    EXPECT_EQ(std::string(record, 2), "##") << c.name;
    EXPECT_EQ(std::string(record + 10, 2), "##") << c.name;
  }
}

TEST_F(FieldTest, IntKeyRules) {
  struct Case {
    const char* name;
    long value;
    // Unlike a text field, a number may fill all size cells: with size 3, the digits 1, 2 and 3
    // are taken and 4 is refused.
    int size;
    char minus;
    // Limits apply to the result on Enter, the maximum first. With min 10 and max 5, a typed 7
    // drops to 5 and then rises to 10; the other order would give 5.
    long min, max;
    std::vector<int> keys;
    // The value is cut to 16 bits before it is shown, so 70000 opens as 70000 - 65536 = 4464, and
    // Enter returns that.
    int result;
  } cases[] = {
      {"byte: no minus sign", 17, 4, 0, 0, 255, {kHome, '-', kEnter}, 17},
      {"byte: cleared text gives 0", 17, 4, 0, 0, 255, {kBackspace, kBackspace, kEnter}, 0},
      {"byte: 999 clamps to max", 17, 4, 0, 0, 255, {kBackspace, kBackspace, '9', '9', '9', kEnter}, 255},
      {"byte: esc returns value", 17, 4, 0, 0, 255, {kBackspace, '5', kEsc}, 17},
      {"byte: letters ignored", 1, 4, 0, 0, 255, {kEnd, 'a', ' ', '2', kEnter}, 12},
      {"text fills all cells", 0, 3, 0, 0, 999, {kBackspace, '1', '2', '3', '4', kEnter}, 123},
      {"signed: minus only first", 5, 5, 1, -6400, 6350, {kEnd, '-', kHome, '-', kEnter}, -5},
      {"signed: below min clamps", 0, 5, 1, -6400, 6350, {kBackspace, '-', '9', '9', '9', '9', kEnter}, -6400},
      {"signed: only a minus is 0", 0, 5, 1, -6400, 6350, {kBackspace, '-', kEnter}, 0},
      {"max applies before min", 0, 4, 0, 10, 5, {kBackspace, '7', kEnter}, 10},
      {"below min clamps up", 50, 4, 0, 10, 99, {kBackspace, kBackspace, '3', kEnter}, 10},
      {"overwrite digits", 123, 4, 0, 0, 999, {kIns, kHome, '9', kEnter}, 923},
      {"right may reach size", 1234, 4, 0, 0, 9999, {kHome, kRight, kRight, kRight, kRight, kRight, kBackspace, kEnter}, 123},
      {"value shown as 16-bit", 70000, 6, 1, -32768, 32767, {kEnter}, 4464},
      {"delete", 123, 4, 0, 0, 999, {kHome, kDel, kEnter}, 23},
  };
  for (const Case& c : cases) {
    console_reset();
    EXPECT_EQ(EditInt(c.value, c.size, c.minus, c.min, c.max, c.keys), c.result) << c.name;
  }
}

}  // namespace
