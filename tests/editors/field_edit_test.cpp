// Enter on the fields of the flight-group screen: steps, toggles, pick lists, number and text
// fields, and the trigger editor.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "scrn/console.h"
#include "scrn/twclass.h"

using namespace qavtest;

namespace {

// Reaches a field by its offset, so that the tables below can name fields as data. It gives access
// to a single byte and checks no bounds: the offset must be below sizeof(GROUP), and a wider field
// would be changed only in part.
uint8_t& Byte(GROUP& g, size_t offset) { return reinterpret_cast<uint8_t*>(&g)[offset]; }

using Bytes = std::vector<std::pair<size_t, int>>;  // (offset in GROUP, value)

// Runs Enter on a field with the keys; every key is read.
void Enter(GROUP& g, int window, int field, ScriptedTerminal& t) {
  TerminalScope scope(t);
  DoWindowAction(window, field, &g);
  // A key left over means that an editor closed early or never opened, which comparing the group
  // alone could miss when the value was meant to stay as it was.
  EXPECT_EQ(t.keys_left(), 0u);
}

constexpr size_t kNumber = offsetof(GROUP, number), kSpecial = offsetof(GROUP, special_ship),
                 kRandom = offsetof(GROUP, special_random), kWaves = offsetof(GROUP, waves),
                 kTalk = offsetof(GROUP, talk), kOr = offsetof(GROUP, start_or);

// Each case runs with an empty script, so a field that opened a list would find no key to close
// it. The count cases show how special_ship depends on number: a value equal to number means none.
// With number 2 and special 2 a step gives 3 and 3, still none, while number 9 wraps to 1 and
// pulls special 4 down to 1.
TEST(FieldEdit, StepsAndTogglesOpenNoEditor) {
  struct Case {
    const char* what;
    int window, field;
    // after is laid over before, so a byte it leaves out must keep its earlier value: in the
    // special craft cases number has to stay 3.
    Bytes before, after;
  } cases[] = {
      {"count wraps, special brought into range", 1, 9, {{kNumber, 9}, {kSpecial, 4}},
       {{kNumber, 1}, {kSpecial, 1}}},
      {"count, special stays none", 1, 9, {{kNumber, 2}, {kSpecial, 2}},
       {{kNumber, 3}, {kSpecial, 3}}},
      {"count, special craft kept", 1, 9, {{kNumber, 3}, {kSpecial, 0}},
       {{kNumber, 4}, {kSpecial, 0}}},
      {"count past 9 from a file", 1, 9, {{kNumber, 12}, {kSpecial, 3}},
       {{kNumber, 1}, {kSpecial, 1}}},
      {"count 0 from a file", 1, 9, {{kNumber, 0}, {kSpecial, 0}}, {{kNumber, 1}, {kSpecial, 1}}},
      {"waves", 1, 10, {{kWaves, 0}}, {{kWaves, 1}}},
      {"waves to 9", 1, 10, {{kWaves, 8}}, {{kWaves, 9}}},
      {"waves wrap", 1, 10, {{kWaves, 9}}, {{kWaves, 0}}},
      {"waves past 9 from a file", 1, 10, {{kWaves, 200}}, {{kWaves, 0}}},
      {"special next craft", 1, 11, {{kNumber, 3}, {kSpecial, 0}, {kRandom, 0}},
       {{kSpecial, 1}, {kRandom, 0}}},
      {"special to none", 1, 11, {{kNumber, 3}, {kSpecial, 2}, {kRandom, 0}},
       {{kSpecial, 3}, {kRandom, 0}}},
      {"special none to random", 1, 11, {{kNumber, 3}, {kSpecial, 3}, {kRandom, 0}},
       {{kSpecial, 0}, {kRandom, 1}}},
      {"special random to first", 1, 11, {{kNumber, 3}, {kSpecial, 0}, {kRandom, 1}},
       {{kSpecial, 0}, {kRandom, 0}}},
      {"special past the count stays", 1, 11, {{kNumber, 3}, {kSpecial, 5}, {kRandom, 0}},
       {{kSpecial, 5}, {kRandom, 0}}},
      {"talk on", 2, 7, {{kTalk, 0}}, {{kTalk, 1}}},
      {"talk off", 2, 7, {{kTalk, 1}}, {{kTalk, 0}}},
      {"talk other value stays", 2, 7, {{kTalk, 5}}, {{kTalk, 5}}},
      {"and to or", 2, 10, {{kOr, 0}}, {{kOr, 1}}},
      {"or to and", 2, 10, {{kOr, 1}}, {{kOr, 0}}},
      {"other value to and", 2, 10, {{kOr, 5}}, {{kOr, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(1);
    GROUP g = NewGroup();
    for (auto [offset, value] : c.before) Byte(g, offset) = static_cast<uint8_t>(value);
    GROUP expected = g;
    for (auto [offset, value] : c.after) Byte(expected, offset) = static_cast<uint8_t>(value);
    ScriptedTerminal t;
    Enter(g, c.window, c.field, t);
    // Comparing whole records also catches a write to some other field of the group.
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
  }
}

// With three craft the stored values 0, 1 and 2 show as 01 to 03, and 3 shows as None. The step
// after None sets the random flag, and the one after that returns to the first craft. Keys and
// checks are only queued here; they run inside GroupView.
TEST(FieldEdit, SpecialShipCycleOnScreen) {
  MakeMission(1);
  GROUP g = NewGroup();
  g.number = 3;
  g.special_ship = 0;
  ScriptedTerminal t;
  for (int i = 0; i < 11; ++i) t.Key(kDown);  // "Spc Shp:"
  for (const char* shown : {"01", "02", "03", "None", "Random", "01"}) {
    // shown is captured by value because the loop has moved on by the time the check runs. The
    // extra blank proves that a short text wipes a longer one: 01 drawn over Random must clear the
    // cell where the n stood.
    t.Check([shown] {
      EXPECT_EQ(ScreenText(47, 5, static_cast<int>(std::strlen(shown)) + 1),
                std::string(shown) + " ");
    });
    t.Key(kEnter);
  }
  t.Key(kEsc);
  TerminalScope scope(t);
  GroupView(&g);
}

TEST(FieldEdit, PickListsShowTheirTableAndEscKeepsTheValue) {
  struct Case {
    int window, field;
    size_t offset;
    int x, y, width;
    const char* title;
    const char* first;  // entry 0 of the list
  } cases[] = {
      {1, 1, offsetof(GROUP, craft), 10, 3, 20, "Ship Type", "None"},
      {1, 12, offsetof(GROUP, stop_action), 15, 3, 33, "Stop Action", "None"},
      {2, 0, offsetof(GROUP, start_status), 15, 14, 33, "Status", "Normal"},
      {2, 1, offsetof(GROUP, iff), 15, 14, 30, "IFF: Code", "Rebel"},
      {2, 2, offsetof(GROUP, marking), 15, 14, 33, "Markings", "Red"},
      {2, 3, offsetof(GROUP, formation), 15, 14, 33, "Formation", "Vic"},
      {2, 4, offsetof(GROUP, warhead), 15, 14, 33, "Missile Type", "None"},
      {2, 5, offsetof(GROUP, beam_weapon), 15, 14, 33, "Beam Type", "None"},
      {2, 6, offsetof(GROUP, ai_rating), 15, 14, 33, "AI Level", "Rookie"},
      {2, 8, offsetof(GROUP, difficulty), 15, 14, 33, "Diff. Level", "ALL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (bool esc : {true, false}) {
      MakeMission(1);
      GROUP g = NewGroup();
      Byte(g, c.offset) = 3;
      GROUP expected = g;
      // The list opens on the stored 3, so one step up and Enter must store 2, while Esc must
      // leave the 3.
      Byte(expected, c.offset) = esc ? 3 : 2;
      ScriptedTerminal t;
      t.Check([&c] {
        EXPECT_EQ(CharAt(c.x, c.y), kDoubleTopLeft);
        EXPECT_EQ(CharAt(c.x + c.width, c.y), kDoubleTopRight);
        EXPECT_EQ(ScreenText(c.x + 1, c.y, static_cast<int>(std::strlen(c.title))), c.title);
        // The number with its blanks takes four cells and the closing blank one, hence 5 plus the
        // name: None needs 9 cells. Entry 0 has to be in view although the list opens on entry 3.
        EXPECT_EQ(ScreenText(c.x + 2, c.y + 1, 5 + static_cast<int>(std::strlen(c.first))),
                  std::string(" 00 ") + c.first + " ");
      });
      if (esc)
        t.Key(kEsc);
      else
        t.Keys({kUp, kEnter});  // the list opens on the stored 3
      Enter(g, c.window, c.field, t);
      EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
      EXPECT_EQ(CharAt(c.x, c.y), ' ');  // the window is cleared for the redraw
    }
  }
}

// Esc in the condition list does not end the edit: the amount list still opens and needs an Esc of
// its own. Field 7 is not in the table because it holds the bonus points, which are typed as a
// number.
TEST(FieldEdit, GoalsAskConditionThenAmount) {
  struct Case {
    int field, goal, x;
  } cases[] = {{4, GOAL_PRIMARY, 20}, {5, GOAL_SECONDARY, 10}, {6, GOAL_BONUS, 10},
               {8, GOAL_SECRET, 10}};
  for (const Case& c : cases) {
    for (bool esc : {true, false}) {
      MakeMission(1);
      GROUP g = NewGroup();
      GROUP expected = g;
      if (!esc) expected.goal[c.goal] = {1, 2};
      ScriptedTerminal t;
      // The seventh cell is the double line of the frame, which proves that the title ends after
      // Action.
      t.Check([&c] { EXPECT_EQ(ScreenText(c.x + 1, 3, 7), "Action\xCD"); });
      // The lists open on the values stored: Home goes to their first entries.
      if (esc) t.Key(kEsc); else t.Keys({kHome, kDown, kEnter});
      t.Check([&c] {
        EXPECT_EQ(ScreenText(c.x + 1, 3, 10), "Sub-Action");
        EXPECT_EQ(CharAt(c.x + 23, 3), kDoubleTopRight);
      });
      if (esc) t.Key(kEsc); else t.Keys({kHome, kDown, kDown, kEnter});
      Enter(g, 1, c.field, t);
      EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0) << c.field;
    }
  }
}

// The typed points are divided by 50 with the fraction dropped toward zero, then limited to the
// range of int8_t. So 75 gives 1, -75 gives -1 and 149 gives 2, while 9999 gives 199 and is stored
// as 127. An emptied field stores 0.
TEST(FieldEdit, BonusAmountInUnitsOf50) {
  struct Case {
    int before;
    std::string typed;  // after clearing the field; empty with esc
    bool esc;
    int after;
  } cases[] = {
      {0, "75", false, 1},      {0, "-75", false, -1},     {0, "149", false, 2},
      {0, "9999", false, 127},  {0, "-9999", false, -128}, {-3, "", false, 0},
      {-3, "100", true, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MakeMission(1);
    GROUP g = NewGroup();
    g.bonus_points = static_cast<int8_t>(c.before);
    const std::string shown = std::to_string(c.before * 50);
    ScriptedTerminal t;
    t.Check([&shown] {
      EXPECT_EQ(ScreenText(47, 11, static_cast<int>(shown.size())), shown);
      EXPECT_EQ(AttrAt(47, 11), ATTR(BLUE, LIGHTGRAY));  // the value as opened: selected
    });
    // One Backspace for each character shown, four for -150, leaves the field empty before the new
    // number is typed.
    for (size_t i = 0; i < shown.size(); ++i) t.Key(kBackspace);
    t.Type(c.typed).Key(c.esc ? kEsc : kEnter);
    Enter(g, 1, 7, t);
    EXPECT_EQ(g.bonus_points, c.after);
  }
}

TEST(FieldEdit, NumberFieldsAreAsWideAsTheirSize) {
  struct Case {
    const char* what;
    int window, field;
    // Ending the minutes opens the seconds, even after Esc, so the minutes case needs a second
    // Esc. The seconds case first passes the minutes with Enter.
    std::vector<int> before, after;  // keys that lead to the field, and that end the edit
    int x, y;                 // screen cell of the field
    const char* value;        // shown in it as it opens
    int size;
  } cases[] = {
      {"points", 1, 7, {}, {kEsc}, 47, 11, "-150", 5},
      {"minutes", 2, 12, {}, {kEsc, kEsc}, 35, 17, "4", 3},
      {"seconds", 2, 12, {kEnter}, {kEsc}, 38, 17, "6", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(1);
    GROUP g = NewGroup();
    g.bonus_points = -3;
    g.delay_min = 4;
    g.delay_sec = 6;
    ScriptedTerminal t;
    for (int k : c.before) t.Key(k);
    t.Check([&c] {
      const int len = static_cast<int>(std::strlen(c.value));
      EXPECT_EQ(ScreenText(c.x, c.y, len), c.value);
      // Unused cells are shaded up to the size, and the cell after them must not be, which pins
      // the width exactly. For -150 in a field of 5 that means one shaded cell at x + 4 and none
      // at x + 5.
      for (int i = len; i < c.size; ++i) EXPECT_EQ(CharAt(c.x + i, c.y), SHADE) << i;
      EXPECT_NE(CharAt(c.x + c.size, c.y), SHADE);
    });
    for (int k : c.after) t.Key(k);
    Enter(g, c.window, c.field, t);
  }
}

// Values over the limit are lowered, not refused: 120 minutes become 99 and 75 seconds become 59.
// Esc in both fields keeps the stored 4 and 6.
TEST(FieldEdit, TimeMinutesThenSeconds) {
  struct Case {
    std::string minutes, seconds;
    bool esc;
    int min, sec;
  } cases[] = {{"120", "75", false, 99, 59}, {"7", "5", false, 7, 5}, {"30", "30", true, 4, 6}};
  for (const Case& c : cases) {
    MakeMission(1);
    GROUP g = NewGroup();
    g.delay_min = 4;
    g.delay_sec = 6;
    ScriptedTerminal t;
    t.Key(kBackspace).Type(c.minutes).Key(c.esc ? kEsc : kEnter);
    t.Check([&c] {
      // Once the minutes end they are redrawn as two digits, so a kept 4 reads 04, and the colon
      // replaces the last cell of the three-cell field.
      EXPECT_EQ(ScreenText(35, 17, 3), Digits2(c.min) + ":");
      EXPECT_EQ(AttrAt(35, 17), ATTR(WHITE, BLACK));
      EXPECT_EQ(ScreenText(38, 17, 1), "6");  // the seconds field, at once
    });
    t.Key(kBackspace).Type(c.seconds).Key(c.esc ? kEsc : kEnter);
    Enter(g, 2, 12, t);
    EXPECT_EQ(g.delay_min, c.min);
    EXPECT_EQ(g.delay_sec, c.sec);
  }
}

TEST(FieldEdit, TextFieldsTakeTenCharacters) {
  struct Case {
    int field;
    size_t offset;
    int x, y;  // screen cell of the field
  } cases[] = {{0, offsetof(GROUP, pilot), 9, 3},
               {2, offsetof(GROUP, cargo), 9, 6},
               {3, offsetof(GROUP, special_cargo), 9, 7},
               {13, offsetof(GROUP, name), 47, 7}};
  for (const Case& c : cases) {
    for (bool esc : {false, true}) {
      MakeMission(1);
      GROUP g = NewGroup();
      char* text = reinterpret_cast<char*>(&Byte(g, c.offset));
      std::strcpy(text, "Old");
      ScriptedTerminal t;
      // Three Backspaces remove Old, then twelve letters are typed. The field takes ten, so K and
      // L are dropped and the eleventh cell keeps its shading.
      t.Keys({kBackspace, kBackspace, kBackspace}).Type("ABCDEFGHIJKL");
      t.Check([&c] { EXPECT_EQ(ScreenText(c.x, c.y, 11), std::string("ABCDEFGHIJ") + '\xB1'); });
      t.Key(esc ? kEsc : kEnter);
      Enter(g, 1, c.field, t);
      // Esc must leave the stored text alone even though the screen already showed the typed
      // letters.
      EXPECT_STREQ(text, esc ? "Old" : "ABCDEFGHIJ");
    }
  }
}

// The cargo array is filled to its last byte and so has no terminator. Code that looked for one
// would run on into the next field.
TEST(FieldEdit, FullTextFieldIsEditedWithoutReadingPastIt) {
  MakeMission(1);
  GROUP g = NewGroup();
  std::memset(g.cargo, 'C', sizeof g.cargo);
  GROUP before = g;
  ScriptedTerminal t{kEnter};  // kept whole
  Enter(g, 1, 2, t);
  EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
  // Ten characters at most are typed; the bytes after the new terminator stay as they were.
  ScriptedTerminal t2{kBackspace, kBackspace, kBackspace, 'x', 'y', kEnter};
  Enter(g, 1, 2, t2);
  // Three Backspaces leave nine of the twelve letters, x becomes the tenth and y is refused. The
  // terminator lands in byte 10, and byte 11 keeps its old C.
  EXPECT_EQ(std::string(g.cargo, sizeof g.cargo), std::string(9, 'C') + "x" + '\0' + 'C');
}

TEST(FieldEdit, TriggerEditor) {
  // Each list opens on the value stored: Home goes to its first entry.
  const std::vector<int> kDestroyed = {kHome, kDown, kDown, kEnter};
  // Builds the keys that pick entry number type in a list: Home, that many steps down, Enter. It
  // serves the action list as well, as depend(10) does below.
  auto depend = [](int type) {
    std::vector<int> keys = {kHome};
    keys.insert(keys.end(), type, kDown);
    keys.push_back(kEnter);
    return keys;
  };
  auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> keys;
    for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
    return keys;
  };
  struct Case {
    const char* what;
    std::vector<int> keys;
    // The members are condition, target type, target and amount. Conditions 0 and 10 end the
    // editor after the first list and type 7 ends it after the second, so the old target 3
    // survives. Esc in a list keeps its value, but Esc in the group chooser stores group 0.
    TRIGGER after;  // from {3, 5, 3, 7}
  } cases[] = {
      {"always keeps the target", {kHome, kEnter}, {0, 5, 3, 7}},
      {"none keeps the target", depend(10), {10, 5, 3, 7}},
      {"flight group from the chooser", join({kDestroyed, depend(1), {kHome, kDown, kEnter}}),
       {2, 1, 1, 7}},
      {"Esc in the chooser names the first group", join({kDestroyed, depend(1), {kEsc}}),
       {2, 1, 0, 7}},
      {"craft type", join({kDestroyed, depend(2), {kHome, kDown, kEnter}}), {2, 2, 1, 7}},
      {"IFF code", join({kDestroyed, depend(5), {kHome, kDown, kDown, kEnter}}), {2, 5, 2, 7}},
      {"GLOBAL asks no target", join({kDestroyed, depend(7)}), {2, 7, 3, 7}},
      {"Esc in every list keeps all", {kEsc, kEsc, kEsc}, {3, 5, 3, 7}},
  };
  // The three trigger fields share one editor, so each case must give the same result in start1,
  // start2 and depart.
  for (int field : {9, 11, 13}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << ", field " << field);
      MakeMission(3);
      GROUP g = NewGroup();
      TRIGGER* trigger = field == 9 ? &g.start1 : field == 11 ? &g.start2 : &g.depart;
      *trigger = {3, 5, 3, 7};
      ScriptedTerminal t;
      for (int k : c.keys) t.Key(k);
      Enter(g, 2, field, t);
      EXPECT_EQ(trigger->condition, c.after.condition);
      EXPECT_EQ(trigger->target_type, c.after.target_type);
      EXPECT_EQ(trigger->target, c.after.target);
      EXPECT_EQ(trigger->amount, 7);
      EXPECT_EQ(ScreenText(33, 1, 13), "Flight Groups");  // the screen was redrawn
      text_info ti;
      gettextinfo(&ti);
      // The lists and the chooser set windows of their own. Afterwards the current text window
      // must again be the one that starts at row 14, or later drawing would land in the wrong
      // place.
      EXPECT_EQ(ti.wintop, 14);
    }
  }
}

TEST(FieldEdit, TriggerEditorListsAndChooser) {
  MakeMission(2);
  GROUP g = NewGroup();
  ScriptedTerminal t;
  // The box starts at column 15, so its right corner stands at 15 + 25 = 40 here and at 15 + 30 =
  // 45 for the ship list.
  t.Check([] {
    EXPECT_EQ(ScreenText(16, 14, 6), "Action");
    EXPECT_EQ(CharAt(40, 14), 0xBB);  // width 25
    EXPECT_EQ(ScreenText(17, 15, 11), " 00 Always ");
  });
  t.Keys({kDown, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(16, 14, 11), "Depend Type"); });
  t.Keys({kHome, kDown, kDown, kEnter});  // from the stored type's entry to the first, then on
  // This ship list starts with X-W at entry 0, whereas the list for the craft field has None
  // there. A trigger's target number is therefore not the same as a group's craft number.
  t.Check([] {
    EXPECT_EQ(ScreenText(16, 14, 9), "Ship Type");
    EXPECT_EQ(CharAt(45, 14), 0xBB);  // width 30
    EXPECT_EQ(ScreenText(17, 15, 8), " 00 X-W ");
  });
  t.Key(kEnter);
  Enter(g, 2, 9, t);
  EXPECT_EQ(g.start1.target, 0);
  EXPECT_EQ(g.start1.target_type, kTargetShipType);
}

}  // namespace
