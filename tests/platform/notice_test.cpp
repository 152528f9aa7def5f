/*
 * Pins down how text wraps to a terminal's width, what the notice for too small a terminal says,
 * which keys ask to leave and which confirm it, and when a terminal is asked to grow by one row.
 * The tests pass plain values and compare the lines, flags or string returned, so they open no
 * terminal. Joined undoes the wrapping, so that wording can be compared at different widths.
 */
#include "platform/notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::WrapWords;

// At width 6 the seven letters of "enlarge" are cut after six, and the "e" left over shares the
// next line with "it". At width 9 "enlarge it" would need ten columns, so each word gets its own
// line. Empty text and a width of zero both give no lines.
TEST(WrapWords, BreaksBetweenWordsAndCutsOnlyWhatIsLongerThanALine) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Please enlarge it", 80, {"Please enlarge it"}},
      {"Please enlarge it", 9, {"Please", "enlarge", "it"}},
      {"Please enlarge it", 6, {"Please", "enlarg", "e it"}},  // a word longer than a line
      {"ab cd", 5, {"ab cd"}},                                 // exactly the width
      {"ab cd", 4, {"ab", "cd"}},
      {"  ab   cd  ", 10, {"ab cd"}},  // runs of blanks are one break
      {"", 10, {}},
      {"ab", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.text << " " << c.width;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
  return joined;
}

TEST(SmallTerminalNotice, FitsTheTerminalWithNoWordBrokenAndSaysHowToEnlargeAndLeave) {
  for (const bool tmux : {false, true}) {
    for (const int cols : {60, 79, 80, 40, 20}) {
      const std::vector<std::string> lines = platform::SmallTerminalNotice(cols, 20, tmux);
      for (const std::string& line : lines) {
        EXPECT_LE(static_cast<int>(line.size()), cols);
        EXPECT_NE(line.front(), ' ');
      }
      // Put back together at the breaks, it is the whole text: every break fell between words.
      const std::string joined = Joined(lines);
      // Searching backwards from position 0 can match only at the start, so 0 means the text
      // begins this way.
      EXPECT_EQ(joined.rfind("QAV needs a terminal of 80x24 or more; this one is " +
                                 std::to_string(cols) + "x20. Please enlarge it: drag a corner",
                             0),
                0u)
          << cols;
      EXPECT_NE(joined.find("make the font smaller"), std::string::npos);
      EXPECT_NE(joined.find("Esc, q or Ctrl-C leaves it."), std::string::npos);
      // Only in tmux its own advice: the status line takes a row.
      EXPECT_EQ(joined.find("In tmux the status line takes a row: Ctrl-b : set status off") !=
                    std::string::npos,
                tmux)
          << cols;
    }
  }
  const std::vector<std::string> at60 = platform::SmallTerminalNotice(60, 20, false);
  // This sentence takes 57 columns; a space and "Please" would make 64, over the 60 there are, so
  // the break falls here.
  EXPECT_EQ(at60[0], "QAV needs a terminal of 80x24 or more; this one is 60x20.");
  EXPECT_EQ(at60[1].rfind("Please enlarge it:", 0), 0u);  // "Please" whole, never "Pl|ease"
}

TEST(SmallTerminalNotice, EscQAndCtrlCAskToLeaveAndOnlyYesLeaves) {
  const struct {
    int key;
    // No key has both set: the one that brings up the question cannot also confirm it, so pressing
    // Esc twice does not leave.
    bool asks, yes;
  } cases[] = {
      {27, true, false},  {'q', true, false},  {'Q', true, false}, {3, true, false},
      {'y', false, true}, {'Y', false, true},  {'n', false, false}, {13, false, false},
      {' ', false, false}, {0x100 | 72, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::AsksToLeave(c.key), c.asks) << c.key;
    EXPECT_EQ(platform::LeaveAnswer(c.key), c.yes) << c.key;
  }
  EXPECT_EQ(Joined(platform::LeaveQuestion(40)).rfind("Leave QAV (Y/N)? Changes not saved go to a "
                                                      "recovery file",
                                                      0),
            0u);
}

TEST(AsksToGrow, OnlyAnXtermLikeTerminalOneRowShort) {
  EXPECT_TRUE(platform::AsksToGrow("xterm", 80, 24));
  EXPECT_TRUE(platform::AsksToGrow("xterm-256color", 80, 24));
  EXPECT_FALSE(platform::AsksToGrow("xterm-256color", 80, 25));
  EXPECT_FALSE(platform::AsksToGrow("xterm-256color", 80, 20));
  EXPECT_FALSE(platform::AsksToGrow("xterm-256color", 79, 24));
  EXPECT_FALSE(platform::AsksToGrow("screen", 80, 24));  // tmux and screen do not honour it
  EXPECT_FALSE(platform::AsksToGrow("tmux-256color", 80, 24));
  EXPECT_FALSE(platform::AsksToGrow("vt100", 80, 24));
  EXPECT_FALSE(platform::AsksToGrow(nullptr, 80, 24));
  // The xterm sequence that resizes the text area gives rows before columns: 25, then 80.
  EXPECT_EQ(platform::GrowRequest(), "\x1b[8;25;80t");
}

}  // namespace
