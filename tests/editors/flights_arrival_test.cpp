// The arrival and departure editor: its box, the highlight, the values and their colours, the
// method and mother-ship edits, and the bytes of the saved file.
#include "editors/flights_arrival.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "editors/subeditor_keys.h"
#include "scrn/console.h"

using namespace qavtest;

namespace {

// One row of the editor's box: its label, the screen row it stands on and the help line shown
// while it is highlighted.
struct Entry {
  const char* label;
  int row;
  const char* help;
};
// The order is that of the highlight, so an index here is also the entry number passed to
// ExpectHighlight. The labels are padded on the left to 12 characters, the width that function
// reads.
const Entry kEntries[4] = {
    {"    Arrival:", 7, "How this ship will arrive. By HyperSpace or MotherShip."},
    {"  Departure:", 9, "How this ship will Depart the area. By HyperSpace or MotherShip."},
    {"Alternate 1:", 11, "Unknown usage at this point"},
    {"Alternate 2:", 13, "Unknown usage at this point"},
};
const std::string kHyperspace = "HyperSpace" + std::string(24, ' ');

// text must not be longer than width: the subtraction is unsigned and would wrap to a huge count.
std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

void RunMotherShips(GROUP* g, const std::vector<int>& keys, std::function<void()> check) {
  RunWithKeys([g] { MotherShips(g); }, keys, std::move(check));
}

// Checks all four labels, so a highlight left behind on the previous row fails as well. The help
// text is compared over 79 cells, which shows that a longer help line before it was wiped.
void ExpectHighlight(int entry) {
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(ScreenText(14, kEntries[e].row, 12), kEntries[e].label);
    EXPECT_EQ(AttrAt(14, kEntries[e].row), e == entry ? ATTR(WHITE, BLUE) : ATTR(WHITE, BLACK))
        << kEntries[e].label;
  }
  EXPECT_EQ(ScreenText(1, 24, 79), Padded(kEntries[entry].help, 79));
  EXPECT_EQ(AttrAt(79, 24), ATTR(WHITE, BLUE));
}

TEST(MotherShips, NewGroupShowsHyperSpaceOnAllFourRows) {
  MakeMission(2);
  GROUP g = NewGroup();
  RunMotherShips(&g, {}, [] {
    EXPECT_EQ(CharAt(12, 4), 0xDA);
    EXPECT_EQ(CharAt(63, 14), 0xD9);
    EXPECT_EQ(CharAt(12, 9), 0xB3);
    EXPECT_EQ(AttrAt(12, 4), ATTR(LIGHTBLUE, BLACK));
    EXPECT_EQ(ScreenText(26, 5, 27), "Flight Group Transportation");
    EXPECT_EQ(AttrAt(26, 5), ATTR(YELLOW, BLACK));
    for (const Entry& e : kEntries) {
      EXPECT_EQ(ScreenText(27, e.row, 34), kHyperspace);
      EXPECT_EQ(AttrAt(27, e.row), ATTR(CYAN, BLACK));
    }
    ExpectHighlight(0);
  });
}

// The last case sends keys the editor must ignore. Among them is an extended key that carries the
// code of Esc: it must not close the box.
TEST(MotherShips, UpAndDownWrapHomeAndEndJump) {
  struct Case {
    std::vector<int> keys;
    int entry;
  } cases[] = {
      {{}, 0},
      {{kUp}, 3},
      {{kDown}, 1},
      {{kUp, kDown}, 0},
      {{kEnd}, 3},
      {{kEnd, kDown}, 0},
      {{kDown, kDown, kHome}, 0},
      {{'x', kTab, kLeft, kPgDn, Ext(keys::kEsc)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    MakeMission(1);
    GROUP g = NewGroup();
    RunMotherShips(&g, c.keys, [&c] { ExpectHighlight(c.entry); });
  }
}

// IFF codes 0 to 4 have a colour each and higher ones fall back to cyan. The value 200 makes sure
// that a code from a file is not used to index past the colours.
TEST(MotherShips, MotherShipShowsTheGroupInTheColourOfItsIff) {
  struct Case {
    int iff;
    int colour;
  } cases[] = {
      {0, LIGHTGREEN}, {1, LIGHTRED}, {2, LIGHTBLUE}, {3, LIGHTCYAN}, {4, LIGHTMAGENTA},
      {5, CYAN},       {200, CYAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iff);
    MakeMission(3);
    gp[2].iff = static_cast<uint8_t>(c.iff);
    gp[2].craft = 1;
    GROUP g = NewGroup();
    // Departure: MotherShip, the third group.
    RunMotherShips(&g, {kDown, kEnter, kDown, kEnter, kDown, kDown, kEnter}, [&c] {
      // The index counts from 0, so group 02 is the one named Grp3. The blanks after the name show
      // that the HyperSpace text before it was cleared.
      EXPECT_EQ(ScreenText(27, 9, 18), "FG (02) X-W Grp3  ");
      EXPECT_EQ(AttrAt(27, 9), ATTR(c.colour, BLACK));
      EXPECT_EQ(AttrAt(40, 9), ATTR(c.colour, BLACK));
      EXPECT_EQ(ScreenText(27, 7, 34), kHyperspace);
      ExpectHighlight(1);
    });
    EXPECT_EQ(g.transport[TRANSPORT_DEPARTURE].method, 1);
    EXPECT_EQ(g.transport[TRANSPORT_DEPARTURE].group, 2);
  }
}

// The second number is the index plus one: 7 gives <8> and -1 gives <0>. With three groups, 3 is
// the first index past the end, and 127 must give 128 without wrapping in int8_t.
TEST(MotherShips, GroupIndexThatNamesNoGroupShowsItsNumberInCyan) {
  struct Case {
    int8_t group;
    const char* shown;
  } cases[] = {
      {7, "FG (07) <8>"}, {3, "FG (03) <4>"}, {-1, "FG (-01) <0>"}, {127, "FG (127) <128>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    MakeMission(3);
    GROUP g = NewGroup();
    g.transport[TRANSPORT_ALT1] = {c.group, 1};
    RunMotherShips(&g, {}, [&c] {
      EXPECT_EQ(ScreenText(27, 11, static_cast<int>(std::strlen(c.shown)) + 1),
                std::string(c.shown) + " ");
      EXPECT_EQ(AttrAt(27, 11), ATTR(CYAN, BLACK));
    });
  }
}

// Choosing HyperSpace changes only the method, so the group index stays stored unseen. When
// MotherShip is chosen again and the chooser is left with Esc, that index 1 is shown once more.
TEST(MotherShips, HyperSpaceKeepsTheGroupAndEscInTheChooserBringsItBack) {
  MakeMission(3);
  GROUP g = NewGroup();
  g.transport[TRANSPORT_ARRIVAL] = {1, 1};
  ScriptedTerminal t;
  t.Keys({kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(26, 6, 14), "Transport Type"); });
  t.Keys({kHome, kEnter});  // HyperSpace, from the stored MotherShip
  // g is captured by reference so that the check reads the record while the editor is still
  // running.
  t.Check([&g] {
    EXPECT_EQ(ScreenText(27, 7, 34), kHyperspace);
    EXPECT_EQ(g.transport[TRANSPORT_ARRIVAL].group, 1);
    EXPECT_EQ(g.transport[TRANSPORT_ARRIVAL].method, 0);
  });
  t.Keys({kEnter, kDown, kEnter});  // MotherShip again
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  t.Key(kEsc);
  t.Check([] {
    EXPECT_EQ(ScreenText(27, 7, 16), "FG (01) T/F Grp2");
    EXPECT_EQ(AttrAt(27, 7), ATTR(LIGHTRED, BLACK));
    EXPECT_EQ(ScreenText(26, 5, 27), "Flight Group Transportation");
    // Row 21 lies below the box, which ends at row 14, so redrawing the box alone would leave the
    // chooser's lower part on screen.
    EXPECT_EQ(ScreenText(17, 21, 42), std::string(42, ' '));  // the chooser is gone
    ExpectHighlight(0);
  });
  t.Key(kEsc);
  TerminalScope scope(t);
  MotherShips(&g);
  EXPECT_EQ(g.transport[TRANSPORT_ARRIVAL].method, 1);
  EXPECT_EQ(g.transport[TRANSPORT_ARRIVAL].group, 1);
}

TEST(MotherShips, EscInTheMethodListKeepsTheEntry) {
  MakeMission(2);
  GROUP g = NewGroup();
  // Method 4 is neither HyperSpace nor the 1 that the list stores for MotherShip. It is still
  // shown as a mother ship, and leaving with Esc must not turn it into 1.
  g.transport[TRANSPORT_ALT2] = {1, 4};
  const GROUP before = g;
  RunMotherShips(&g, {kEnd, kEnter, kDown, kEsc, kEsc}, [] {
    EXPECT_EQ(ScreenText(27, 13, 16), "FG (01) T/F Grp2");
    ExpectHighlight(3);
  });
  EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
}

}  // namespace
