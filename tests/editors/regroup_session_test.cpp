// Whole sessions that delete, move, copy and paste flight groups and radio messages, ending in
// the bytes of the saved files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mission/references.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "state/state.h"
#include "support/files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kGroupsAt = 456;
constexpr size_t kRecord = 292;

// Every session has a folder of its own, where its missions and its clipboard live.
class RegroupSession : public ::testing::Test {
 protected:
  TempDir dir_;
  const std::string state_ = dir_.path() + "/state";
  const ScopedEnv xdg_{"XDG_STATE_HOME", state_.c_str()};
  void TearDown() override { ResetProgramState(); }
};

// A mission file of new groups ("Grp1", ...), new messages and trailing zero bytes, after edit
// has changed the records in memory. Returns its bytes.
Bytes WriteMission(const std::string& file, int groups, int messages, int trailing,
                   const std::function<void()>& edit = [] {}) {
  MakeMission(groups);
  MissionFree(msg);
  msg = static_cast<MESSAGE*>(MissionAlloc(messages * sizeof(MESSAGE)));
  for (int i = 0; i < messages; ++i) ClearMessage(&msg[i]);
  MissionFree(buffer);
  buffer = static_cast<uint8_t*>(MissionAlloc(trailing));
  std::memset(buffer, 0, trailing);
  tie.buffer_size = static_cast<uint16_t>(trailing);
  SetMissionCounts(groups, messages);
  edit();
  const Bytes bytes = MissionImage();
  WriteBytes(file, bytes);
  ResetProgramState();
  return bytes;
}

void OnGroup(TRIGGER& t, int condition, int group) {
  t = {static_cast<int8_t>(condition), kTargetFlightGroup, static_cast<int8_t>(group), 0};
}

// Keys from the banner to the Mission menu with `file` open.
void OpenAndGoToMissionMenu(ScriptedTerminal& t, const std::string& file) {
  t.Keys({' ', kEnter});
  PickKeys(t, file);
  t.Check([] { EXPECT_EQ(cfg.file_open, 1); });
  t.Key(kRight);
}

size_t GroupAt(int i) { return kGroupsAt + i * kRecord; }

// The bytes of mission `to` after group `i` of mission `from` is pasted as its last group.
Bytes WithGroupPasted(const Bytes& to, const Bytes& from, int i) {
  Bytes pasted = to;
  const int groups = pasted[2];
  pasted.insert(pasted.begin() + GroupAt(groups), from.begin() + GroupAt(i),
                from.begin() + GroupAt(i + 1));
  pasted[2] = static_cast<uint8_t>(groups + 1);
  return pasted;
}
size_t MessagesAt(const Bytes& b) { return kGroupsAt + b[2] * kRecord; }

// The mission the issue tells of: FG 4 waits for FG 5's destruction, message 1 is sent when
// FG 4 arrives, the primary goal names FG 3. Deleting FG 2 keeps all three on their groups;
// deleting FG 3, which the goal names, asks first and leaves the goal naming no group.
TEST_F(RegroupSession, DeleteKeepsTheMissionWiredAsItWas) {
  const Bytes original = WriteMission("A.TIE", 5, 1, 3, [] {
    OnGroup(gp[3].start1, 2, 4);                  // Destroyed: FG 5
    msg[0].send1 = {1, kTargetFlightGroup, 3};    // Created: FG 4
    OnGroup(gbl.primary.part1, 2, 2);             // Destroyed: FG 3
  });
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "A.TIE");
  t.Keys({kDown, kDown, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(35, 5, 21), " DELETE FLIGHT GROUP "); });
  t.Keys({kDown, kEnter});  // FG 2: named by nothing, it goes without a question
  t.Check([] {
    EXPECT_EQ(tie.groups, 4);
    EXPECT_EQ(gp[2].start1.target, 3);  // the old FG 4 still waits for the old FG 5
    EXPECT_EQ(msg[0].send1.target, 2);
    EXPECT_EQ(gbl.primary.part1.target, 1);
  });
  t.Keys({kDown, kEnter});  // FG 2 now, the old FG 3
  t.Check([] {
    EXPECT_TRUE(ScreenHas("FG 2 Grp3 is named by primary goal 1. Delete it (Y/N)?"));
    EXPECT_TRUE(ScreenHas("DELETE FLIGHT GROUP"));
  });
  t.Key('n');
  t.Check([] {
    EXPECT_EQ(tie.groups, 4);
    EXPECT_EQ(ScreenText(35, 5, 21), " DELETE FLIGHT GROUP ");
    EXPECT_FALSE(ScreenHas("Delete it (Y/N)?"));  // the question's box is gone
  });
  t.Keys({kDown, kEnter, 'y'});
  t.Check([] { EXPECT_EQ(tie.groups, 3); });
  t.Keys({kEsc});
  const Bytes saved = SaveAndEnd(t, kLeft, "A.TIE");

  Bytes expected = original;
  expected.erase(expected.begin() + GroupAt(1), expected.begin() + GroupAt(3));
  expected[2] = 3;
  expected[GroupAt(1) + offsetof(GROUP, start1) + 2] = 2;  // FG 5 is the third group now
  expected[MessagesAt(expected) + offsetof(MESSAGE, send1) + 2] = 1;
  const size_t goals = MessagesAt(expected) + 90;
  expected[goals + offsetof(GOALSET, part1) + 2] = kNoGroupRef;
  ExpectSameBytes(saved, expected);
}

TEST_F(RegroupSession, DeletingThePlayersGroupTakesThePlayerWithIt) {
  const Bytes original = WriteMission("A.TIE", 3, 1, 0, [] { gp[1].player = 2; });
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "A.TIE");
  t.Keys({kDown, kDown, kDown, kEnter, kDown, kEnter, kEsc});
  const Bytes saved = SaveAndEnd(t, kLeft, "A.TIE");
  Bytes expected = original;
  expected.erase(expected.begin() + GroupAt(1), expected.begin() + GroupAt(2));
  expected[2] = 2;
  ExpectSameBytes(saved, expected);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(saved[GroupAt(i) + offsetof(GROUP, player)], 0);
}

TEST_F(RegroupSession, MovesTakeTheirReferencesAlong) {
  const Bytes original = WriteMission("A.TIE", 3, 1, 0, [] {
    OnGroup(gp[2].start1, 2, 0);                // FG 3 waits for FG 1
    msg[0].send2 = {2, kTargetFlightGroup, 1};  // and message 1 for FG 2
  });
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "A.TIE");
  t.Keys({kDown, kEnter});  // Edit Flight Groups
  t.Check([] { EXPECT_TRUE(ScreenHas(" F5 Copy  F6 Paste  Shift\x18\x19 -+ Move ")); });
  t.Key(kShiftDown);  // FG 1 to the second place, the highlight with it
  t.Check([] {
    EXPECT_EQ(ScreenText(30, 7, 4), "Grp1");
    EXPECT_EQ(AttrAt(30, 7), ATTR(LIGHTRED, BLUE));
    EXPECT_EQ(cfg.unsaved(), 1);
  });
  t.Keys({'+', '+'});                 // to the last place; the second + does nothing there
  t.Keys({kHome, kShiftUp, '-', kEsc});  // nor do moves up at the top
  const Bytes saved = SaveAndEnd(t, kLeft, "A.TIE");

  // Grp2, Grp3, Grp1.
  Bytes expected = original;
  auto record = [&original](int i) {
    return Bytes(original.begin() + GroupAt(i), original.begin() + GroupAt(i + 1));
  };
  const Bytes order[] = {record(1), record(2), record(0)};
  for (int i = 0; i < 3; ++i) std::copy(order[i].begin(), order[i].end(), expected.begin() + GroupAt(i));
  expected[GroupAt(1) + offsetof(GROUP, start1) + 2] = 2;  // Grp3 still waits for Grp1
  expected[MessagesAt(expected) + offsetof(MESSAGE, send2) + 2] = 0;  // and message 1 for Grp2
  ExpectSameBytes(saved, expected);
}

TEST_F(RegroupSession, PasteAtTheSizeBoundSaysWhyAndChangesNothing) {
  // 218 groups and 230 trailing bytes: one group more would make a file of 65,536 bytes.
  const Bytes original = WriteMission("A.TIE", 218, 0, 230);
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "A.TIE");
  t.Keys({kDown, kEnter, kF5});
  Screen before;
  t.Check([&before] { std::memcpy(before.data(), V, before.size()); });
  t.Key(kF6);
  t.Check([] {
    EXPECT_TRUE(ScreenHas("NO ROOM FOR ANOTHER FLIGHT GROUP"));
    EXPECT_EQ(tie.groups, 218);
  });
  t.Key(' ');
  t.Check([&before] {
    // The box is gone and the chooser is as it was; the copy's line went with the F6.
    EXPECT_EQ(std::memcmp(V, before.data(), (kScreenRows - 1) * kScreenCols * 2), 0);
    EXPECT_FALSE(ScreenHas("NO ROOM"));
  });
  t.Keys({kEsc, kEsc});  // the chooser, the Mission menu: nothing to save, no question
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_EQ(ReadBytes("A.TIE"), original);
  EXPECT_EQ(cfg.unsaved(), 0);
}

TEST_F(RegroupSession, AGroupCopiedInOneMissionPastesIntoAnother) {
  const Bytes first = WriteMission("A.TIE", 4, 1, 0, [] {
    std::strcpy(gp[1].name, "ALPHA");
    OnGroup(gp[1].start1, 2, 3);  // FG 4, which B does not have
  });
  const Bytes second = WriteMission("B.TIE", 2, 1, 4);
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "A.TIE");
  t.Keys({kDown, kEnter, kDown, kF5});
  t.Check([] {
    EXPECT_EQ(NoteRow(), "Copied FG 2 ALPHA: F6 pastes it into any mission");
    EXPECT_EQ(cfg.unsaved(), 0);
  });
  t.Keys({kEsc, kLeft, kEnter});  // File menu, Open Mission
  PickKeys(t, "B.TIE");
  t.Check([] { EXPECT_STREQ(tie.file_name, "B.TIE"); });
  t.Keys({kRight, kEnter, kF6});  // the Mission menu remembers Edit Flight Groups
  t.Check([] {
    EXPECT_EQ(NoteRow(),
              "Pasted FG 2 ALPHA as FG 3 from A.TIE; 1 reference names a group by number");
    EXPECT_EQ(tie.groups, 3);
    EXPECT_EQ(AttrAt(30, 8), ATTR(LIGHTRED, BLUE));  // the highlight on the new group
    EXPECT_EQ(ScreenText(30, 8, 5), "ALPHA");
  });
  t.Key(kDown);  // the line goes with the next key, which does what it always does
  t.Check([] {
    EXPECT_FALSE(ScreenHas("Pasted"));
    EXPECT_EQ(AttrAt(30, 8), ATTR(LIGHTRED, BLUE));  // Down at the last group: nothing
  });
  t.Key(kEnter);  // the pasted group's screen: its start names a group B does not have
  t.Check([] { EXPECT_TRUE(ScreenHas("(3) FG <4> Destroyed")); });
  t.Keys({kEsc, kEsc});
  const Bytes saved = SaveAndEnd(t, kLeft, "B.TIE");
  ExpectSameBytes(saved, WithGroupPasted(second, first, 1));
}

// Two editors: the group copied in one process pastes in another.
TEST_F(RegroupSession, AGroupCopiedInOneEditorPastesInAnother) {
  const Bytes first = WriteMission("A.TIE", 2, 1, 0, [] { std::strcpy(gp[1].name, "BETA"); });
  const Bytes second = WriteMission("B.TIE", 1, 1, 0);
  const int copier = InChild([] { return 0; }, [] {
    ScriptedTerminal t;
    OpenAndGoToMissionMenu(t, "A.TIE");
    t.Keys({kDown, kEnter, kDown, kF5, kEsc, kEsc});  // copy FG 2; Esc ends the program
    return RunSession(t) == 1 && t.keys_left() == 0 ? 0 : 1;
  });
  ASSERT_EQ(copier, 0);
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "B.TIE");
  t.Keys({kDown, kEnter, kF6});
  t.Check([] {
    EXPECT_EQ(NoteRow(),
              "Pasted FG 2 BETA as FG 2 from A.TIE; 0 references name groups by number");
  });
  t.Keys({kEsc});
  const Bytes saved = SaveAndEnd(t, kLeft, "B.TIE");
  ExpectSameBytes(saved, WithGroupPasted(second, first, 1));
}

TEST_F(RegroupSession, MessagesMoveCopyAndPaste) {
  const Bytes original = WriteMission("A.TIE", 2, 2, 0, [] {
    std::strcpy(msg[0].text, "First");
    std::strcpy(msg[1].text, "Second");
  });
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "A.TIE");
  t.Keys({kRight, kDown, kEnter});  // Messages, Edit Radio Msgs
  t.Key(kShiftDown);
  t.Check([] {
    EXPECT_EQ(ScreenText(3, 1, 8), "02 of 02");
    EXPECT_EQ(ScreenText(12, 10, 5), "First");  // in the second box, selected
  });
  t.Keys({kF5, kF6});
  t.Check([] {
    EXPECT_EQ(NoteRow(), "Pasted message 2 as message 3");
    EXPECT_EQ(ScreenText(3, 1, 8), "03 of 03");
  });
  t.Keys({kHome, '+', kEsc, kLeft});
  const Bytes saved = SaveAndEnd(t, kLeft, "A.TIE");
  Bytes expected = original;
  const size_t at = MessagesAt(original);
  const Bytes m1(original.begin() + at, original.begin() + at + 90);
  const Bytes m2(original.begin() + at + 90, original.begin() + at + 180);
  // Second, First, First, after + moved Second down once: First, Second, First.
  std::copy(m1.begin(), m1.end(), expected.begin() + at);
  std::copy(m2.begin(), m2.end(), expected.begin() + at + 90);
  expected.insert(expected.begin() + at + 180, m1.begin(), m1.end());
  expected[4] = 3;
  ExpectSameBytes(saved, expected);
}

// Each action is one step of the history: undone where it was made (or, from the Delete
// chooser, in the menu it returns to), it gives back the bytes before it; redone, those after.
TEST_F(RegroupSession, EachActionIsUndoneAndRedone) {
  struct Case {
    const char* label;
    std::vector<int> change;  // from the Mission menu on its first entry
    std::vector<int> leave;   // from where the change was undone, to a pull-down
  } cases[] = {
      {"FG 1 moved down", {kDown, kEnter, kShiftDown}, {kEsc}},
      {"FG 3 moved up", {kDown, kEnter, kEnd, '-'}, {kEsc}},
      {"FG 4 pasted", {kDown, kEnter, kDown, kF5, kF6}, {kEsc}},
      {"FG 1 deleted", {kDown, kDown, kDown, kEnter, kEnter, kEsc}, {}},  // named by nothing
      {"FG 3 deleted", {kDown, kDown, kDown, kEnter, kDown, kDown, kEnter, 'y', kEsc}, {}},
      {"FG 2 deleted", {kDown, kDown, kDown, kEnter, kDown, kEnter, 'y', kEsc}, {}},
      {"message 1 moved down", {kRight, kDown, kEnter, kShiftDown}, {kEsc}},
      {"message 3 pasted", {kRight, kDown, kEnter, kF5, kF6}, {kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Bytes original = WriteMission("A.TIE", 3, 2, 0, [] {
      OnGroup(gp[0].start1, 2, 2);                // FG 1 waits for FG 3
      msg[1].send1 = {1, kTargetFlightGroup, 1};  // message 2 for FG 2
      OnGroup(gbl.bonus.part2, 2, 2);             // the bonus goal names FG 3
      std::strcpy(msg[0].text, "One");
    });
    ScriptedTerminal t;
    OpenAndGoToMissionMenu(t, "A.TIE");
    for (int k : c.change) t.Key(k);
    ScriptUndoAndRedo(t, c.label, original);
    t.Key(kCtrlU);
    for (int k : c.leave) t.Key(k);
    t.Key(kEsc);  // nothing unsaved: the program ends without a question
    EXPECT_EQ(RunSession(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("A.TIE"), original);
  }
}

// A paste undone in the chooser takes the pasted group's line off the list too.
TEST_F(RegroupSession, APasteUndoneInTheChooserLeavesNoLineBehind) {
  WriteMission("A.TIE", 3, 1, 0);
  ScriptedTerminal t;
  OpenAndGoToMissionMenu(t, "A.TIE");
  t.Keys({kDown, kEnter, kF5, kF6});  // Edit Flight Groups: FG 1 copied and pasted as FG 4
  t.Check([] { EXPECT_EQ(ScreenText(18, 9, 3), " 04"); });
  t.Key(kCtrlU);
  t.Check([] {
    EXPECT_EQ(tie.groups, 3);
    EXPECT_EQ(ScreenText(18, 9, 38), std::string(38, ' '));
  });
  t.Keys({kEsc, kEsc});
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

}  // namespace
