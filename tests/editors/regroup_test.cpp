// The whole-record edits of the chooser and the message list: the question before a delete,
// moves, and copy and paste through the clipboard, in one mission and between two.
#include "editors/regroup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mission/references.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/question.h"
#include "state/state.h"
#include "support/files.h"
#include "support/program_state.h"
#include "support/scripted_terminal.h"

using namespace qavtest;

namespace {

class Regroup : public ::testing::Test {
 protected:
  TempDir dir_;  // the missions' folder, and the state folder below it
  const std::string state_ = dir_.path() + "/state";
  const ScopedEnv xdg_{"XDG_STATE_HOME", state_.c_str()};
  void TearDown() override { ResetProgramState(); }
};

// Mission of `groups` groups and `messages` empty messages under this file name.
void Mission(int groups, int messages, const char* name) {
  MakeMission(groups);
  MissionFree(msg);
  msg = static_cast<MESSAGE*>(MissionAlloc(messages * sizeof(MESSAGE)));
  for (int i = 0; i < messages; ++i) ClearMessage(&msg[i]);
  SetMissionCounts(groups, messages);
  SetOpenFileName(name);
}

void OnGroup(TRIGGER& t, int group) { t = {2, kTargetFlightGroup, static_cast<int8_t>(group), 0}; }

TEST_F(Regroup, TheDeleteQuestionNamesEveryReferrerThatFits) {
  Mission(5, 2, "A.TIE");
  OnGroup(gp[4].start1, 2);
  msg[1].send2 = {1, kTargetFlightGroup, 2};
  OnGroup(gbl.primary.part1, 2);
  EXPECT_EQ(DeleteQuestion(2),
            "FG 3 Grp3 is named by FG 5 start 1, message 2, primary goal 1. Delete it (Y/N)?");

  Mission(120, 0, "A.TIE");
  for (int i = 1; i < 120; ++i) OnGroup(gp[i].depart, 0);
  const std::string text = DeleteQuestion(0);
  const std::vector<std::string> lines = WrapText(text, kQuestionWidth);
  EXPECT_EQ(static_cast<int>(lines.size()), kQuestionLines);  // a screenful, and no more
  EXPECT_EQ(text.rfind("FG 1 Grp1 is named by FG 2 depart, FG 3 depart, ", 0), 0u);
  EXPECT_NE(text.find(" more. Delete it (Y/N)?"), std::string::npos);
}

TEST_F(Regroup, OnlyAGroupNamedElsewhereAsks) {
  Mission(3, 0, "A.TIE");
  OnGroup(gp[1].start1, 1);  // FG 2 names itself: that goes with it
  {
    ScriptedTerminal t;  // no keys: a question would run out of them
    TerminalScope scope(t);
    EXPECT_TRUE(MayDeleteGroup(1));
  }
  OnGroup(gp[0].start2, 1);
  for (int answer : {'n', 'y'}) {
    console_reset();
    const std::string before(reinterpret_cast<const char*>(V), kScreenCols * kScreenRows * 2);
    ScriptedTerminal t;
    t.Check([] { EXPECT_TRUE(ScreenHas("FG 2 Grp2 is named by FG 1 start 2. Delete it (Y/N)?")); });
    t.Key(answer);
    TerminalScope scope(t);
    EXPECT_EQ(MayDeleteGroup(1), answer == 'y');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(V), before.size()), before);  // restored
  }
}

TEST_F(Regroup, MovesStopAtTheEnds) {
  Mission(3, 2, "A.TIE");
  int i = 0;
  MoveGroup(&i, -1);
  EXPECT_EQ(i, 0);
  i = 2;
  MoveGroup(&i, 1);
  EXPECT_EQ(i, 2);
  int m = 1;
  MoveMessage(&m, 1);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(cfg.unsaved(), 0);  // nothing moved

  MoveGroup(&i, -1);
  EXPECT_EQ(i, 1);
  EXPECT_STREQ(gp[1].name, "Grp3");
  std::strcpy(msg[1].text, "second");
  MoveMessage(&m, -1);
  EXPECT_EQ(m, 0);
  EXPECT_STREQ(msg[0].text, "second");
}

TEST_F(Regroup, PasteInTheSameMissionAppendsTheSameBytes) {
  Mission(3, 1, "A.TIE");
  OnGroup(gp[1].start1, 2);
  EXPECT_EQ(CopyGroup(1), "Copied FG 2 Grp2: F6 pastes it into any mission");
  int pasted = 0;
  EXPECT_EQ(PasteGroup(&pasted), "Pasted FG 2 Grp2 as FG 4");
  EXPECT_EQ(pasted, 3);
  EXPECT_EQ(tie.groups, 4);
  EXPECT_EQ(hdr.num_groups, 4);
  EXPECT_EQ(std::memcmp(&gp[3], &gp[1], sizeof(GROUP)), 0);

  // Once the mission has another number of groups, its numbering may have changed since.
  EXPECT_EQ(PasteGroup(&pasted),
            "Pasted FG 2 Grp2 as FG 5 from A.TIE; 1 reference names a group by number");
}

// A copy from a mission without a name says so, not "from ;".
TEST_F(Regroup, APasteFromAMissionWithoutANameSaysSo) {
  Mission(3, 1, "");
  CopyGroup(1);
  Mission(2, 1, "SECOND.TIE");
  int pasted = 0;
  EXPECT_EQ(PasteGroup(&pasted),
            "Pasted FG 2 Grp2 as FG 3 from a new mission; 0 references name groups by number");
}

TEST_F(Regroup, PasteIntoAnotherMissionSaysHowManyIndicesCame) {
  Mission(4, 2, "FIRST.TIE");
  OnGroup(gp[3].start1, 2);
  OnGroup(gp[3].depart, 3);
  std::strcpy(msg[1].text, "Hello");
  msg[1].send1 = {1, kTargetFlightGroup, 3};
  CopyGroup(3);
  EXPECT_EQ(CopyMessage(1), "Copied message 2: F6 pastes it into any mission");

  Mission(2, 1, "SECOND.TIE");  // Open or New Mission: the clipboard stays
  int pasted = 0;
  EXPECT_EQ(PasteGroup(&pasted),
            "Pasted FG 4 Grp4 as FG 3 from FIRST.TIE; 2 references name groups by number");
  EXPECT_EQ(gp[2].start1.target, 2);  // its bytes as they were: here it names itself
  EXPECT_EQ(gp[2].depart.target, 3);  // and past the last group: the dangling mark
  // Where it came from goes when the line would not fit the screen.
  EXPECT_EQ(PasteMessage(&pasted), "Pasted message 2 as message 2; 1 reference names a group by number");
  EXPECT_EQ(pasted, 1);
  EXPECT_EQ(tie.messages, 2);
  EXPECT_EQ(hdr.num_messages, 2);
  EXPECT_STREQ(msg[1].text, "Hello");
}

TEST_F(Regroup, APastedGroupNeverMakesASecondPlayer) {
  Mission(2, 0, "A.TIE");
  gp[1].player = 1;
  CopyGroup(1);
  int pasted = 0;
  PasteGroup(&pasted);
  EXPECT_EQ(gp[2].player, 0);  // the player still flies FG 2
  EXPECT_EQ(gp[1].player, 1);
  Mission(1, 0, "B.TIE");      // no player's group here: the copy brings it
  PasteGroup(&pasted);
  EXPECT_EQ(gp[1].player, 1);
}

TEST_F(Regroup, NothingToPasteOrNoRoomChangesNothing) {
  Mission(2, 1, "A.TIE");
  int pasted = 0;
  EXPECT_EQ(PasteGroup(&pasted), "Nothing to paste: F5 copies a flight group");
  EXPECT_EQ(PasteMessage(&pasted), "Nothing to paste: F5 copies a radio message");
  EXPECT_EQ(pasted, -1);

  CopyGroup(0);
  qavtest::WriteBytes(state_ + "/qav/group.clip", {'Q'});
  EXPECT_EQ(PasteGroup(&pasted), "Cannot paste: The clipboard file is damaged");
  EXPECT_EQ(tie.groups, 2);
  EXPECT_EQ(cfg.unsaved(), 0);

  const std::string blocked = dir_.path() + "/blocked";
  qavtest::WriteBytes(blocked, {1});
  const ScopedEnv xdg("XDG_STATE_HOME", blocked.c_str());
  EXPECT_EQ(CopyMessage(0), "Not copied: Cannot make " + blocked + ": Not a directory");

  // A reason too long for the note row is said whole in a box, and the row says nothing more.
  const std::string shared = dir_.path() + "/a-shared-folder-with-a-name-long-enough/to-fill";
  ASSERT_EQ(std::system(("mkdir -p " + shared + "/qav && chmod 777 " + shared + "/qav").c_str()),
            0);
  const ScopedEnv open_state("XDG_STATE_HOME", shared.c_str());
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_TRUE(ScreenHas("Not copied: No side files are kept in"));
    EXPECT_TRUE(ScreenHas("can be written by others"));
  });
  t.Key(' ');
  TerminalScope scope(t);
  EXPECT_EQ(CopyMessage(0), "");
  EXPECT_EQ(t.keys_left(), 0u);
}

}  // namespace
