// Typing on a field of the editors' screens: a letter or digit on a text or a pick list, a digit
// on a number, opens the field as Enter does with the key as its first; other keys leave the
// record as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "editors/messages.h"
#include "editors/messages_fixture.h"
#include "editors/options.h"
#include "editors/orders.h"
#include "editors/waypoint.h"
#include "mission/goals.h"
#include "scrn/console.h"
#include "state/state.h"

using namespace qavtest;

namespace {

// Wraps a braced list as a vector, because a bare braced list cannot be an operand of the + below.
std::vector<int> Keys(std::initializer_list<int> keys) { return keys; }
// Gives one key per character, in order. The braces select the iterator-range constructor, since
// string iterators do not convert to int.
std::vector<int> Typed(const std::string& text) { return {text.begin(), text.end()}; }
// Appends b to a copy of a, so scripts chain from left to right: Keys({kEnd}) + Typed("RED") +
// Keys({kEnter}) gives kEnd, 'R', 'E', 'D', kEnter. Neither operand changes.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Queues the whole script before the screen starts, since the screen runs until it returns and
// takes its keys from the terminal that scope installs. A script must end with its field closed,
// or the added Esc goes to the field instead of the screen.
void RunScreen(const std::vector<int>& keys, const std::function<void()>& screen) {
  ScriptedTerminal t;
  for (int k : keys) t.Key(k);
  t.Key(kEsc);  // leaves the screen
  TerminalScope scope(t);
  // A screen that asks for more keys than the script holds ends in OutOfKeys. Catching it here
  // turns that into a failure of this case, and the loops in the tests go on to the next one.
  try {
    screen();
  } catch (const OutOfKeys&) {
    ADD_FAILURE() << "the screen was not left";
  }
  // Catches the opposite error, a screen that returned early and left part of its script unread.
  EXPECT_EQ(t.keys_left(), 0u);
}

// Each case states its result as a change to a copy of the new group, so the same comparison
// serves edits and keys that must do nothing.
TEST(Typing, OnTheGroupScreensFieldsStartsTheirEdit) {
  // The cases hold these three by reference, so they must be declared before the array and outlive
  // it.
  const std::function<void(GROUP*)> group = [](GROUP* g) { GroupView(g); };
  const std::function<void(GROUP*)> points = [](GROUP* g) { Waypoint(g); };
  const std::function<void(GROUP*)> orders = [](GROUP* g) { Orders(g); };
  struct Case {
    const char* what;
    const std::function<void(GROUP*)>& screen;
    std::vector<int> keys;
    std::function<void(GROUP&)> change;  // what the keys make of the new group
  } cases[] = {
      {"a name typed on Designator replaces it", group,
       Keys({kEnd}) + Typed("RED") + Keys({kEnter}),
       [](GROUP& g) { std::memcpy(g.name, "RED", 4); }},
      {"a digit on Pilot", group, Typed("7") + Keys({kEnter}),
       [](GROUP& g) { std::memcpy(g.pilot, "7", 2); }},
      {"a letter on Model finds in its list", group, Keys({kDown, 'x', kEnter}),
       [](GROUP& g) { g.craft = 1; }},
      {"a letter on IFF finds from the stored Imperial on", group, Keys({kTab, kDown, 'r', kEnter}),
       [](GROUP& g) { g.iff = 0; }},
      {"a digit on Numb is the count", group, Keys({kRight, '3'}),
       [](GROUP& g) { g.number = 3; g.special_ship = 3; }},
      {"0 on Numb is no count", group, Keys({kRight, '0'}), [](GROUP&) {}},
      {"a digit on Wavs", group, Keys({kRight, kDown, '4'}), [](GROUP& g) { g.waves = 4; }},
      {"minutes and seconds", group,
       Keys({kTab, kRight, kDown, kDown, kDown}) + Typed("2") + Keys({kEnter}) + Typed("30") +
           Keys({kEnter}),
       [](GROUP& g) { g.delay_min = 2; g.delay_sec = 30; }},
      {"a minus sign on Amnt", group,
       std::vector<int>(7, kDown) + Typed("-100") + Keys({kEnter}),
       [](GROUP& g) { g.bonus_points = -2; }},
      {"a letter on Start1 finds the action", group,
       Keys({kTab, kRight, 'd', kEnter, kEnter, kEnter}),
       [](GROUP& g) { g.start1 = {2, 1, 0, 0}; }},
      {"keys that mean nothing", group, Keys({'!', kRight, 'a', ' ', kTab, kRight, kDown, 'a'}),
       [](GROUP&) {}},
      {"a digit on a point edits X, then Y", points, Typed("1000") + Keys({kEnter}) + Typed("2") +
           Keys({kEnter, kEnter}),
       [](GROUP& g) { g.wp_x[0] = g.wp_x[14] = 1000; g.wp_y[0] = g.wp_y[14] = 2; }},
      {"a minus sign on the chosen Y", points,
       Keys({kDown, kRight}) + Typed("-5") + Keys({kEnter, kEsc}),
       [](GROUP& g) { g.wp_y[1] = -5; }},
      {"a digit on the active status", points, Keys({kLeft, '5'}), [](GROUP&) {}},
      {"letters on an order find it", orders, Keys({'f', 'f', kEnter}),
       [](GROUP& g) { g.order[0].code = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(1);
    GROUP g = NewGroup();
    // Copied before the keys run, so the expectation starts from the same bytes as the record
    // under test.
    GROUP expected = g;
    // The change works on stored values, not typed ones: "-100" on Amnt is expected as -2, and 3
    // on Numb sets both number and special_ship.
    c.change(expected);
    RunScreen(c.keys, [&c, &g] { c.screen(&g); });
    // Compares the whole record, so a stray write to another field fails too. For "RED" the four
    // bytes copied include the terminator, and what follows it in the name must stay as it was.
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
  }
}

// Same scheme on records that live in global state: the message is edited in place in msg, and the
// goals in gbl.
TEST(Typing, OnTheRadioMessageAndGoalsStartsTheirEdit) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::function<void(MESSAGE&)> change;
  } messages[] = {
      {"a text typed on Message: replaces it", Typed("Hi") + Keys({kEnter}),
       [](MESSAGE& m) { std::memcpy(m.text, "Hi", 3); }},
      {"a letter on the condition finds the action",
       Keys({kDown, kDown, 'd', kEnter, kHome, kDown, kEnter, kEnter}),
       [](MESSAGE& m) { m.send1 = {2, 1, 0}; }},
      {"keys that mean nothing", Keys({'!', ' ', kDown, kDown, kDown, 'a'}), [](MESSAGE&) {}},
  };
  for (const Case& c : messages) {
    SCOPED_TRACE(c.what);
    MakeMessages(1, 1);
    // Must be taken before RunScreen, which edits msg[0] itself.
    MESSAGE expected = msg[0];
    c.change(expected);
    RunScreen(c.keys, [] { ModMessage(&msg[0]); });
    EXPECT_EQ(RecordBytes(msg[0]), RecordBytes(expected));
  }

  // The goals screen takes no record as argument, so its result is read from gbl, with the
  // expected copy taken beforehand.
  MakeMission(1);
  GLOBALGOALS expected = gbl;
  expected.primary.part1.condition = 10;  // None
  // None for the primary goal's first part; a letter on the operator does nothing.
  RunScreen(Keys({'n', kEnter, kDown, 'a'}), [] { Options(); });
  // Only the first condition may differ from the earlier copy, which also proves that the 'a' on
  // the operator changed nothing.
  EXPECT_EQ(std::memcmp(&gbl, &expected, sizeof gbl), 0);
}

}  // namespace
