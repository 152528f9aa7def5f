// The Mission menu: its entries, adding and deleting groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/flights_fixture.h"
#include "shell/menus.h"
#include "support/session.h"
#include "scrn/console.h"

using namespace qavtest;

namespace {

// Queues keys and checks in a ScriptedTerminal, then runs the whole Mission menu on them and
// compares the mission's globals afterwards. MakeMission or MakeShape puts a mission in gp, tie,
// hdr and msg, and the checks run between the keys while the menu is still open. The script has to
// be complete before RunMenu, since FlightsMenu returns only when one of the queued keys leaves
// it. The values below are the entries' positions from the top: they give the number of Downs to
// press, the screen row (3 plus the value) and the value expected in cfg.mission_choice.
enum { GLOBAL_GOALS, EDIT_GROUPS, ADD_GROUP, DELETE_GROUP, BRIEFING, PLAYERS_FLIGHT, PRINT_MENU };

// Keys that choose an entry of the menu as it opens on entry 0.
void Choose(ScriptedTerminal& t, int entry) {
  // ADD_GROUP is 2, so it sends two Downs and then Enter. After a screen closes the menu reopens
  // on the entry used, so a second Choose in one script would count from the wrong place.
  for (int i = 0; i < entry; ++i) t.Key(kDown);
  t.Key(kEnter);
}

// The scope has to live until FlightsMenu returns, as the menu reads its keys from t and the
// checks look at the screen during the run. The result is the key that left the menu.
int RunMenu(ScriptedTerminal& t) {
  TerminalScope scope(t);
  return FlightsMenu();
}

TEST(FlightsMenu, EntriesUnderTheTitleAndTheKeysThatLeave) {
  const char* const entries[] = {"Global Goals & IFF's", "Edit Flight Groups",
                                 "Add a Flight Group",   "Delete a Flight Group",
                                 "Briefing Personnel",   "Choose Players Flight",
                                 "Print Selection Menu"};
  // Esc, Left and Right each leave the menu at once, so each needs a mission, a script and a run
  // of its own.
  for (int leave : {kEsc, kLeft, kRight}) {
    MakeMission(1);
    ScriptedTerminal t;
    t.Check([&entries] {
      // Rows 2 and 10 are the borders, which leaves rows 3 to 9 for the seven entries.
      EXPECT_TRUE(FrameAt({23, 2, 47, 10}, SINGLE_LINE));
      EXPECT_EQ(AttrAt(23, 2), ATTR(LIGHTCYAN, BLACK));
      // Each entry is shown with a blank on both sides: "Edit Flight Groups" has 18 characters and
      // is read as 20 cells from column 24.
      for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ScreenText(24, 3 + i, static_cast<int>(std::strlen(entries[i])) + 2),
                  std::string(" ") + entries[i] + " ");
      EXPECT_EQ(AttrAt(25, 3), ATTR(YELLOW, BLUE));
      EXPECT_EQ(AttrAt(25, 4), ATTR(CYAN, BLACK));
      EXPECT_EQ(ScreenText(23, 1, 9), " Mission ");  // the bar, redrawn with Mission lit
      EXPECT_EQ(AttrAt(23, 1), ATTR(LIGHTCYAN, BLUE));
      EXPECT_EQ(ScreenText(16, 18, 2), "1 ");  // the summary panel behind the menu
    });
    t.Key(leave);
    // Must be set before the run, because the queued check expects the bar to light Mission.
    cfg.menu = MENU_MISSION;
    // The script's key codes and the codes the menu returns are separate sets of constants, so the
    // key sent is mapped to the one expected back.
    EXPECT_EQ(RunMenu(t), leave == kEsc ? keys::kEsc : leave == kLeft ? keys::kLeft : keys::kRight);
  }
}

TEST(FlightsMenu, MissionWideEntriesOpenTheirScreensAndComeBack) {
  struct Case {
    int entry;
    int x, y;
    const char* text;  // shown by the entry's screen
  } cases[] = {{GLOBAL_GOALS, 32, 1, "MISSION OPTIONS"},
               {BRIEFING, 29, 8, "BRIEFING ROOM MEMBERS"},
               {PLAYERS_FLIGHT, 32, 8, "PERSONAL FLIGHT GROUP"}};
  // The first Esc closes the entry's screen and the second leaves the menu. Looking in without
  // choosing must leave the groups, the header and the unsaved mark as they were.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MakeMission(2);
    const std::string before = GroupBytes();
    const HEADER header_before = hdr;
    ScriptedTerminal t;
    Choose(t, c.entry);
    t.Check([&c] {
      EXPECT_EQ(ScreenText(c.x, c.y, static_cast<int>(std::strlen(c.text))), c.text);
    });
    t.Key(kEsc);
    t.Check([&c] {
      // The choice is kept in cfg while the entry's screen is open: BRIEFING is 4, so the menu
      // comes back with row 7 lit.
      EXPECT_EQ(cfg.mission_choice, c.entry);
      EXPECT_EQ(AttrAt(25, 3 + c.entry), ATTR(YELLOW, BLUE));  // the menu reopens on it
    });
    t.Key(kEsc);
    EXPECT_EQ(RunMenu(t), keys::kEsc);
    EXPECT_EQ(GroupBytes(), before);
    EXPECT_EQ(std::memcmp(&hdr, &header_before, sizeof hdr), 0);
    EXPECT_EQ(cfg.unsaved(), 0);
  }
}

// With a mission open it prints (print_session_test.cpp).
TEST(FlightsMenu, WithoutAMissionPrintSelectionShowsTheNoticeForOneKey) {
  // No MakeMission follows, so the menu runs without a mission, which is the state that brings up
  // the notice.
  ResetProgramState();
  ScriptedTerminal t;
  Choose(t, PRINT_MENU);
  t.Check([] {
    EXPECT_EQ(ScreenText(22, 10, 35), "FEATURE NOT ENABLED IN THIS VERSION");
    EXPECT_EQ(AttrAt(22, 10), ATTR(YELLOW, BLUE));
    EXPECT_TRUE(FrameAt({19, 8, 60, 12}, SINGLE_LINE));
  });
  t.Key(kDown);
  // Row 9 lies inside the notice's frame, rows 8 to 12, so the entry's text there shows that one
  // key took the notice away.
  t.Check([] { EXPECT_EQ(ScreenText(24, 9, 22), " Print Selection Menu "); });
  t.Key(kEsc);
  EXPECT_EQ(RunMenu(t), keys::kEsc);
  EXPECT_EQ(cfg.unsaved(), 0);
}

TEST(FlightsMenu, EditFlightGroupsOpensTheChooserInBrowseMode) {
  MakeMission(2);
  ScriptedTerminal t;
  Choose(t, EDIT_GROUPS);
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  // Down goes to the second group and Enter opens its screen, where the name ends in column 79 and
  // so starts in column 76.
  t.Keys({kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(76, 1, 4), "Grp2"); });
  // In browse mode the group's screen returns to the chooser, so one Esc is needed for each of the
  // two before the menu shows again.
  t.Keys({kEsc, kEsc});
  t.Check([] { EXPECT_EQ(ScreenText(24, 4, 20), " Edit Flight Groups "); });
  t.Key(kEsc);
  EXPECT_EQ(RunMenu(t), keys::kEsc);
}

TEST(FlightsMenu, AddWithEscAtOnceAppendsTheDefaultGroup) {
  MakeMission(2);
  const std::string before = GroupBytes();
  ScriptedTerminal t;
  Choose(t, ADD_GROUP);
  t.Check([] {
    EXPECT_EQ(ScreenText(70, 1, 10), "NEW Flight");
    EXPECT_EQ(tie.groups, 2);  // not in the array while it is set up
  });
  // Esc on the new group's screen does not cancel: it ends the set-up, and the group is then
  // appended.
  t.Key(kEsc);
  t.Check([] { EXPECT_EQ(ScreenText(16, 18, 2), "3 "); });  // the panel counts it
  t.Key(kEsc);
  EXPECT_EQ(RunMenu(t), keys::kEsc);

  EXPECT_EQ(tie.groups, 3);
  EXPECT_EQ(hdr.num_groups, 3);
  // GroupBytes would now cover three records, so the first two are compared by their own length.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(gp), 2 * sizeof(GROUP)), before);
  const GROUP expected = NewGroup();
  EXPECT_EQ(std::memcmp(&gp[2], &expected, sizeof(GROUP)), 0);
}

TEST(FlightsMenu, NewGroupsTriggerChooserListsOnlyTheGroupsThatExist) {
  MakeMission(2);
  ScriptedTerminal t;
  Choose(t, ADD_GROUP);
  t.Key(kTab);
  // Tab enters the second window on its first field, and "Start1:" is nine fields further down.
  for (int i = 0; i < 9; ++i) t.Key(kDown);                  // "Start1:"
  t.Keys({kEnter, kHome, kDown, kDown, kEnter, kHome, kDown, kEnter});  // Destroyed, Flight Group
  t.Check([] {
    // The chooser's rows start at 6, so group 2 is on row 7 and row 8 is blank: the group being
    // set up cannot be its own trigger target.
    EXPECT_EQ(ScreenText(19, 7, 2), "02");
    EXPECT_EQ(ScreenText(18, 8, 38), std::string(38, ' '));
  });
  t.Keys({kDown, kDown, kEnter});  // Down stops on the second group
  // The trigger stores the index 1, shown in brackets, while the group's number counts from 1 and
  // reads 2.
  t.Check([] { EXPECT_EQ(ScreenText(35, 14, 18), "(1) FG 2 Destroyed"); });
  t.Keys({kEsc, kEsc});
  EXPECT_EQ(RunMenu(t), keys::kEsc);
  EXPECT_EQ(tie.groups, 3);
  EXPECT_EQ(gp[2].start1.condition, 2);
  EXPECT_EQ(gp[2].start1.target_type, kTargetFlightGroup);
  EXPECT_EQ(gp[2].start1.target, 1);
}

// A mission in memory of this shape: default groups, zeroed messages and trailing bytes.
void MakeShape(int groups, int messages, int trailing) {
  MakeMission(groups);
  // The old messages and trailing bytes have to be freed before their pointers are replaced, or
  // the blocks would be lost.
  MissionFree(msg);
  msg = static_cast<MESSAGE*>(MissionAlloc(messages * sizeof(MESSAGE)));
  std::memset(msg, 0, messages * sizeof(MESSAGE));
  MissionFree(buffer);
  buffer = static_cast<uint8_t*>(MissionAlloc(trailing));
  std::memset(buffer, 0, trailing);
  tie.buffer_size = static_cast<uint16_t>(trailing);
  SetMissionCounts(groups, messages);
}

// A file here has 1,358 bytes besides its groups, messages and trailing bytes, 292 for each group
// and 90 for each message. With 218 groups and 230 trailing bytes, a 219th group gives 1,358 +
// 63,948 + 230 = 65,536, one past the largest size allowed. The messages count as well: 101 groups
// and 388 messages come to 65,770.
TEST(FlightsMenu, AddWithoutRoomShowsWhyAndChangesNothing) {
  struct Case {
    int groups, messages, trailing;
    bool fail_allocation;
    const char* notice;
  } cases[] = {
      {2, 0, 0, true, "NOT ENOUGH MEMORY FOR A NEW GROUP"},
      // The bound of a mission file: below 65,536 bytes with the new group.
      {219, 0, 0, false, "NO ROOM FOR ANOTHER FLIGHT GROUP"},
      {218, 0, 230, false, "NO ROOM FOR ANOTHER FLIGHT GROUP"},  // one byte too many
      {100, 388, 0, false, "NO ROOM FOR ANOTHER FLIGHT GROUP"},
  };
  for (const Case& c : cases) {
    MakeShape(c.groups, c.messages, c.trailing);
    const std::vector<uint8_t> before = MissionImage();
    const GROUP* array = gp;
    // Armed once the mission is built, so that the failure falls on the menu's allocation and not
    // on those of the set-up.
    if (c.fail_allocation) FailNthAllocation(1);
    ScriptedTerminal t;
    Choose(t, ADD_GROUP);
    t.Check([&c] {
      const int len = static_cast<int>(std::strlen(c.notice));
      // The notice is centred on column 40: 33 characters start at 40 - 16 = 24.
      EXPECT_EQ(ScreenText(40 - len / 2, 10, len), c.notice);
      EXPECT_EQ(AttrAt(40, 10), ATTR(YELLOW, BLUE));
    });
    t.Key(kEnter);
    t.Check([] { EXPECT_EQ(ScreenText(24, 5, 20), " Add a Flight Group "); });
    t.Key(kEsc);
    EXPECT_EQ(RunMenu(t), keys::kEsc);
    EXPECT_EQ(t.keys_left(), 0u);
    // A refused add must leave the old array in place, not a copy with equal bytes.
    EXPECT_EQ(gp, array);
    EXPECT_EQ(tie.groups, c.groups);
    EXPECT_EQ(hdr.num_groups, c.groups);
    EXPECT_EQ(MissionImage(), before);
    EXPECT_EQ(cfg.unsaved(), 0);
  }
}

// Up to the bound a group is added, and the mission is still one the loader takes.
TEST(FlightsMenu, AddUpToTheBoundKeepsAMissionFile) {
  // One trailing byte fewer than the refused case: 1,358 + 219 * 292 + 229 = 65,535.
  MakeShape(218, 0, 229);
  ScriptedTerminal t;
  Choose(t, ADD_GROUP);
  t.Keys({kEsc, kEsc});
  EXPECT_EQ(RunMenu(t), keys::kEsc);
  EXPECT_EQ(tie.groups, 219);
  const std::vector<uint8_t> image = MissionImage();
  EXPECT_EQ(image.size(), 65535u);
  EXPECT_EQ(CheckMission(image.data(), image.size()), MissionCheck::ok);
  EXPECT_FALSE(MissionHasRoomFor(0, 1));
}

TEST(FlightsMenu, DeleteMovesTheRecordsAndKeepsStoredIndicesOnTheirGroups) {
  MakeMission(5);
  gp[3].start1 = {2, kTargetFlightGroup, 4, 0};  // group 4 starts when group 5 is destroyed
  GROUP old[5];
  std::memcpy(old, gp, sizeof old);
  ScriptedTerminal t;
  Choose(t, DELETE_GROUP);
  t.Keys({kDown, kEnter});  // group 2
  t.Check([] {
    EXPECT_EQ(ScreenText(35, 5, 21), " DELETE FLIGHT GROUP ");  // the chooser again
    EXPECT_EQ(ScreenText(30, 7, 4), "Grp3");
    // Row 10 held the fifth group. It must be cleared when the list shrinks to four.
    EXPECT_EQ(ScreenText(18, 10, 38), std::string(38, ' '));
    EXPECT_EQ(AttrAt(24, 6), ATTR(LIGHTRED, BLUE));  // back on the first group
  });
  t.Key(kEsc);
  t.Key(kEsc);
  EXPECT_EQ(RunMenu(t), keys::kEsc);
  EXPECT_EQ(tie.groups, 4);
  EXPECT_EQ(hdr.num_groups, 4);
  EXPECT_EQ(std::memcmp(&gp[0], &old[0], sizeof(GROUP)), 0);
  // The expected record is altered before the comparison, since old[3] becomes gp[2] and its
  // stored target 4 has to follow that group down to 3.
  old[3].start1.target = 3;  // group 5 is now the fourth: the trigger still names it
  // The records behind the deleted one move down by one place: gp[1] is the old third group and
  // gp[3] the old fifth.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(std::memcmp(&gp[i], &old[i + 1], sizeof(GROUP)), 0) << i;
}

TEST(FlightsMenu, DeleteRefusesTheLastGroup) {
  MakeMission(2);
  // Copied before the run, because deleting group 1 moves this record to gp[0].
  GROUP second = gp[1];
  ScriptedTerminal t;
  Choose(t, DELETE_GROUP);
  t.Key(kEnter);  // group 1 goes
  t.Check([] { EXPECT_EQ(tie.groups, 1); });
  // A mission keeps at least one group, so Enter on the only one left deletes nothing and the
  // chooser stays open.
  t.Key(kEnter);  // refused: the chooser comes again
  t.Check([] {
    EXPECT_EQ(tie.groups, 1);
    EXPECT_EQ(ScreenText(35, 5, 21), " DELETE FLIGHT GROUP ");
    EXPECT_EQ(ScreenText(30, 6, 4), "Grp2");
  });
  t.Keys({kEsc, kEsc});
  EXPECT_EQ(RunMenu(t), keys::kEsc);
  EXPECT_EQ(tie.groups, 1);
  EXPECT_EQ(hdr.num_groups, 1);
  EXPECT_EQ(std::memcmp(&gp[0], &second, sizeof(GROUP)), 0);
}

TEST(FlightsMenu, DeleteWithEscChangesNothing) {
  MakeMission(3);
  const std::string before = GroupBytes();
  ScriptedTerminal t;
  Choose(t, DELETE_GROUP);
  // The highlight is moved to group 2 first, so this shows that moving alone deletes nothing
  // without Enter.
  t.Keys({kDown, kEsc});
  t.Check([] { EXPECT_EQ(ScreenText(24, 6, 23), " Delete a Flight Group "); });
  t.Key(kEsc);
  EXPECT_EQ(RunMenu(t), keys::kEsc);
  EXPECT_EQ(tie.groups, 3);
  EXPECT_EQ(GroupBytes(), before);
  EXPECT_EQ(cfg.unsaved(), 0);
}

}  // namespace
