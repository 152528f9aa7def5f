/*
 * Checks the yes/no box and the word wrapping that fits its text. WrapText is tested directly on
 * strings, while AskYesNoText is run on a scripted terminal, with checks queued ahead of the keys
 * so that they see the box before it is answered.
 */
#include "scrn/question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scrn/console.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

TEST(WrapText, BreaksAtBlanksAndCutsOnlyLongWords) {
  // Runs of blanks count as one break, and blanks at either end are dropped. A line may fill the
  // width exactly: "one two" fits in 7. A word longer than the width is cut into pieces, and the
  // last piece is treated as a word: "ij kl" would take 5 cells, so at width 4 they part.
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {}},
      {"one two three", 20, {"one two three"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 8, {"one two", "three"}},
      {"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
      {"  spaced   out  ", 20, {"spaced out"}},
      {"exactly ten", 7, {"exactly", "ten"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
}

class Question : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
};

TEST_F(Question, ShowsTheWholeTextAndTakesOnlyYesNoOrEsc) {
  const std::string text = "FG 3 ALPHA is named by FG 5 arrival, message 2, primary goal 1, "
                           "secondary goal 2, FG 7 order 1. Delete it (Y/N)?";
  struct Case {
    std::vector<int> keys;
    bool yes;
  } cases[] = {
      {{'y'}, true}, {{'Y'}, true}, {{'n'}, false}, {{kEsc}, false},
      {{kEnter, 'x', kDown, 'Y'}, true},  // other keys are no answer
  };
  for (const Case& c : cases) {
    console_reset();
    ScriptedTerminal t;
    t.Check([&] {
      EXPECT_TRUE(ScreenHas("FG 3 ALPHA is named by FG 5 arrival, message 2, primary goal 1,"));
      // The first line has 63 characters and "secondary" would make it 73, so this break holds
      // only while the box wraps its text at 63 to 72 columns.
      EXPECT_TRUE(ScreenHas("secondary goal 2, FG 7 order 1. Delete it (Y/N)?"));
      EXPECT_TRUE(ScreenHas("DELETE"));
    });
    for (int k : c.keys) t.Key(k);
    TerminalScope scope(t);
    EXPECT_EQ(AskYesNoText("DELETE", text), c.yes);
    // Proves that the ignored keys were read and passed over: had Enter ended the last case, three
    // keys would be left.
    EXPECT_EQ(t.keys_left(), 0u);
  }
}

TEST_F(Question, AScreenfulAtMostInsideTheScreen) {
  std::string text;
  // About 1490 characters, more than one box holds. The surplus is dropped, and the question can
  // still be answered.
  for (int i = 0; i < 200; ++i) text += "word" + std::to_string(i) + " ";
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_TRUE(ScreenHas("word0 "));
    EXPECT_FALSE(ScreenHas("word199"));  // past the lines a box can show
    for (int col = 1; col <= kScreenCols; ++col) {
      EXPECT_EQ(CharAt(col, 1), ' ') << col;  // the box leaves the top row
    }
  });
  t.Key('n');
  TerminalScope scope(t);
  EXPECT_FALSE(AskYesNoText("DELETE", text));
}

}  // namespace
