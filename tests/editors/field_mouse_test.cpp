// The mouse on the field screens: a click on a field highlights it, a second click on the
// highlighted field edits it as Enter does, a click on no field does nothing. Each case is a
// screen, its clicks and what they must have changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "editors/flights.h"
#include "editors/flights_arrival.h"
#include "editors/flights_fixture.h"
#include "editors/messages.h"
#include "editors/options.h"
#include "editors/orders.h"
#include "editors/waypoint.h"
#include "mission/message.h"
#include "mission/tieclass.h"
#include "scrn/console.h"

using namespace qavtest;

namespace {

constexpr uint8_t kLit = ATTR(YELLOW, BLUE);  // a highlighted label of the flight-group screen

TEST(FieldMouse, GroupScreenClicksHighlightThenEdit) {
  MakeMission(1);
  GROUP g = NewGroup();
  const uint8_t talk = g.talk, number = g.number;
  ScriptedTerminal t;
  t.Click(4, 21);  // "Talk:", window 2
  t.Check([] {
    EXPECT_EQ(AttrAt(3, 21), kLit);
    EXPECT_NE(AttrAt(2, 3), kLit);  // "Pilot:" no longer lit
    EXPECT_EQ(ScreenRow(24).rfind("Talk Off", 0), 0u);  // its help line
  });
  t.Click(12, 21);  // its value: the same field, so it is edited
  t.Click(70, 1);   // the title bar: nothing
  t.Click(60, 8);   // the frame between the windows: nothing
  t.Click(41, 3);   // "Numb:", window 1
  t.Check([] { EXPECT_EQ(AttrAt(40, 3), kLit); });
  t.Click(48, 3);
  t.Click(63, 4);  // " [2] ORDERS ", window 3
  t.Check([] { EXPECT_EQ(AttrAt(62, 4), kLit); });
  t.Key(kEsc);
  TerminalScope scope(t);
  GroupView(&g);
  EXPECT_EQ(g.talk, talk == 0 ? 1 : 0);
  EXPECT_EQ(g.number, number + 1);
}

TEST(FieldMouse, EveryFieldScreenTakesTheTwoClicks) {
  struct Case {
    const char* screen;
    std::function<void(ScriptedTerminal&)> clicks;
    std::function<void(GROUP&)> run;
    std::function<void(const GROUP& before, const GROUP& after)> changed;
  } cases[] = {
      {"orders: Speed: of the second order, then a click below the panels",
       [](ScriptedTerminal& t) { t.Click(4, 10).Click(11, 10).Click(40, 22).Key(kEsc); },
       [](GROUP& g) { Orders(&g); },
       [](const GROUP& before, const GROUP& after) {
         EXPECT_EQ(after.order[1].throttle, before.order[1].throttle + 1);
         EXPECT_EQ(after.order[0].throttle, before.order[0].throttle);
       }},
      {"waypoints: Active Status, Waypoint 2 twice, then a click on the background",
       [](ScriptedTerminal& t) {
         t.Click(62, 12).Click(10, 11).Click(30, 11).Click(2, 2).Key(kEsc);
       },
       [](GROUP& g) { Waypoint(&g); },
       [](const GROUP& before, const GROUP& after) {
         EXPECT_EQ(after.wp_on[5], before.wp_on[5] == 1 ? 0 : 1);
         EXPECT_EQ(after.wp_on[0], before.wp_on[0]);
       }},
      {"mother ships: Departure, a click outside the box, Departure again",
       [](ScriptedTerminal& t) {
         t.Click(15, 9).Click(70, 9).Click(15, 9).Keys({kDown, kEnter, kEsc, kEsc});
       },
       [](GROUP& g) { MotherShips(&g); },
       [](const GROUP& before, const GROUP& after) {
         EXPECT_EQ(after.transport[TRANSPORT_DEPARTURE].method, 1);
         EXPECT_EQ(after.transport[TRANSPORT_ARRIVAL].method,
                   before.transport[TRANSPORT_ARRIVAL].method);
       }},
  };
  for (const Case& c : cases) {
    MakeMission(2);
    GROUP& g = gp[0];
    const GROUP before = g;
    ScriptedTerminal t;
    c.clicks(t);
    TerminalScope scope(t);
    c.run(g);
    c.changed(before, g);
    EXPECT_EQ(t.keys_left(), 0u) << c.screen;
  }
}

TEST(FieldMouse, MissionScreensTakeTheTwoClicks) {
  MakeMission(1);
  const uint8_t state = hdr.iff[0].state;
  {
    ScriptedTerminal t;
    t.Click(58, 5).Check([] { EXPECT_EQ(AttrAt(57, 5), ATTR(YELLOW, BLUE)); });
    t.Click(66, 5).Click(30, 20).Key(kEsc);
    TerminalScope scope(t);
    Options();
  }
  EXPECT_EQ(hdr.iff[0].state, state == 0 ? 1 : 0);

  // The player's group: SHIP: clicked twice takes the next craft.
  MakeMission(2);
  gp[0].number = 3;
  {
    ScriptedTerminal t;
    t.Click(27, 11).Click(40, 11).Click(40, 20).Key(kEsc);
    TerminalScope scope(t);
    AlterPersonalShip();
  }
  EXPECT_EQ(gp[0].player, 1);

  // The radio message editor: its operator clicked twice is switched.
  MESSAGE m{};
  {
    ScriptedTerminal t;
    t.Click(3, 6).Click(20, 6).Click(40, 15).Key(kEsc);
    TerminalScope scope(t);
    ModMessage(&m);
  }
  EXPECT_NE(m.send_or, 0);

  std::strcpy(hdr.end_msg[3], "old");
  {
    ScriptedTerminal t;
    t.Click(1, 9).Click(10, 9);  // the second line under the second heading, twice: its editor
    t.Check([] { EXPECT_NE(cursor_shape(), NOCURSOR); });
    t.Key(kEnd).Type("X").Key(kEnter).Key(kEsc);
    TerminalScope scope(t);
    MissionMessages();
  }
  EXPECT_STREQ(hdr.end_msg[3], "oldX");
}

}  // namespace
