#include "scrn/keyhelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scrn/console.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

class KeyHelpTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
};

// The help screen shows every screen's keys from the table, on as many pages as they need (any
// key shows the next one, and after the last goes back), and gives back the screen, the window,
// the colours, the cursor and its shape as they were.
TEST_F(KeyHelpTest, ShowsEveryScreensKeysAndPutsTheScreenBack) {
  for (int i = 0; i < platform::kScreenBytes; ++i) V[i] = static_cast<uint8_t>(i * 7 + 3);
  window(10, 5, 60, 20);
  gotoxy(7, 4);
  textattr(ATTR(LIGHTGREEN, BLUE));
  _setcursortype(SOLIDCURSOR);
  Screen before;
  std::copy(V, V + sizeof V, before.begin());

  constexpr size_t kMostPages = 4;
  std::string seen;  // the rows of every page shown, one after the other
  bool last_page_says_back = false;
  std::vector<std::string> titles;  // the right end of each page's title row
  ScriptedTerminal t;
  for (size_t page = 0; page < kMostPages; ++page) {
    t.Check([&] {
      EXPECT_EQ(ScreenText(1, 1, 8), "QAV keys");
      titles.push_back(ScreenRow(1).substr(40));
      EXPECT_EQ(cursor_shape(), NOCURSOR);
      for (int row = 2; row <= kScreenRows; ++row) seen += ScreenRow(row) + "\n";
      last_page_says_back = ScreenHas("Any key goes back");
    });
    t.Key(kDown);  // any key, an extended one whole
  }
  {
    TerminalScope scope(t);
    ShowKeysHelp();
  }
  EXPECT_TRUE(last_page_says_back);
  const int pages = KeysHelpPages();
  ASSERT_GE(titles.size(), static_cast<size_t>(pages));
  for (int page = 0; page + 1 < pages; ++page) {
    const std::string more =
        "Page " + std::to_string(page + 1) + " of " + std::to_string(pages) + ": any key for more";
    EXPECT_EQ(titles[page].substr(titles[page].size() - 1 - more.size()), more + " ") << page;
  }
  for (const ScreenKeys& s : AllScreenKeys()) {
    EXPECT_NE(seen.find(s.screen), std::string::npos) << s.screen;
    for (const KeyUse& k : s.keys)
      EXPECT_NE(seen.find(std::string(k.keys) + " " + k.does), std::string::npos)
          << s.screen << ": " << k.keys;
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), V));
  EXPECT_TRUE(WindowIs({10, 5, 60, 20}));
  EXPECT_EQ(wherex(), 7);
  EXPECT_EQ(wherey(), 4);
  text_info now;
  gettextinfo(&now);
  EXPECT_EQ(now.attribute, ATTR(LIGHTGREEN, BLUE));
  EXPECT_EQ(cursor_shape(), SOLIDCURSOR);
}

// Opened from a screen, the help shows that screen's keys on its first page, and still shows
// every page before it goes back.
TEST_F(KeyHelpTest, OpensOnThePageOfTheScreenItIsOpenedFrom) {
  for (int i = 0; i <= static_cast<int>(KeyScreen::every_screen); ++i) {
    const KeyScreen screen = static_cast<KeyScreen>(i);
    const std::string name = KeysOf(screen).screen;
    console_reset();
    ScriptedTerminal t;
    t.Check([&name] {
      bool named = false;
      for (int row = 2; row <= kScreenRows; ++row)
        named = named || ScreenText(1, row, static_cast<int>(name.size())) == name;
      EXPECT_TRUE(named) << name;
    });
    for (int page = 0; page < KeysHelpPages(); ++page) t.Key(' ');
    TerminalScope scope(t);
    ShowKeysHelp(screen);
    EXPECT_EQ(t.keys_left(), 0u) << name;
  }
}

TEST_F(KeyHelpTest, ALineOfAScreensKeys) {
  EXPECT_EQ(KeysLine(KeysOf(KeyScreen::menu_bar)),
            "Left/Right menu  Up/Down entry  Enter choose  Esc exit  F1 keys");
  EXPECT_EQ(std::string(KeysOf(KeyScreen::open_list).screen), "Open list");
}

}  // namespace
