#include "scrn/picklist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scrn/console.h"
#include "scrn/twclass.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

const char* const kMenu[] = {"One", "Two", "Three", ""};

class PickListTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
  TWIN Menu() {
    TWIN w(6, 2, 22, 6);
    w.SetBoardColor(ATTR(LIGHTCYAN, BLACK));
    w.SetTcolor(CYAN);
    w.SetBcolor(BLUE);
    return w;
  }
  int Run(std::initializer_list<int> keys, int current) {
    ScriptedTerminal t(keys);
    TerminalScope scope(t);
    TWIN w = Menu();
    return w.PickList(kMenu, current);
  }
};

TEST_F(PickListTest, MovesWrapAndReturnsIndexOrKey) {
  struct Case { std::vector<int> keys; int current; int result; } cases[] = {
      {{kEnter}, 1, 1},
      {{kUp, kEnter}, 0, 2},           // from the first entry to the last
      {{kDown, kEnter}, 2, 0},         // from the last to the first
      {{kDown, kDown, kUp, kEnter}, 0, 1},
      {{kEsc}, 1, keys::kEsc},
      {{kLeft}, 2, keys::kLeft},
      {{kRight}, 0, keys::kRight},
      {{'x', kPgDn, kHome, kF1, ' ', kEnter}, 1, 1},  // unused keys are ignored
  };
  for (const Case& c : cases) {
    console_reset();
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    TerminalScope scope(t);
    TWIN w = Menu();
    EXPECT_EQ(w.PickList(kMenu, c.current), c.result);
  }
}

TEST_F(PickListTest, DrawsFrameShadowAndHighlight) {
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(6, 2, 17), "\xDA" + std::string(15, '\xC4') + "\xBF");
    EXPECT_EQ(ScreenText(7, 3, 5), " One ");
    EXPECT_EQ(AttrAt(8, 3), ATTR(CYAN, BLACK));
    EXPECT_EQ(ScreenText(7, 4, 5), " Two ");
    EXPECT_EQ(AttrAt(7, 4), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(12, 4), ATTR(LIGHTCYAN, BLACK));  // rest of the row keeps the frame's colour
    // The shadow band shows ▒ in LIGHTGRAY on BLACK.
    EXPECT_EQ(CharAt(23, 3), SHADE);
    EXPECT_EQ(AttrAt(24, 7), LIGHTGRAY);
    EXPECT_EQ(CharAt(10, 7), SHADE);
    EXPECT_EQ(CharAt(7, 7), ' ');  // left of the shadow's start
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  TWIN w = Menu();
  w.PickList(kMenu, 1);
  EXPECT_TRUE(WindowIs({7, 3, 22, 6}));
}

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("Name" + std::to_string(i));
  return v;
}

class GetPickListTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
  void Make(int n) {
    names_ = Numbered(n);
    list_.clear();
    for (auto& s : names_) list_.push_back(s.c_str());
    list_.push_back("");
  }
  std::vector<std::string> names_;
  std::vector<const char*> list_;
};

TEST_F(GetPickListTest, StartsOnFirstEntryWhateverCurrent) {
  struct Case { int entries; std::vector<int> keys; int result; } cases[] = {
      {20, {kEnter}, 0},
      {20, {kDown, kDown, kEsc}, 12},
      {0, {kDown, kEnter}, 0},  // an empty list: Enter still gives the highlighted index
      {0, {kEsc}, 12},
  };
  for (const Case& c : cases) {
    console_reset();
    Make(c.entries);
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    TerminalScope scope(t);
    EXPECT_EQ(GetPickList(15, 14, 25, list_.data(), 12, "Title"), c.result) << c.entries;
  }
}

TEST_F(GetPickListTest, LongEntryRunsOnInsideTheWindow) {
  const char* const list[] = {"ABCDEFGHIJ", "K", ""};
  ScriptedTerminal t;
  t.Check([] {
    // w = 10: the window is columns 16..24; " 00 ABCDEFGHIJ" from its column 2 runs on to the
    // next row, where the second entry then overwrites all but the first cell.
    EXPECT_EQ(ScreenText(16, 15, 9), "  00 ABCD");
    EXPECT_EQ(ScreenText(16, 16, 9), "E 01 K   ");
    EXPECT_EQ(CharAt(25, 15), 0xBA);  // the frame is untouched
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  GetPickList(15, 14, 10, list, 0, "T");
}

TEST_F(GetPickListTest, FrameTitleAndRows) {
  Make(3);
  ScriptedTerminal t;
  t.Check([] {
    // Frame columns 15..40, rows 14..21.
    EXPECT_TRUE(FrameAt({15, 14, 40, 21}, DOUBLE_LINE));
    EXPECT_EQ(CharAt(15, 18), 0xBA);
    EXPECT_EQ(CharAt(40, 20), 0xBA);
    EXPECT_EQ(AttrAt(15, 14), ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(ScreenText(16, 14, 6), "Title\xCD");
    EXPECT_EQ(AttrAt(16, 14), ATTR(LIGHTGREEN, BLACK));
    // Entries from window column 2: " %.2d %-*s" with w - 7 = 18.
    EXPECT_EQ(ScreenText(16, 15, 24), "  00 Name0              ");
    EXPECT_EQ(AttrAt(17, 15), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(16, 15), ATTR(LIGHTGREEN, BLACK));  // column 1 was only cleared
    EXPECT_EQ(ScreenText(17, 16, 8), " 01 Name");
    EXPECT_EQ(AttrAt(17, 16), ATTR(WHITE, BLACK));
    EXPECT_EQ(ScreenText(16, 18, 24), std::string(24, ' '));  // only three rows
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  window(1, 14, 80, 24);
  GetPickList(15, 14, 25, list_.data(), 0, "Title");
  EXPECT_TRUE(WindowIs({1, 14, 80, 24}));
}

TEST_F(GetPickListTest, ScrollsWithoutWrapping) {
  Make(40);
  ScriptedTerminal t;
  t.Key(kUp);  // nothing above entry 0
  for (int i = 0; i < 6; ++i) t.Key(kDown);
  t.Check([] {
    EXPECT_EQ(ScreenText(17, 15, 8), " 01 Name");
    EXPECT_EQ(ScreenText(17, 20, 8), " 06 Name");
    EXPECT_EQ(AttrAt(17, 20), ATTR(YELLOW, BLUE));
  });
  t.Keys({kPgDn, kEnd, kHome, kEnter});  // ignored keys
  TerminalScope scope(t);
  EXPECT_EQ(GetPickList(15, 14, 25, list_.data(), 3, "T"), 6);

  ScriptedTerminal t2;
  for (int i = 0; i < 45; ++i) t2.Key(kDown);
  t2.Check([] { EXPECT_EQ(ScreenText(17, 20, 8), " 39 Name"); });
  t2.Keys({kUp, kEnter});
  TerminalScope scope2(t2);
  EXPECT_EQ(GetPickList(15, 14, 25, list_.data(), 3, "T"), 38);
}

}  // namespace
