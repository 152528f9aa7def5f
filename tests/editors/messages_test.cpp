// The end-of-mission text editor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editors/messages.h"
#include "editors/messages_fixture.h"
#include "scrn/console.h"
#include "state/state.h"

using namespace qavtest;

namespace {

// Screen rows of the six lines, in pairs below the headings on rows 3, 7 and 11.
constexpr int kLineRow[] = {4, 5, 8, 9, 12, 13};

int RunEndTexts(ScriptedTerminal& t) {
  TerminalScope scope(t);
  return MissionMessages();
}

// The explicit length keeps the NUL bytes inside the header from cutting the string short.
std::string HeaderBytes() { return std::string(reinterpret_cast<const char*>(&hdr), sizeof hdr); }

void SetEndTexts() {
  for (int i = 0; i < kEndMessages; ++i)
    std::snprintf(hdr.end_msg[i], sizeof hdr.end_msg[i], "Line %d", i + 1);
}

TEST(MissionMessages, ScreenAndSelection) {
  MakeMessages(1, 1);
  SetEndTexts();
  ScriptedTerminal t;
  t.Check([] {
    // Eight characters of name, 20 blanks, 22 of title and 29 blanks fill the 79 cells, which puts
    // the title at column 29.
    EXPECT_EQ(ScreenText(1, 1, 79), "TEST.TIE" + std::string(20, ' ') + "Mission Message Editor" +
                                        std::string(29, ' '));
    EXPECT_EQ(AttrAt(1, 1), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(79, 1), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(1, 3, 24), "Primary Mission Complete");
    EXPECT_EQ(ScreenText(1, 7, 26), "Secondary Mission Complete");
    EXPECT_EQ(ScreenText(1, 11, 22), "Primary Mission Failed");
    EXPECT_EQ(AttrAt(1, 3), ATTR(YELLOW, BLACK));
    for (int i = 0; i < 6; ++i) {
      const int row = kLineRow[i];
      EXPECT_EQ(ScreenText(1, row, 3), i % 2 ? "2: " : "1: ");
      EXPECT_EQ(AttrAt(1, row), i == 0 ? ATTR(YELLOW, BLUE) : ATTR(YELLOW, BLACK));
      // One cell more than the 64 of the field: 6 characters and 59 blanks make 65.
      EXPECT_EQ(ScreenText(4, row, 65), "Line " + std::to_string(i + 1) + std::string(59, ' '));
      EXPECT_EQ(AttrAt(4, row), ATTR(LIGHTCYAN, BLACK));
      EXPECT_EQ(AttrAt(67, row), ATTR(LIGHTCYAN, BLACK));  // padded to 64 columns
    }
  });
  t.Key(kUp);  // from the first line to the last
  t.Check([] {
    EXPECT_EQ(AttrAt(1, 13), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(1, 4), ATTR(YELLOW, BLACK));
  });
  t.Key(kDown);  // and back
  t.Check([] { EXPECT_EQ(AttrAt(1, 4), ATTR(YELLOW, BLUE)); });
  // Two Downs lead from the first line to the third, on row 8; PgDn and a letter must not move the
  // selection from there.
  t.Keys({kDown, kDown, kPgDn, 'q'});
  t.Check([] { EXPECT_EQ(AttrAt(1, 8), ATTR(YELLOW, BLUE)); });
  t.Key(kEsc);
  EXPECT_EQ(RunEndTexts(t), 1);
  EXPECT_EQ(cfg.unsaved(), 0);
}

// Compares the whole header after an edit, so that a write beyond the line, or a change to the
// bytes behind its NUL, is caught.
TEST(MissionMessages, EditingALine) {
  struct Case {
    const char* what;
    int line;
    std::string start;            // the line as the file holds it (64 bytes: no NUL)
    std::vector<int> keys;        // from the first line
    std::string result;           // the line's first bytes after the edit
    std::string shown;            // columns 4..68 of its row before the edit
  };
  const std::string long63(63, 'L'), full64(64, 'F');
  // Three Downs reach index 3, the fourth line. 70 characters are then typed into an empty field,
  // of which 62 are kept.
  std::vector<int> typed = {kDown, kDown, kDown, kEnter};
  typed.insert(typed.end(), 70, 'z');
  typed.push_back(kEnter);
  const Case cases[] = {
      {"Esc keeps the line", 2, "Keep me", {kDown, kDown, kEnter, 'x', kEsc}, "Keep me",
       "Keep me" + std::string(58, ' ')},
      {"at most 62 characters are typed", 3, "", typed, std::string(62, 'z') + '\0', ""},
      {"a line of 63 is shown whole and kept", 0, long63, {kEnter, kEnter}, long63 + '\0',
       long63 + "  "},
      {"a line of 64 without NUL is shown to the field's end", 5, full64,
       {kUp, kEnter, kEnter}, full64, full64 + " "},
      {"shortened by one", 5, full64, {kUp, kEnter, kBackspace, kEnter},
       std::string(63, 'F') + '\0', full64 + " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMessages(1, 1);
    SetEndTexts();
    // A line of 64 bytes has no NUL, so reading on past the last line would show these bytes as
    // "w" on the screen, and writing past it would alter them.
    std::memset(&hdr.iff, 0x77, sizeof hdr.iff);  // what follows the last line
    // A known filler behind the text, to show that the edit leaves those bytes alone.
    std::memset(hdr.end_msg[c.line], 0x66, sizeof hdr.end_msg[c.line]);
    // Copies the NUL too if there is room: "Keep me" takes 8 bytes, while a text of 64 fills the
    // line and gets none.
    std::memcpy(hdr.end_msg[c.line], c.start.data(),
                std::min(c.start.size() + 1, sizeof hdr.end_msg[c.line]));
    const HEADER before = hdr;
    ScriptedTerminal t;
    // An empty shown text means that the case does not look at the screen.
    if (!c.shown.empty())
      t.Check([&c] { EXPECT_EQ(ScreenText(4, kLineRow[c.line], 65), c.shown); });
    for (int k : c.keys) t.Key(k);
    // This Esc leaves the editor. An Esc among the keys of a case ends just the field.
    t.Key(kEsc);
    EXPECT_EQ(RunEndTexts(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    HEADER expected = before;
    // The result's length counts its explicit NUL. For the 62 typed characters 63 bytes are
    // replaced, and the last byte of the line stays 0x66.
    std::memcpy(expected.end_msg[c.line], c.result.data(), c.result.size());
    EXPECT_EQ(HeaderBytes(), std::string(reinterpret_cast<const char*>(&expected), sizeof hdr));
  }
}

}  // namespace
