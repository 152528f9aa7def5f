// The briefing-personnel and player's-group dialogs of the Mission menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "scrn/console.h"
#include "scrn/twclass.h"
#include "state/history.h"
#include "state/state.h"

using namespace qavtest;

namespace {

// Runs the two dialogs on scripted keys and reads their results from the mission itself, as
// neither returns anything: hdr.brief_people for the briefing, the player bytes of the records in
// gp for the personal ship. The table-driven tests build a mission, store the case's values, call
// history::Start and only then queue the keys. Afterwards they compare the whole header or all the
// records, so a write to a neighbouring field shows as well. cfg.unsaved() tells whether the run
// counted as a change.
void RunBriefing(ScriptedTerminal& t) {
  TerminalScope scope(t);
  AlterBriefPeople();
}

void RunPlayer(ScriptedTerminal& t) {
  TerminalScope scope(t);
  AlterPersonalShip();
}

TEST(BriefPeople, ShowsTheStoredEntryAndStoresEachPick) {
  struct Case {
    int stored;
    const char* shown;
    std::vector<int> keys;  // ended by Esc
    int saved;
    int unsaved;  // whether the stored value changed: a list left with Esc marks nothing
  } cases[] = {
      {1, "Both", {kEsc}, 1, 0},
      {0, "None", {kLeft, kDown, 'x', kEsc}, 0, 0},  // other keys do nothing
      {3, "Secret Order Only", {kEnter, kUp, kEnter, kEsc}, 2, 1},  // the list opens on 3
      {2, "Flight Officer Only", {kEnter, kEsc, kEsc}, 2, 0},  // Esc in the list keeps it
      // A value that no entry names shows as its number; the list is not read past its end.
      {7, "<7>", {kEsc}, 7, 0},
      {-2, "<-2>", {kEnter, kEnter, kEsc}, 0, 1},
  };
  // With 3 stored, Enter opens the list on that entry, Up goes to 2 and the second Enter stores
  // it. With -2 stored no entry matches, the list opens on its first one, and Enter twice stores
  // 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    MakeMission(1);
    hdr.brief_people = static_cast<int16_t>(c.stored);
    // Started after the case's value is stored, so that this value belongs to the starting state
    // and not to an edit.
    history::Start();
    // A copy of the whole header with a single field replaced, so the comparison at the end covers
    // every other field too.
    HEADER expected = hdr;
    expected.brief_people = static_cast<int16_t>(c.saved);
    ScriptedTerminal t;
    t.Check([&c] {
      EXPECT_TRUE(FrameAt({25, 7, 57, 11}, SINGLE_LINE));
      EXPECT_EQ(AttrAt(25, 7), ATTR(LIGHTBLUE, BLACK));
      EXPECT_EQ(ScreenText(29, 8, 21), "BRIEFING ROOM MEMBERS");
      EXPECT_EQ(AttrAt(29, 8), ATTR(WHITE, BLACK));
      const std::string value = " " + std::string(c.shown);
      // The value field is 21 cells wide, columns 30 to 50, and starts with a blank: "Both" is
      // followed by 16 blanks. The 22nd cell read, column 51, lies outside the field and has the
      // box's own colours.
      EXPECT_EQ(ScreenText(30, 10, 22), value + std::string(21 - value.size(), ' ') + " ");
      EXPECT_EQ(AttrAt(30, 10), ATTR(WHITE, BLUE));
      EXPECT_EQ(AttrAt(50, 10), ATTR(WHITE, BLUE));
      EXPECT_EQ(AttrAt(51, 10), ATTR(LIGHTBLUE, BLACK));
    });
    for (int k : c.keys) t.Key(k);
    RunBriefing(t);
    // Keys left over would mean that the dialog ended before the case's last Esc.
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(std::memcmp(&hdr, &expected, sizeof hdr), 0);
    EXPECT_EQ(cfg.unsaved(), c.unsaved);
  }
}

TEST(BriefPeople, ThePickListOpensOverTheBoxAndTheDialogIsDrawnAgain) {
  MakeMission(1);
  hdr.brief_people = 1;
  ScriptedTerminal t;
  t.Key(kEnter);
  t.Check([] {
    EXPECT_EQ(ScreenText(29, 9, 7), "Peoples");
    EXPECT_TRUE(FrameAt({28, 9, 58, 16}, DOUBLE_LINE));  // 30 wide
    EXPECT_EQ(ScreenText(30, 11, 8), " 01 Both");
    EXPECT_EQ(cfg.unsaved(), 0);  // opening the list marks nothing
  });
  // The list opens on entry 1 and entry 3 is its last, so the third Down has nowhere to go. The
  // pick stays on 3 and does not wrap round to 0.
  t.Keys({kDown, kDown, kDown, kEnter});
  t.Check([] {
    EXPECT_EQ(ScreenText(30, 10, 21), " Secret Order Only   ");
    // This cell was the corner of the list's frame. The next one is the box's right border, which
    // the top edge of the list had covered.
    EXPECT_EQ(CharAt(28, 9), ' ');  // the box is drawn again over the list
    EXPECT_EQ(CharAt(57, 9), 0xB3);
  });
  t.Key(kEsc);
  RunBriefing(t);
  EXPECT_EQ(hdr.brief_people, 3);
}

// The dialog finds its group by the non-zero player byte, and on leaving writes the craft there
// and zero in the other groups. With players {2, 0, 1} the third group is taken, so the result is
// {0, 0, 1}.
TEST(PersonalShip, FindsTheChoiceAndWritesItOnEveryWayOut) {
  struct Case {
    const char* what;
    std::vector<int> players, numbers;  // of the groups, before
    std::vector<int> keys;              // ended by Esc
    const char* group_line;             // at (30, 10)
    const char* craft_line;             // at (32, 11), after the keys
    std::vector<int> after;
    // 1 exactly where the bytes in after differ from those in players: leaving the dialog writes
    // back equal values without marking the mission.
    int unsaved;
  } cases[] = {
      {"no group carries a player: the first shows, nothing is set", {0, 0}, {3, 2}, {},
       "01 Grp1        ", "00 OF 03", {0, 0}, 0},
      {"two carry a value: the later one wins and alone keeps it", {2, 0, 1}, {3, 2, 4}, {},
       "03 Grp3        ", "01 OF 04", {0, 0, 1}, 1},
      {"the last craft steps round to the first", {0, 3}, {3, 3}, {kDown, kEnter},
       "02 Grp2        ", "01 OF 03", {0, 1}, 1},
      {"a craft past a lowered count shows as stored", {4}, {2}, {},
       "01 Grp1        ", "04 OF 02", {4}, 0},
      {"Enter on a craft past a lowered count gives the first", {4}, {2}, {kUp, kEnter},
       "01 Grp1        ", "01 OF 02", {1}, 1},
      {"craft steps up to the count", {0, 1}, {3, 3}, {kDown, kEnter, kEnter},
       "02 Grp2        ", "03 OF 03", {0, 3}, 1},
      {"another group starts on its first craft", {0, 2}, {3, 3}, {kEnter, kHome, kEnter},
       "01 Grp1        ", "01 OF 03", {1, 0}, 1},
      {"Esc in the chooser keeps the group but resets the craft", {0, 2}, {3, 3},
       {kEnter, kEsc}, "02 Grp2        ", "01 OF 03", {0, 1}, 1},
  };
  // Enter on the craft line adds one, and from the count or beyond it goes back to 1: craft 3 of 3
  // gives 1, and so does a stored 4 in a group lowered to 2. Choosing through the group line also
  // sets the craft to 1, even when the chooser is left with Esc.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMission(static_cast<int>(c.players.size()));
    for (int i = 0; i < tie.groups; ++i) {
      gp[i].player = static_cast<uint8_t>(c.players[i]);
      gp[i].number = static_cast<uint8_t>(c.numbers[i]);
    }
    history::Start();
    std::string expected = GroupBytes();
    // Only the player byte of each record may differ. It lies at i * sizeof(GROUP) plus the
    // field's offset, and the rest of the string keeps the bytes from before the run.
    for (int i = 0; i < tie.groups; ++i)
      expected[i * sizeof(GROUP) + offsetof(GROUP, player)] = static_cast<char>(c.after[i]);
    ScriptedTerminal t;
    for (int k : c.keys) t.Key(k);
    // Queued after the case's keys and before the last Esc, so it sees the final values on the
    // screen before they are compared in the records.
    t.Check([&c] {
      EXPECT_EQ(ScreenText(30, 10, 15), c.group_line);
      EXPECT_EQ(ScreenText(32, 11, 8), c.craft_line);
      EXPECT_EQ(AttrAt(30, 10), ATTR(YELLOW, BLACK));
      EXPECT_EQ(AttrAt(32, 11), ATTR(YELLOW, BLACK));
    });
    t.Key(kEsc);
    RunPlayer(t);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(GroupBytes(), expected);
    EXPECT_EQ(cfg.unsaved(), c.unsaved);
  }
}

TEST(PersonalShip, TheBoxTheHighlightAndTheChooser) {
  MakeMission(3);
  gp[1].player = 2;
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_TRUE(FrameAt({24, 7, 61, 13}, SINGLE_LINE));
    EXPECT_EQ(AttrAt(24, 7), ATTR(LIGHTBLUE, BLACK));
    EXPECT_EQ(ScreenText(32, 8, 21), "PERSONAL FLIGHT GROUP");
    EXPECT_EQ(AttrAt(32, 8), ATTR(WHITE, BLACK));
    EXPECT_EQ(ScreenText(26, 10, 3), "FG:");
    EXPECT_EQ(AttrAt(26, 10), ATTR(WHITE, BLUE));
    EXPECT_EQ(ScreenText(26, 11, 5), "SHIP:");
    EXPECT_EQ(AttrAt(26, 11), ATTR(WHITE, BLACK));
  });
  t.Key(kDown);
  t.Check([] {
    EXPECT_EQ(AttrAt(26, 10), ATTR(WHITE, BLACK));
    EXPECT_EQ(AttrAt(26, 11), ATTR(WHITE, BLUE));
  });
  t.Keys({kF2, kUp});  // any extended key redraws; only Up and Down switch
  t.Check([] { EXPECT_EQ(AttrAt(26, 10), ATTR(WHITE, BLUE)); });
  // Declared outside the checks because one fills it and a later one reads it. Both hold it by
  // reference, so it must outlive the run.
  std::string screen_before;
  // 80 columns by 25 rows with two bytes a cell, a character and its attribute, make 4000 bytes.
  // The copy is taken before Enter opens the chooser.
  t.Check([&screen_before] { screen_before.assign(reinterpret_cast<const char*>(V), 4000); });
  t.Key(kEnter);
  t.Check([] {
    EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS ");
    EXPECT_EQ(cfg.unsaved(), 0);  // opening the chooser marks nothing
  });
  t.Keys({kDown, kDown, kEnter});
  t.Check([&screen_before] {
    // The screen under the chooser comes back; only the two values change.
    std::string now(reinterpret_cast<const char*>(V), 4000);
    EXPECT_EQ(ScreenText(30, 10, 15), "03 Grp3        ");
    EXPECT_EQ(ScreenText(32, 11, 8), "01 OF 01");
    for (int row : {10, 11})
      for (int col = 30; col <= 44; ++col) {
        // A row takes 160 bytes: row 10, column 30 is at 9 * 160 + 29 * 2 = 1498. Only the
        // character byte is taken over from the old screen, so a changed colour in these cells
        // would still fail the comparison.
        const size_t at = (row - 1) * 160 + (col - 1) * 2;
        now[at] = screen_before[at];
      }
    EXPECT_EQ(now, screen_before);
  });
  t.Key(kEsc);
  RunPlayer(t);
  // The player moved from group 2 to group 3, so the old group's byte must be cleared: one group
  // at most carries a player after the dialog.
  EXPECT_EQ(gp[0].player, 0);
  EXPECT_EQ(gp[1].player, 0);
  EXPECT_EQ(gp[2].player, 1);
}

TEST(PersonalShip, AMissionWithoutGroupsShowsNoneAndWritesNothing) {
  MakeMission(0);
  ScriptedTerminal t;
  // Enter is tried on both lines of the dialog. Without groups there is nothing to choose or step,
  // so no chooser opens to take the later keys and both values stay blank.
  t.Keys({kEnter, kDown, kEnter});
  t.Check([] {
    EXPECT_EQ(ScreenText(26, 10, 3), "FG:");
    EXPECT_EQ(ScreenText(30, 10, 20), std::string(20, ' '));
    EXPECT_EQ(ScreenText(32, 11, 20), std::string(20, ' '));
    EXPECT_EQ(cfg.unsaved(), 0);
  });
  t.Key(kEsc);
  RunPlayer(t);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(cfg.unsaved(), 0);
}

}  // namespace
