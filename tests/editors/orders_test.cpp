// The order editor: its screen, the keys that move the highlight, the edits of each kind of
// field, the group switch, and edits that reach exactly their bytes of the saved file.
#include "editors/orders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "editors/subeditor_keys.h"
#include "mission/names.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"

using namespace qavtest;

namespace {

constexpr int kPanelTop[3] = {3, 9, 15};

// One label of a panel and the help line that goes with it while it is highlighted. The same
// positions serve all three panels, since InPanel adds the panel's row.
struct Label {
  const char* text;
  int x, y;  // inside the panel
  const char* help;
};
// The order matters: Down walks this table from top to bottom, and the field numbers in the tests
// below are indexes into it. Moving an entry changes both the expected key paths and the fields
// that the edit cases reach.
const Label kLabels[14] = {
    {"Orders:", 2, 1, "Primary Orders for this block"},
    {"Speed:", 3, 2, "% of Power to use for these Orders"},
    {"Repeats:", 1, 3, "Number of repeats, OR seconds to wait devided by 5 (+ actions)"},
    {"SRepeat:", 1, 4, "How many times this ship will try to complete a Special Mission"},
    {"Sub1:", 23, 2, "First Option effected by this action"},
    {"Sub2:", 23, 3, "Second Option effected by this Action"},
    {"Sub3:", 23, 4, "Third Option effected by this action"},
    {"Sub4:", 23, 5, "Fourth Option effected by this Action"},
    {"A1.1:", 53, 2, "Unknown Value A1[0]"},
    {"A1.2:", 53, 3, "Unknown Value A1[1]"},
    {"A2.1:", 53, 4, "Unknown Value A2[0]"},
    {"A2.2:", 53, 5, "Unknown Value A2[1]"},
    {"A3.1:", 64, 2, "Unknown Value A3[0]"},
    {"A3.2:", 64, 3, "Unknown Value A3[1]"},
};

std::string InPanel(int slot, int x, int y, size_t len) {
  return ScreenText(x, kPanelTop[slot] + y - 1, static_cast<int>(len));
}
uint8_t AttrInPanel(int slot, int x, int y) { return AttrAt(x, kPanelTop[slot] + y - 1); }

// The text must be no longer than width, because the subtraction is unsigned and a longer text
// would ask for a huge run of blanks.
std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// Runs the editor on g with the keys, check at the prompt after them, then Esc.
void RunOrders(GROUP* g, const std::vector<int>& keys, std::function<void()> check) {
  // The lambda holds the caller's pointer, so edits land in the caller's own group and can be
  // compared once this returns. The group has to outlive the call.
  RunWithKeys([g] { EXPECT_EQ(Orders(g), 1); }, keys, std::move(check));
}

// The one highlighted label of the three panels, and the help line.
void ExpectHighlight(int slot, int field) {
  const Label& l = kLabels[field];
  EXPECT_EQ(InPanel(slot, l.x, l.y, std::strlen(l.text)), l.text);
  EXPECT_EQ(AttrInPanel(slot, l.x, l.y), ATTR(YELLOW, BLUE));
  // Comparing all 79 columns, blanks included, catches the tail of a longer help text left behind
  // when the highlight moves to a field with a shorter one.
  EXPECT_EQ(ScreenText(1, 24, 79), Padded(l.help, 79));
  int lit = 0;
  // Counts the highlighted cells over all three panels, so a label still lit after a move makes
  // the sum too large. The scan stops at column 76 because the panel numbers in columns 77 to 79
  // wear the same colours, and at row 19 so that the help line on row 24 stays out of it.
  for (int row = 3; row <= 19; ++row)
    for (int col = 1; col <= 76; ++col) lit += AttrAt(col, row) == ATTR(YELLOW, BLUE);
  EXPECT_EQ(lit, static_cast<int>(std::strlen(l.text)));
}

TEST(Orders, NewGroupShowsThreePanelsWithLabelsValuesAndTitle) {
  MakeMission(2);
  GROUP g = NewGroup();
  RunOrders(&g, {}, [] {
    // The pieces fill the row exactly: 30 for the file name, 18 for the title, 19 blanks, 12 for
    // the group name and one last blank make 80. The group name is set to the right in columns 68
    // to 79.
    EXPECT_EQ(ScreenRow(1), Padded("TEST.TIE", 30) + "QAV Orders Builder" +
                                std::string(19, ' ') + "  NEW Flight" + " ");
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(AttrAt(col, 1), ATTR(YELLOW, BLUE)) << col;
    EXPECT_EQ(ScreenText(1, 23, 40), " " + Padded(" F1 - Select NEW Flight Group to Edit ", 39));
    EXPECT_EQ(AttrAt(2, 23), ATTR(WHITE, BLACK));
    EXPECT_EQ(AttrAt(1, 24), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(79, 24), ATTR(YELLOW, BLUE));
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(InPanel(slot, 77, 1, 3), " " + std::to_string(slot + 1) + " ");
      EXPECT_EQ(AttrInPanel(slot, 77, 1), ATTR(YELLOW, BLUE));
      for (int f = 0; f < 14; ++f) {
        const Label& l = kLabels[f];
        EXPECT_EQ(InPanel(slot, l.x, l.y, std::strlen(l.text)), l.text);
        // The first label of the first panel starts out highlighted, so it is left out here and
        // checked by ExpectHighlight at the end.
        if (slot || f) {
          EXPECT_EQ(AttrInPanel(slot, l.x, l.y), ATTR(WHITE, BLACK)) << l.text;
        }
      }
      // Values of a new order, with the blanks that follow them. The targets read FG 1 because
      // their stored number 0 is shown counted from 1, and their type is already flight group:
      // type 0 would read [...] instead.
      const struct {
        int x, y;
        const char* value;
      } values[] = {
          {10, 1, "(00) Stationary: Flight Group does Nothing "},
          {10, 2, "0% Pwr    "},
          {10, 3, "00 "},
          {10, 4, "00 "},
          {29, 2, "FG 1 "}, {29, 3, "FG 1 "}, {29, 4, "FG 1 "}, {29, 5, "FG 1 "},
          {59, 2, "000 "}, {59, 3, "000 "}, {59, 4, "000 "}, {59, 5, "000 "},
          {70, 2, "000 "}, {70, 3, "000 "},
      };
      for (const auto& v : values) {
        EXPECT_EQ(InPanel(slot, v.x, v.y, std::strlen(v.value)), v.value);
        EXPECT_EQ(AttrInPanel(slot, v.x, v.y), ATTR(YELLOW, BLACK));
      }
    }
    ExpectHighlight(0, 0);
  });
}

// F1 switches the group here, so the key line names the key that opens the keys help.
TEST(Orders, TheKeyLineNamesTheKeyOfTheKeysHelp) {
  MakeMission(1);
  GROUP g = NewGroup();
  RunOrders(&g, {}, [] { EXPECT_TRUE(ScreenHas("? Keys")); });
  ScriptedTerminal t;
  t.Key('?');
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 8), "QAV keys");
    EXPECT_TRUE(ScreenHas("Orders"));
  });
  // One key for each page of the help; after the last one the order editor must be back with its
  // key line.
  for (int page = 0; page < KeysHelpPages(); ++page) t.Key(' ');
  t.Check([] { EXPECT_TRUE(ScreenHas("? Keys")); });
  t.Key(kEsc);
  TerminalScope scope(t);
  EXPECT_EQ(Orders(&g), 1);
}

TEST(Orders, ValuesAsShown) {
  struct Case {
    const char* what;
    std::function<void(ORDER&)> set;
    int x, y;
    const char* shown;
  } cases[] = {
      {"code and its name", [](ORDER& o) { o.code = 6; }, 10, 1, "(06) Holding Station"},
      {"code past the table", [](ORDER& o) { o.code = 45; }, 10, 1, "(45) <45>"},
      {"negative code", [](ORDER& o) { o.code = -3; }, 10, 1, "(-03) <-3>"},
      {"speed", [](ORDER& o) { o.throttle = 5; }, 10, 2, "50% Pwr   "},
      {"full speed", [](ORDER& o) { o.throttle = 10; }, 10, 2, "100% Pwr   "},
      {"repeats", [](ORDER& o) { o.repeats = 7; }, 10, 3, "07"},
      {"repeats above 127", [](ORDER& o) { o.repeats = 200; }, 10, 3, "200"},
      {"special repeats", [](ORDER& o) { o.special_repeats = 255; }, 10, 4, "255"},
      {"no target", [](ORDER& o) { o.sub1_type = 0; }, 29, 2, "[...]"},
      {"flight group", [](ORDER& o) { o.sub2 = 1; }, 29, 3, "FG 2"},
      {"flight group past the last", [](ORDER& o) { o.sub3 = 2; }, 29, 4, "FG <3>"},
      {"negative flight group", [](ORDER& o) { o.sub4 = -1; }, 29, 5, "FG <0>"},
      {"craft type",
       [](ORDER& o) {
         o.sub1_type = 2;
         o.sub1 = 0;
       },
       29, 2, "Any X-W"},
      {"craft type past DepShip",
       [](ORDER& o) {
         // A number past the end of its table is shown raw in angle brackets rather than looked
         // up. Flight groups do the same but still count from 1, so a stored 2 reads <3> and -1
         // reads <0>.
         o.sub1_type = 2;
         o.sub1 = 84;
       },
       29, 2, "Any <84>"},
      {"IFF",
       [](ORDER& o) {
         o.sub2_type = 5;
         o.sub2 = 1;
       },
       29, 3, "Any Imperial"},
      {"IFF past its table",
       [](ORDER& o) {
         o.sub2_type = 5;
         o.sub2 = 6;
       },
       29, 3, "Any <6>"},
      {"global",
       [](ORDER& o) {
         o.sub3_type = 7;
         o.sub3 = 6;
       },
       29, 4, "GLOBAL Special"},
      {"global past its table",
       [](ORDER& o) {
         o.sub3_type = 7;
         o.sub3 = 10;
       },
       29, 4, "GLOBAL <10>"},
      {"type without meaning shows nothing",
       [](ORDER& o) {
         // The 9 is there to show that a target number is not printed when its type has no
         // meaning: the cells stay blank.
         o.sub4_type = 3;
         o.sub4 = 9;
       },
       29, 5, "     "},
      {"type past depend shows nothing", [](ORDER& o) { o.sub4_type = 100; }, 29, 5, "     "},
      {"negative type shows nothing", [](ORDER& o) { o.sub4_type = -1; }, 29, 5, "     "},
      {"unknown values", [](ORDER& o) { o.a1[1] = 5; }, 59, 3, "005"},
      {"last unknown value", [](ORDER& o) { o.a3[1] = 255; }, 70, 3, "255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two groups put the limit between the flight group cases: a stored 1 is the last group, FG 2,
    // and a stored 2 is already past it.
    MakeMission(2);
    GROUP g = NewGroup();
    // Changing the middle order rather than the first also proves that a panel reads its own
    // order.
    c.set(g.order[1]);  // the second panel
    RunOrders(&g, {}, [&c] {
      // One cell more than the text is compared and must be blank, so a longer value that merely
      // starts with the expected text fails.
      EXPECT_EQ(InPanel(1, c.x, c.y, std::strlen(c.shown) + 1), std::string(c.shown) + " ");
    });
  }
}

// Left and Right move by four places in kLabels, not by screen line, and stay put where no such
// entry exists: from Speed, Right goes 1, 5, 9, 13, but from Repeats it goes 2, 6, 10 and stops,
// as there is no 14. Up and Down wrap between 0 and 13. Tab goes to the next panel, from the last
// to the first, and back to field 0.
TEST(Orders, KeysMoveTheHighlightOverFieldsAndPanels) {
  struct Case {
    std::vector<int> keys;
    int slot, field;
  } cases[] = {
      {{}, 0, 0},
      {{kUp}, 0, 13},
      {{kEnd, kDown}, 0, 0},
      {{kDown}, 0, 1},
      {{kEnd}, 0, 13},
      {{kDown, kDown, kHome}, 0, 0},
      {{kLeft}, 0, 0},
      {{kDown, kDown, kDown, kLeft}, 0, 3},
      {{kRight}, 0, 4},
      {{kRight, kRight}, 0, 8},
      {{kRight, kRight, kRight}, 0, 12},
      {{kRight, kRight, kRight, kRight}, 0, 12},
      {{kDown, kRight, kRight, kRight}, 0, 13},     // A1.2 -> A3.2
      {{kDown, kDown, kRight, kRight, kRight}, 0, 10},  // nothing right of A2.1
      {{kDown, kDown, kDown, kRight, kRight, kRight}, 0, 11},
      {{kEnd, kLeft}, 0, 9},
      {{kEnd, kLeft, kLeft, kLeft}, 0, 1},
      {{kTab}, 1, 0},
      {{kDown, kDown, kTab}, 1, 0},
      {{kTab, kTab, kDown}, 2, 1},
      {{kTab, kTab, kTab}, 0, 0},
      {{kTab, kTab, kEnd, kTab}, 0, 0},
      // Keys that change nothing, an extended key whose scan code is Esc's among them.
      {{'!', kBackspace, kF2, kPgDn, Ext(keys::kEsc), Ext(1)}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    MakeMission(2);
    GROUP g = NewGroup();
    RunOrders(&g, c.keys, [&c] { ExpectHighlight(c.slot, c.field); });
  }
}

// Enter on one field of the second order, with the keys of its editor.
struct FieldEdit {
  // before prepares the order and may be nullptr for a new one. after makes the same change to a
  // copy that the keys should make through the editor; an empty body means that nothing may
  // change.
  const char* what;
  int field;
  std::function<void(ORDER&)> before;
  std::vector<int> keys;
  std::function<void(ORDER&)> after;
};

void RunFieldEdits(const std::vector<FieldEdit>& cases) {
  for (const FieldEdit& c : cases) {
    SCOPED_TRACE(c.what);
    // Three groups, so that the chooser has a third entry for the case that picks flight group
    // number 2.
    MakeMission(3);
    GROUP g = NewGroup();
    if (c.before) c.before(g.order[1]);
    // The copy is taken after before has run, so it differs from g just by what after does to it.
    GROUP expected = g;
    c.after(expected.order[1]);
    // Tab reaches the second order at its first field, and then one Down for each step reaches the
    // field. Field 5 takes Tab, five Downs and Enter, followed by the keys of the case.
    std::vector<int> keys = {kTab};
    for (int i = 0; i < c.field; ++i) keys.push_back(kDown);
    keys.push_back(kEnter);
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    RunOrders(&g, keys, [&c] {
      ExpectHighlight(1, c.field);  // the whole screen is back with the same highlight
    });
    // The whole group is compared, not the one field, so an edit that spills into a neighbouring
    // field or another order fails too.
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
  }
}

TEST(Orders, EnterEditsEachKindOfField) {
  // Speed has no editor of its own: the Enter that RunFieldEdits sends is the whole edit, so those
  // cases have no keys. It steps 4 to 5, and 10 or anything above goes to 0. Typed numbers are
  // held to one byte, so 300 and 999 both become 255.
  RunFieldEdits({
      {"code from the list", 0, nullptr, {kDown, kDown, kEnter}, [](ORDER& o) { o.code = 2; }},
      {"Esc in the code list", 0, [](ORDER& o) { o.code = 9; }, {kDown, kEsc}, [](ORDER&) {}},
      {"speed steps", 1, [](ORDER& o) { o.throttle = 4; }, {}, [](ORDER& o) { o.throttle = 5; }},
      {"full speed to none", 1, [](ORDER& o) { o.throttle = 10; }, {},
       [](ORDER& o) { o.throttle = 0; }},
      {"speed above full from a file", 1, [](ORDER& o) { o.throttle = 12; }, {},
       [](ORDER& o) { o.throttle = 0; }},
      {"repeats", 2, nullptr, Retype("42"), [](ORDER& o) { o.repeats = 42; }},
      {"repeats clamp to 255", 2, nullptr, Retype("300"), [](ORDER& o) { o.repeats = 255; }},
      {"Esc in repeats", 2, [](ORDER& o) { o.repeats = 9; }, {'1', kEsc}, [](ORDER&) {}},
      {"special repeats", 3, nullptr, Retype("7"), [](ORDER& o) { o.special_repeats = 7; }},
      {"unknown A1.1", 8, nullptr, Retype("200"), [](ORDER& o) { o.a1[0] = 200; }},
      {"unknown A2.2", 11, nullptr, Retype("999"), [](ORDER& o) { o.a2[1] = 255; }},
      {"unknown A3.2", 13, nullptr, Retype("1"), [](ORDER& o) { o.a3[1] = 1; }},
  });
}

// The lists open on the values stored: Home goes to their first entries.
TEST(Orders, EnterOnATargetPicksItsTypeThenItsTarget) {
  // After Home the number of Downs is the number stored: type 5 is five Downs, and target 1 is one
  // more Down in the second list. Type 0 and type 3 open no second list, so their keys end with
  // the first Enter and the old target number stays.
  RunFieldEdits({
      {"craft type", 4, nullptr, {kHome, kDown, kDown, kEnter, kHome, kDown, kDown, kEnter},
       [](ORDER& o) {
         // Both members are expected to change, since a new order starts with the flight group
         // type. The chooser case further down expects a new sub4 alone for the same reason.
         o.sub1_type = 2;
         o.sub1 = 2;
       }},
      {"IFF", 5, nullptr, {kHome, kDown, kDown, kDown, kDown, kDown, kEnter, kHome, kDown, kEnter},
       [](ORDER& o) {
         o.sub2_type = 5;
         o.sub2 = 1;
       }},
      {"global", 6, nullptr, {kHome, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,
                              kHome, kDown, kEnter},
       [](ORDER& o) {
         o.sub3_type = 7;
         o.sub3 = 1;
       }},
      {"flight group from the chooser", 7, nullptr,
       {kHome, kDown, kEnter, kHome, kDown, kDown, kEnter},
       [](ORDER& o) { o.sub4 = 2; }},
      {"Esc in the type list still opens the chooser; Esc there keeps the target", 4,
       [](ORDER& o) { o.sub1 = 2; }, {kEsc, kEsc}, [](ORDER&) {}},
      {"no target", 5, nullptr, {kHome, kEnter}, [](ORDER& o) { o.sub2_type = 0; }},
      {"a type without meaning keeps the target", 6, [](ORDER& o) { o.sub3 = 9; },
       {kHome, kDown, kDown, kDown, kEnter}, [](ORDER& o) { o.sub3_type = 3; }},
      {"Esc in the target list", 4,
       [](ORDER& o) {
         // Type 2 with target 40 is stored beforehand so that both lists have something to lose:
         // the first Esc keeps the type and still opens the target list, where Down and then Esc
         // must leave 40.
         o.sub1_type = 2;
         o.sub1 = 40;
       },
       {kEsc, kDown, kEsc}, [](ORDER&) {}},
  });
}

TEST(Orders, TypeListReadsNoneForEntryZeroOnlyWhilePicking) {
  MakeMission(2);
  GROUP g = NewGroup();
  ScriptedTerminal t;
  // Right goes from Orders to Sub1, and Enter there opens the list of types.
  t.Keys({kRight, kEnter});
  t.Check([] {
    EXPECT_EQ(ScreenText(16, 14, 11), "Depend Type");
    EXPECT_EQ(ScreenText(17, 15, 10), " 00 None  ");
    EXPECT_EQ(ScreenText(17, 16, 16), " 01 Flight Group");
  });
  // Three screens to leave: the type list, the group chooser that opens after it because the type
  // is still flight group, and the editor.
  t.Keys({kEsc, kEsc, kEsc});
  TerminalScope scope(t);
  Orders(&g);
  // The list showed None for this entry, but the shared table must hold its own text once the
  // editor has returned.
  EXPECT_STREQ(depend[0], "Unknown-00");
}

TEST(Orders, NumberFieldsAreEditedWhereTheirValuesStand) {
  struct Case {
    int tabs, field;
    int x, row;  // screen position of the field
  } cases[] = {
      {0, 2, 10, 5}, {1, 2, 10, 11}, {2, 3, 10, 18}, {1, 8, 59, 10}, {2, 13, 70, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    MakeMission(2);
    GROUP g = NewGroup();
    // Set in all cases though just those on Repeats show it. The other fields hold 0, which the
    // number field shows as a bare 0 and not with the leading zeros of the panel.
    g.order[c.tabs].repeats = 42;
    std::vector<int> keys(c.tabs, kTab);
    for (int i = 0; i < c.field; ++i) keys.push_back(kDown);
    keys.push_back(kEnter);
    ScriptedTerminal t;
    for (int k : keys) t.Key(k);
    t.Check([&c] {
      // The number field: the value selected until the first key, shaded WHITE on BLUE up to its
      // size of 4.
      const std::string value = c.field == 2 ? "42" : "0";
      EXPECT_EQ(ScreenText(c.x, c.row, static_cast<int>(value.size())), value);
      EXPECT_EQ(AttrAt(c.x, c.row), ATTR(BLUE, LIGHTGRAY));
      // The last of the four cells of the field. The values here have at most two digits, so this
      // cell is past the text and shows the shading.
      EXPECT_EQ(CharAt(c.x + 3, c.row), 0xB1);
      EXPECT_EQ(AttrAt(c.x + 3, c.row), ATTR(WHITE, BLUE));
    });
    // The first Esc closes the number field, the second leaves the editor.
    t.Keys({kEsc, kEsc});
    TerminalScope scope(t);
    Orders(&g);
  }
}

using Cells = std::array<uint8_t, sizeof V>;

TEST(Orders, F1ThenEscLeavesTheScreenAsItWas) {
  MakeMission(3);
  // A group of the mission itself, not a local copy, so that GroupBytes can show whether the
  // editor changed it.
  GROUP* g = &gp[0];
  g->order[2].repeats = 12;
  const std::string before = GroupBytes();
  Cells shown{};
  ScriptedTerminal t;
  t.Keys({kTab, kTab, kDown});
  // Keeps the whole screen, characters and colours, just before F1. Comparing it after Esc shows
  // that the chooser put back all it covered, the highlight included.
  t.Check([&shown] { std::memcpy(shown.data(), V, sizeof V); });
  t.Key(kF1);
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  t.Key(kEsc);
  t.Check([&shown] { EXPECT_EQ(std::memcmp(shown.data(), V, sizeof V), 0); });
  t.Key(kEsc);
  TerminalScope scope(t);
  EXPECT_EQ(Orders(g), 1);
  EXPECT_EQ(GroupBytes(), before);
}

TEST(Orders, F1SwitchesToTheChosenGroupUntilTheEditorIsLeft) {
  MakeMission(3);
  // A value that no other order has, so that seeing 33 in the panel proves the third group is on
  // display.
  gp[2].order[1].repeats = 33;
  ScriptedTerminal t;
  t.Keys({kTab, kDown, kDown});  // order 2, Repeats
  t.Keys({kF1, kDown, kDown, kEnter});
  t.Check([] {
    EXPECT_EQ(ScreenText(68, 1, 12), "        Grp3");
    EXPECT_EQ(InPanel(1, 10, 3, 3), "33 ");
    ExpectHighlight(1, 2);  // order and field stay
  });
  // The highlight stayed on Repeats of the second order, so Enter edits that field of the new
  // group at once. The last two expectations check that the 5 went there and that the group the
  // editor was called with kept its 0.
  t.Key(kEnter);
  for (int k : Retype("5")) t.Key(k);
  t.Key(kEsc);
  TerminalScope scope(t);
  EXPECT_EQ(Orders(&gp[0]), 1);
  EXPECT_EQ(gp[2].order[1].repeats, 5);
  EXPECT_EQ(gp[0].order[1].repeats, 0);
}

TEST(Orders, TheFlightGroupScreenKeepsItsOwnGroupAfterASwitch) {
  MakeMission(3);
  ScriptedTerminal t;
  t.Keys({kTab, kTab, kDown, kEnter});  // " [2] ORDERS "
  // Switches to the second group and goes down to Repeats. The editor starts on its first order,
  // so the 9 belongs in order[0] of gp[1].
  t.Keys({kF1, kDown, kEnter, kDown, kDown, kEnter});
  for (int k : Retype("9")) t.Key(k);
  t.Key(kEsc);
  // The editor has been left and the flight group screen must still name Grp1: the switch changed
  // the editor's group, not that of its caller.
  t.Check([] {
    EXPECT_EQ(ScreenText(33, 1, 13), "Flight Groups");
    EXPECT_EQ(ScreenText(76, 1, 4), "Grp1");
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  GroupView(&gp[0]);
  EXPECT_EQ(gp[1].order[0].repeats, 9);
  EXPECT_EQ(gp[0].order[0].repeats, 0);
}

TEST(Orders, LongFileNameIsCutBeforeTheTitle) {
  MakeMission(1);
  // Longer than the 30 columns that the title row gives the name. It is cut to 28 characters and a
  // ~, which leaves column 30 blank and lets the title start at column 31 as usual.
  std::strcpy(cfg.found.ff_name, "A Very Long Mission File Name.tie");
  GROUP g = NewGroup();
  RunOrders(&g, {}, [] {
    EXPECT_EQ(ScreenText(1, 1, 31), "A Very Long Mission File Nam~ Q");
  });
}

}  // namespace
