#include "scrn/keyhelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scrn/console.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

class KeyHelpTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
};

// The help screen shows every screen's keys from the table, all of them on the one screen, and
// any key gives back the screen, the window, the colours, the cursor and its shape as they were.
TEST_F(KeyHelpTest, ShowsEveryScreensKeysAndPutsTheScreenBack) {
  for (int i = 0; i < platform::kScreenBytes; ++i) V[i] = static_cast<uint8_t>(i * 7 + 3);
  window(10, 5, 60, 20);
  gotoxy(7, 4);
  textattr(ATTR(LIGHTGREEN, BLUE));
  _setcursortype(SOLIDCURSOR);
  Screen before;
  std::copy(V, V + sizeof V, before.begin());

  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 8), "QAV keys");
    EXPECT_TRUE(ScreenHas("Any key goes back"));
    EXPECT_EQ(cursor_shape(), NOCURSOR);
    for (const ScreenKeys& s : AllScreenKeys()) {
      EXPECT_TRUE(ScreenHas(s.screen)) << s.screen;
      for (const KeyUse& k : s.keys)
        EXPECT_TRUE(ScreenHas(std::string(k.keys) + " " + k.does)) << s.screen << ": " << k.keys;
    }
  });
  t.Key(kDown);  // any key, an extended one whole
  {
    TerminalScope scope(t);
    ShowKeysHelp();
  }
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), V));
  EXPECT_TRUE(WindowIs({10, 5, 60, 20}));
  EXPECT_EQ(wherex(), 7);
  EXPECT_EQ(wherey(), 4);
  text_info now;
  gettextinfo(&now);
  EXPECT_EQ(now.attribute, ATTR(LIGHTGREEN, BLUE));
  EXPECT_EQ(cursor_shape(), SOLIDCURSOR);
}

TEST_F(KeyHelpTest, ALineOfAScreensKeys) {
  EXPECT_EQ(KeysLine(KeysOf(KeyScreen::menu_bar)),
            "Left/Right menu  Up/Down entry  Enter choose  Esc exit  F1 keys");
  EXPECT_EQ(std::string(KeysOf(KeyScreen::open_list).screen), "Open list");
}

}  // namespace
