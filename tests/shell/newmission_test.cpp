#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"
#include "mission/template.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "shell/dialogs.h"
#include "shell/files.h"
#include "shell/main.h"
#include "state/state.h"

namespace {

using namespace qavtest;

// Copies no terminating zero, so the target must already be zero-filled and long enough for the
// text.
void Put(std::vector<uint8_t>& b, size_t at, const char* text) {
  std::memcpy(&b[at], text, std::strlen(text));
}

// NEWFILE.TIE as it must be written right after start-up, built from the file layout byte by
// byte: every byte not set here is zero.
std::vector<uint8_t> ExpectedNewFile() {
  std::vector<uint8_t> b(kHdr + kGrp + kMsg + kGoals + kAnim, 0);
  PutWord(b, 0x00, -1);  // marker
  PutWord(b, 0x02, 1);   // one group
  PutWord(b, 0x04, 1);   // one message
  PutWord(b, 0x0A, 1);   // briefing people
  const size_t g = kHdr;
  Put(b, g + 0x02, "New Flight");
  b[g + 0x32] = 1;   // special-cargo craft: none (equal to the number)
  b[g + 0x34] = 5;   // T/F
  b[g + 0x35] = 1;   // one craft
  b[g + 0x39] = 1;   // Imperial
  b[g + 0x3A] = 4;   // Top Ace
  b[g + 0x4D] = 1;   // start1 on a flight group
  b[g + 0x51] = 1;   // start2 on a flight group
  b[g + 0x58] = 10;  // departure: None
  b[g + 0x59] = 1;
  // Sets twelve bytes, four in each of three blocks 18 bytes apart; the first is g + 0x6A + 6 = g
  // + 0x70.
  for (size_t order : {0x6A, 0x7C, 0x8E})
    for (size_t type : {6, 7, 12, 14}) b[g + order + type] = 1;
  for (size_t goal : {0xA0, 0xA2, 0xA4, 0xA6}) b[g + goal] = 10;
  const size_t m = kHdr + kGrp;
  Put(b, m + 2, "New Mission Message");
  Put(b, m + 74, "NEW MSG");
  return b;
}

class NewMissionTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }

  // Queue every key the call will need before this, and check keys_left() afterwards to prove they
  // were all used.
  void New(ScriptedTerminal& t) {
    TerminalScope scope(t);
    NewMission();
  }
  // The script is empty, so this suits only saves that ask nothing.
  int SaveIt() {
    ScriptedTerminal t;
    TerminalScope scope(t);
    return Save();
  }

  TempDir dir_;
};

TEST_F(NewMissionTest, SavesAsThe1740ByteTemplate) {
  ScriptedTerminal t;
  New(t);
  EXPECT_EQ(cfg.file_open, 1);
  EXPECT_EQ(cfg.unsaved(), 0);
  EXPECT_STREQ(cfg.found.ff_name, "NEWFILE.TIE");
  EXPECT_EQ(tie.groups, 1);
  EXPECT_EQ(tie.messages, 1);
  EXPECT_EQ(tie.header_size, 456);
  EXPECT_EQ(tie.groups_size, 292);
  EXPECT_EQ(tie.messages_size, 90);
  EXPECT_EQ(tie.goals_size, 84);
  EXPECT_EQ(tie.buffer_size, 0);
  EXPECT_EQ(tie.anim_size, 818);
  EXPECT_STREQ(tie.file_name, "NEWFILE.TIE");
  ASSERT_EQ(SaveIt(), 1);
  const std::vector<uint8_t> saved = ReadBytes("NEWFILE.TIE");
  EXPECT_EQ(saved.size(), 1740u);
  EXPECT_EQ(saved, ExpectedNewFile());
  // qav-text new writes the template of a start-up with nothing before it: these bytes.
  const HEADER header{};
  const GLOBALGOALS goals{};
  const uint8_t block[kAnimSize] = {};
  TIE sizes;
  EXPECT_EQ(NewMissionImage(header, goals, block, &sizes), saved);
  EXPECT_EQ(sizes.groups, 1);
  EXPECT_EQ(sizes.messages, 1);
}

TEST_F(NewMissionTest, KeepsTheGoalsTheBlockAndTheTextTailsOfTheLastMission) {
  const std::vector<uint8_t> old = MissionBytes(3, 2, 40);
  WriteBytes("OLD.TIE", old);
  ASSERT_EQ(OpenMission("OLD.TIE"), 1);
  const ffblk found = cfg.found;
  const int32_t file_size = tie.file_size;
  ScriptedTerminal t;
  New(t);
  EXPECT_EQ(tie.file_size, file_size);
  EXPECT_EQ(cfg.found.ff_fsize, found.ff_fsize);  // only the name of the record changes
  EXPECT_EQ(cfg.found.ff_fdate, found.ff_fdate);
  ASSERT_EQ(SaveIt(), 1);

  std::vector<uint8_t> expected = ExpectedNewFile();
  // Goals and animation sit behind the groups and messages, so they move: from 456 + 3 * 292 + 2 *
  // 90 = 1512 in the old file to 456 + 292 + 90 = 838 in the new one. The 40 trailing bytes are
  // not carried over.
  const size_t old_goals = kHdr + 3 * kGrp + 2 * kMsg, new_goals = kHdr + kGrp + kMsg;
  std::copy(old.begin() + old_goals, old.begin() + old_goals + kGoals + kAnim,
            expected.begin() + new_goals);
  // Only the first byte of each 64-byte line is cleared, which empties the string but leaves the
  // other 63 bytes of old text. The six lines end at 0x198, where the four 12-byte entries begin.
  for (size_t line = 0; line < 6; ++line) {
    const size_t at = 0x18 + 64 * line;
    std::copy(old.begin() + at + 1, old.begin() + at + 64, expected.begin() + at + 1);
  }
  for (size_t entry = 0; entry < 4; ++entry) {
    const size_t at = 0x198 + 12 * entry + 2;  // the name behind its first byte
    std::copy(old.begin() + at, old.begin() + at + 10, expected.begin() + at);
  }
  EXPECT_EQ(ReadBytes("NEWFILE.TIE"), expected);
}

TEST_F(NewMissionTest, AsksBeforeDiscardingUnsavedChanges) {
  const std::vector<uint8_t> a = MissionBytes(2, 2, 2);
  struct Case {
    int answer;
    bool replaced, a_saved;
  };
  for (const Case c : {Case{kEsc, false, false}, Case{'n', true, false}, Case{'y', true, true}}) {
    ResetProgramState();
    WriteBytes("A.TIE", a);
    ASSERT_EQ(OpenMission("A.TIE"), 1);
    std::strcpy(gp[0].name, "Changed");
    const std::vector<uint8_t> changed = MissionImage();
    ScriptedTerminal t;
    t.Check([] { EXPECT_EQ(ScreenText(26, 11, 24), "Save it first (Y/N/Esc)?"); });
    t.Key(c.answer);
    New(t);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("A.TIE"), c.a_saved ? changed : a) << c.answer;
    if (c.replaced) {
      EXPECT_STREQ(cfg.found.ff_name, "NEWFILE.TIE");
      EXPECT_STREQ(gp[0].name, "New Flight");
      EXPECT_EQ(cfg.unsaved(), 0);
    } else {
      EXPECT_STREQ(cfg.found.ff_name, "A.TIE");
      EXPECT_EQ(MissionImage(), changed);
      EXPECT_EQ(cfg.unsaved(), 1);
    }
  }
}

TEST_F(NewMissionTest, AFailedSaveKeepsTheMission) {
  WriteBytes("A.TIE", MissionBytes(2, 2, 2));
  ASSERT_EQ(OpenMission("A.TIE"), 1);
  ChangeMission();
  const std::vector<uint8_t> before = MissionImage();
  std::remove("A.TIE");
  mkdir("A.TIE", 0755);
  ScriptedTerminal t({'Y', ' '});
  New(t);
  EXPECT_EQ(t.keys_left(), 0u);
  EXPECT_STREQ(cfg.found.ff_name, "A.TIE");
  EXPECT_EQ(MissionImage(), before);
  EXPECT_EQ(cfg.unsaved(), 1);
}

// A NEWFILE.TIE already on disk, a mission or an empty file, is another's: the new mission
// never came from it, so Save asks whether to replace it.
TEST_F(NewMissionTest, SaveAsksBeforeReplacingAnExistingNewFile) {
  // Each pass needs its own New: the save ending the previous pass made NEWFILE.TIE the mission's
  // own file, which would be replaced without a question.
  for (const std::vector<uint8_t>& theirs : {MissionBytes(1, 0, 0, 8), std::vector<uint8_t>{}}) {
    SCOPED_TRACE(theirs.size());
    WriteBytes("NEWFILE.TIE", theirs);
    ScriptedTerminal t;
    New(t);
    {
      ScriptedTerminal keys;
      keys.Check([] { EXPECT_TRUE(ScreenHas("NEWFILE.TIE already exists.")); });
      keys.Key('n');
      TerminalScope scope(keys);
      EXPECT_EQ(Save(), 0);
    }
    EXPECT_EQ(ReadBytes("NEWFILE.TIE"), theirs);
    {
      ScriptedTerminal keys({'y'});
      TerminalScope scope(keys);
      EXPECT_EQ(Save(), 1);
    }
    EXPECT_EQ(ReadBytes("NEWFILE.TIE"), ExpectedNewFile());
    EXPECT_EQ(SaveIt(), 1);  // now it is this mission's own file
  }
}

TEST_F(NewMissionTest, AllocationFailureEndsTheProgramWithoutSaving) {
  ExpectAllocationFailureEnding([] {}, {'n'}, NewMission);  // discard A's changes
  // A.TIE as the sole name shows that no NEWFILE.TIE was left behind.
  EXPECT_EQ(DirNames(), std::vector<std::string>{"A.TIE"});
}

}  // namespace
