#include "scrn/picklist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "scrn/console.h"
#include "scrn/listkeys.h"
#include "scrn/twclass.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

// The last string marks the end and can't be chosen: Up from entry 0 lands on 2, not on 3.
const char* const kMenu[] = {"One", "Two", "Three", ""};

class PickListTest : public ::testing::Test {
 protected:
  void SetUp() override { console_reset(); }
  // The frame takes rows 2 and 6, which leaves rows 3 to 5 for the three entries: entry i is on
  // row 3 + i. The screen positions in the tests below rest on these numbers.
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
  // Enter gives the index of the highlighted entry, while Esc, Left and Right end the menu with
  // their own key code, so the caller can tell a choice from a move to another menu. In the fourth
  // case the highlight goes 0, 1, 2 and back to 1.
  struct Case { std::vector<int> keys; int current; int result; } cases[] = {
      {{kEnter}, 1, 1},
      {{kUp, kEnter}, 0, 2},           // from the first entry to the last
      {{kDown, kEnter}, 2, 0},         // from the last to the first
      {{kDown, kDown, kUp, kEnter}, 0, 1},
      {{kEsc}, 1, keys::kEsc},
      {{kLeft}, 2, keys::kLeft},
      {{kRight}, 0, keys::kRight},
      {{'x', kF2, ' ', kEnter}, 1, 1},  // unused keys, and a find that fails, are ignored
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, so each case clears the console itself; otherwise it
    // would start on the screen and window the case before left.
    console_reset();
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    // Declared after t, so it is destroyed first, while the terminal it was given still exists.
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
    // An entry without the highlight is drawn on BLACK, although Menu sets the background colour
    // to BLUE.
    EXPECT_EQ(AttrAt(8, 3), ATTR(CYAN, BLACK));
    EXPECT_EQ(ScreenText(7, 4, 5), " Two ");
    EXPECT_EQ(AttrAt(7, 4), ATTR(YELLOW, BLUE));
    // The highlight covers the name and one blank on each side, columns 7 to 11, so column 12 is
    // the first cell beyond it.
    EXPECT_EQ(AttrAt(12, 4), ATTR(LIGHTCYAN, BLACK));  // rest of the row keeps the frame's colour
    // The shadow band shows ▒ in LIGHTGRAY on BLACK.
    EXPECT_EQ(CharAt(23, 3), SHADE);
    // The bottom right corner of the shadow: two columns right of the frame's 22 and one row below
    // its 6. The bottom band starts at column 8, two right of the frame's left edge, which is why
    // column 7 must stay blank.
    EXPECT_EQ(AttrAt(24, 7), LIGHTGRAY);
    EXPECT_EQ(CharAt(10, 7), SHADE);
    EXPECT_EQ(CharAt(7, 7), ' ');  // left of the shadow's start
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  TWIN w = Menu();
  w.PickList(kMenu, 1);
  // PickList leaves its own text window in force, starting one column and one row inside the
  // frame. A caller that goes on writing has to set its window again; GetPickList, by contrast,
  // puts the old one back.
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
  // list_ holds pointers into the strings of names_, so names_ has to be complete before they are
  // taken and must not change afterwards. Both are rebuilt together here for that reason.
  void Make(int n) {
    names_ = Numbered(n);
    list_.clear();
    for (auto& s : names_) list_.push_back(s.c_str());
    list_.push_back("");
  }
  std::vector<std::string> names_;
  std::vector<const char*> list_;
};

// A list opens on the value stored, highlighted on a row shown; a value no entry names opens on
// entry 0.
TEST_F(GetPickListTest, OpensOnTheStoredValue) {
  struct Case {
    int entries, current;
    std::vector<int> keys;
    int result;
    int top;  // the entry on the first row as the list opens
  } cases[] = {
      {20, 3, {kEnter}, 3, 0},             // in the first page
      {20, 12, {kEnter}, 12, 7},           // further on: scrolled to show it on the last row
      {20, 19, {kUp, kEnter}, 18, 14},     // the last entry of a long list
      {20, 20, {kEnter}, 0, 0},            // out of range
      {20, -1, {kDown, kEnter}, 1, 0},
      {20, 12, {kDown, kDown, kEsc}, 12, 7},
      {0, 12, {kDown, kEnter}, 0, 0},  // an empty list: Enter still gives the highlighted index
      {0, 12, {kEsc}, 12, 0},
  };
  for (const Case& c : cases) {
    console_reset();
    Make(c.entries);
    ScriptedTerminal t;
    if (c.entries > 0) {
      t.Check([&c] {
        char first[8];
        std::snprintf(first, sizeof first, " %.2d ", c.top);
        EXPECT_EQ(ScreenText(17, 15, 4), first) << c.current;
        const int shown = c.current >= 0 && c.current < c.entries ? c.current : 0;
        EXPECT_EQ(AttrAt(17, 15 + shown - c.top), ATTR(YELLOW, BLUE)) << c.current;
      });
    }
    for (int k : c.keys) t.Key(k);
    TerminalScope scope(t);
    EXPECT_EQ(GetPickList(15, 14, 25, list_.data(), c.current, "Title"), c.result) << c.current;
  }
}

TEST_F(GetPickListTest, LongEntryRunsOnInsideTheWindow) {
  const char* const list[] = {"ABCDEFGHIJ", "K", ""};
  ScriptedTerminal t;
  t.Check([] {
    // w = 10: the window is columns 16..24; " 00 ABCDEFGHIJ" from its column 2 runs on to the
    // next row, where the second entry then overwrites all but the first cell.
    EXPECT_EQ(ScreenText(16, 15, 9), "  00 ABCD");
    // The name is padded to w - 7 = 3 cells but not cut, since a width in printf is a minimum. The
    // first row has room for ABCD in columns 21 to 24, and E to J wrap to column 16 of the next
    // row. The second entry starts at column 17 and covers F to J, which leaves the E.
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
    // The highlight starts at window column 2. The number with its blanks takes 4 cells and the
    // name 18, so an entry fills columns 17 to 38 and leaves a blank cell at each side of the
    // window.
    EXPECT_EQ(AttrAt(17, 15), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(16, 15), ATTR(LIGHTGREEN, BLACK));  // column 1 was only cleared
    EXPECT_EQ(ScreenText(17, 16, 8), " 01 Name");
    EXPECT_EQ(AttrAt(17, 16), ATTR(WHITE, BLACK));
    EXPECT_EQ(ScreenText(16, 18, 24), std::string(24, ' '));  // only three rows
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  // A window unlike the list's own, set before the call, so that the check after it can tell
  // whether GetPickList restored the caller's window.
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
  t.Keys({kF2, kIns, kEnter});  // ignored keys
  TerminalScope scope(t);
  EXPECT_EQ(GetPickList(15, 14, 25, list_.data(), 0, "T"), 6);

  ScriptedTerminal t2;
  for (int i = 0; i < 45; ++i) t2.Key(kDown);
  t2.Check([] { EXPECT_EQ(ScreenText(17, 20, 8), " 39 Name"); });
  t2.Keys({kUp, kEnter});
  TerminalScope scope2(t2);
  EXPECT_EQ(GetPickList(15, 14, 25, list_.data(), 3, "T"), 38);
}

// The keys beyond Up and Down, in a pull-down and in a scrolling list: each is a script and
// the entry Enter then chooses (or what Esc gives).
const char* const kFileMenu[] = {"Open Mission", "Save Mission", "Save As", "New Mission",
                                 "Preferences",  "About QAV",    "Exit",    ""};

TEST_F(PickListTest, PageEndsFindAndMouse) {
  // All cases start on entry 3, New Mission. A first letter searches from the entry after the
  // highlight and wraps round, so s passes 4, 5, 6 and 0 to reach 1. A further letter lengthens
  // the search and may stay where it is: "sa" still fits entry 1, and "save a" moves on to 2. The
  // same letter twice steps to the next match instead.
  struct Case {
    const char* what;
    std::function<void(ScriptedTerminal&)> script;
    int result;
  } cases[] = {
      {"End", [](ScriptedTerminal& t) { t.Keys({kEnd, kEnter}); }, 6},
      {"Home", [](ScriptedTerminal& t) { t.Keys({kHome, kEnter}); }, 0},
      {"PgDn: a page is the menu", [](ScriptedTerminal& t) { t.Keys({kPgDn, kEnter}); }, 6},
      {"PgUp", [](ScriptedTerminal& t) { t.Keys({kPgUp, kEnter}); }, 0},
      {"s: the next entry with s", [](ScriptedTerminal& t) { t.Keys({'s', kEnter}); }, 1},
      {"S twice: on to the next", [](ScriptedTerminal& t) { t.Keys({'S', 'S', kEnter}); }, 2},
      {"sa: narrows", [](ScriptedTerminal& t) { t.Type("sa").Key(kEnter); }, 1},
      {"save a: blanks within", [](ScriptedTerminal& t) { t.Type("save a").Key(kEnter); }, 2},
      {"e: wraps round", [](ScriptedTerminal& t) { t.Keys({kEnd, 'e', kEnter}); }, 6},
      {"o: wraps to the first", [](ScriptedTerminal& t) { t.Keys({kEnd, 'o', kEnter}); }, 0},
      {"z: finds nothing", [](ScriptedTerminal& t) { t.Keys({'z', kEnter}); }, 3},
      {"sz: the z changes nothing", [](ScriptedTerminal& t) { t.Type("sz").Key(kEnter); }, 1},
      {"a pause starts afresh",
       [](ScriptedTerminal& t) { t.Key('n').Pause(ListFinder::kWindowMs).Key('e').Key(kEnter); }, 6},
      {"within a second goes on",
       [](ScriptedTerminal& t) { t.Key('n').Pause(800).Key('e').Key(kEnter); }, 3},
      {"Esc after a find", [](ScriptedTerminal& t) { t.Keys({'e', kEsc}); }, keys::kEsc},
      {"a click highlights", [](ScriptedTerminal& t) { t.Click(10, 4).Key(kEnter); }, 0},
      {"a second click chooses", [](ScriptedTerminal& t) { t.Click(10, 5).Click(10, 5); }, 1},
      {"a click on the highlight", [](ScriptedTerminal& t) { t.Click(8, 7); }, 3},
      {"a click on the frame: for the caller",
       [](ScriptedTerminal& t) { t.Keys({kDown}).Click(6, 5); }, TWIN::kClickedOutside},
      {"a click beside the menu: for the caller",
       [](ScriptedTerminal& t) { t.Click(40, 1); }, TWIN::kClickedOutside},
      {"the wheel", [](ScriptedTerminal& t) { t.WheelDown().WheelDown().WheelUp().Key(kEnter); }, 4},
  };
  for (const Case& c : cases) {
    console_reset();
    ScriptedTerminal t;
    c.script(t);
    TerminalScope scope(t);
    // The top edge is on row 3, so entry i is on row 4 + i. A click on row 7 thus hits entry 3,
    // already highlighted, and chooses it at once, whereas one on row 4 only moves the highlight
    // to 0.
    TWIN w(6, 3, 22, 11);
    w.SetBoardColor(ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(w.PickList(kFileMenu, 3), c.result) << c.what;
    // The click is kept in w.clicked because the return value only says that it fell outside the
    // entries; the caller needs the position to decide what was clicked.
    if (c.result == TWIN::kClickedOutside) {
      EXPECT_EQ(w.clicked.action, MouseEvent::kClick);
    }
  }
  // What the caller gets with a click outside: where it was and the entry highlighted.
  console_reset();
  ScriptedTerminal t;
  t.Keys({kDown, kDown}).Click(40, 1);
  TerminalScope scope(t);
  TWIN w(6, 3, 22, 11);
  ASSERT_EQ(w.PickList(kFileMenu, 3), TWIN::kClickedOutside);
  EXPECT_EQ(w.clicked.col, 40);
  EXPECT_EQ(w.clicked.row, 1);
  // Two Downs from 3. The click elsewhere doesn't move the highlight, so a caller could reopen the
  // menu where the user was.
  EXPECT_EQ(w.highlighted, 5);
}

TEST_F(GetPickListTest, PageEndsFindAndMouse) {
  // The craft names: 84 entries, six rows.
  const char* const craft[] = {"None", "X-W", "Y-W", "A-W", "B-W", "T/F", "T/I", "T/B", "SHU",
                               "ISD", "SSD", "INT", "CRS", "SAT", "SAT2", "MINE/A", ""};
  struct Case {
    const char* what;
    std::function<void(ScriptedTerminal&)> script;
    int result;
    int top;  // the entry on the list's first row when Enter came
  } cases[] = {
      {"PgDn", [](ScriptedTerminal& t) { t.Keys({kPgDn}); }, 6, 6},
      {"PgDn twice", [](ScriptedTerminal& t) { t.Keys({kDown, kPgDn, kPgDn}); }, 13, 10},
      {"PgDn past the end", [](ScriptedTerminal& t) { t.Keys({kPgDn, kPgDn, kPgDn}); }, 15, 10},
      {"PgUp", [](ScriptedTerminal& t) { t.Keys({kEnd, kUp, kPgUp}); }, 8, 4},
      {"End", [](ScriptedTerminal& t) { t.Keys({kEnd}); }, 15, 10},
      {"Home", [](ScriptedTerminal& t) { t.Keys({kEnd, kHome}); }, 0, 0},
      {"isd", [](ScriptedTerminal& t) { t.Type("isd"); }, 9, 4},
      {"i then n: narrows past ISD", [](ScriptedTerminal& t) { t.Type("in"); }, 11, 6},
      {"s, s, s: the entries with s", [](ScriptedTerminal& t) { t.Type("sss"); }, 13, 8},
      {"sat2", [](ScriptedTerminal& t) { t.Type("SAT2"); }, 14, 9},
      {"n wraps to None", [](ScriptedTerminal& t) { t.Keys({kEnd, 'n'}); }, 0, 0},
      {"q fails", [](ScriptedTerminal& t) { t.Keys({kDown, 'q'}); }, 1, 0},
      {"t/, a pause, t: afresh", [](ScriptedTerminal& t) { t.Type("t/").Pause(1500).Key('t'); }, 6, 1},
      {"t/t without a pause fails", [](ScriptedTerminal& t) { t.Type("t/t"); }, 5, 0},
      {"a click on the third row", [](ScriptedTerminal& t) { t.Click(20, 17); }, 2, 0},
      {"the wheel", [](ScriptedTerminal& t) { t.WheelDown().WheelDown().WheelDown(); }, 3, 0},
  };
  for (const Case& c : cases) {
    console_reset();
    ScriptedTerminal t;
    c.script(t);
    const int top = c.top;
    t.Check([top] {
      char first[8];
      std::snprintf(first, sizeof first, " %.2d ", top);
      EXPECT_EQ(ScreenText(17, 15, 4), first);
    });
    t.Key(kEnter);
    TerminalScope scope(t);
    EXPECT_EQ(GetPickList(15, 14, 25, craft, 0, "Ship Type"), c.result) << c.what;
  }
  // Esc after a find, or a second click, keeps or chooses as Esc and Enter do.
  console_reset();
  ScriptedTerminal esc;
  esc.Type("isd").Key(kEsc);
  TerminalScope s1(esc);
  EXPECT_EQ(GetPickList(15, 14, 25, craft, 12, "Ship Type"), 12);
  console_reset();
  ScriptedTerminal clicks;
  clicks.Click(20, 18).Click(20, 18);
  TerminalScope s2(clicks);
  EXPECT_EQ(GetPickList(15, 14, 25, craft, 0, "Ship Type"), 3);
}

}  // namespace
