// Whole-program sessions through the Mission menu's mission-wide entries (goals and IFF codes,
// briefing personnel, the player's group), ending in the bytes of the saved file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "state/state.h"
#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kGroups = 3, kMessages = 1;
constexpr size_t kGoalsAt = kHdr + kGroups * kGrp + kMessages * kMsg;
constexpr size_t kBriefAt = 0x0A;
constexpr size_t kIffAt = 0x198;  // four entries of 12 bytes: state, then the name
constexpr size_t kPlayer = 0x44, kNumber = 0x35;

size_t GroupAt(int i) { return kHdr + i * kGrp; }

// Three groups, one message and five trailing bytes, every byte a pattern (no name ends before
// its last byte); group 2 has three craft.
Bytes Fixture() {
  Bytes b = MissionBytes(kGroups, kMessages, 5);
  b[GroupAt(1) + kNumber] = 3;
  return b;
}

std::vector<int> Times(int n, int key) { return std::vector<int>(n, key); }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Entry of a list or of the chooser, which opens on the value stored: Home first.
std::vector<int> Pick(int entry) {
  return std::vector<int>{kHome} + Times(entry, kDown) + std::vector<int>{kEnter};
}
// From the Mission menu on its first entry: open "Global Goals & IFF's", Enter on the row, the
// keys of the edit, then back to the menu.
std::vector<int> OnGoalsRow(int row, const std::vector<int>& edit) {
  return std::vector<int>{kEnter} + Times(row, kDown) + std::vector<int>{kEnter} + edit +
         std::vector<int>{kEsc};
}

uint8_t Switched(uint8_t op) { return op == 1 ? 0 : 1; }

void OpenFixture(ScriptedTerminal& t) {
  t.Keys({' ', kEnter, kEnter});  // banner; "Open Mission", the only file
  t.Check([] { EXPECT_EQ(cfg.file_open, 1); });
  t.Key(kRight);  // the Mission menu, on its first entry
}

TEST(OptionsSession, EditsThenSaveWriteExactlyTheirBytes) {
  struct Case {
    const char* what;
    std::vector<int> mission_keys;  // from the Mission menu on its first entry, back to it
    std::function<void(Bytes&)> expect;
  } cases[] = {
      {"primary part 1: destroyed, group 3, at least 1",
       OnGoalsRow(0, Pick(2) + Pick(1) + Pick(2) + Pick(4)),
       [](Bytes& b) {
         const uint8_t part[] = {2, 1, 2, 4};
         std::memcpy(&b[kGoalsAt + 2], part, 4);
       }},
      {"primary part 2: craft T/F attacked, 75%",
       OnGoalsRow(2, Pick(3) + Pick(2) + Pick(4) + Pick(1)),
       [](Bytes& b) {
         const uint8_t part[] = {3, 2, 4, 1};
         std::memcpy(&b[kGoalsAt + 6], part, 4);
       }},
      {"secondary part 1: IFF Imperial created, all but 1",
       OnGoalsRow(3, Pick(1) + Pick(5) + Pick(1) + Pick(5)),
       [](Bytes& b) {
         const uint8_t part[] = {1, 5, 1, 5};
         std::memcpy(&b[kGoalsAt + 30], part, 4);
       }},
      {"secondary part 2: Always", OnGoalsRow(5, Pick(0)),
       [](Bytes& b) { std::memset(&b[kGoalsAt + 34], 0, 4); }},
      {"bonus part 1: None", OnGoalsRow(6, Pick(10)),
       [](Bytes& b) {
         const uint8_t part[] = {10, 0, 0, 0};
         std::memcpy(&b[kGoalsAt + 58], part, 4);
       }},
      {"bonus part 2: survived, a raw type keeps its target, 50%",
       OnGoalsRow(8, Pick(9) + Pick(7) + Pick(2)),
       [](Bytes& b) {
         b[kGoalsAt + 62] = 9, b[kGoalsAt + 63] = 7, b[kGoalsAt + 65] = 2;
       }},
      {"the three operators, bytes 27, 55 and 83 of the block",
       std::vector<int>{kEnter, kDown, kEnter} + Times(3, kDown) + std::vector<int>{kEnter} +
           Times(3, kDown) + std::vector<int>{kEnter, kEsc},
       [](Bytes& b) {
         for (size_t at : {27, 55, 83}) b[kGoalsAt + at] = Switched(b[kGoalsAt + at]);
       }},
      {"IFF 4's name: a new NUL, the bytes after it as read",
       OnGoalsRow(12, std::vector<int>{kEnd} + Times(11, kBackspace) +
                          std::vector<int>{'R', 'o', 'g', 'u', 'e', kEnter}),
       [](Bytes& b) { std::memcpy(&b[kIffAt + 12 + 1], "Rogue", 6); }},
      {"IFF 6's state", OnGoalsRow(15, {}),
       [](Bytes& b) { b[kIffAt + 36] = b[kIffAt + 36] == 0 ? 1 : 0; }},
      {"briefing personnel: Secret Order Only",
       Times(4, kDown) + std::vector<int>{kEnter, kEnter} + Pick(3) + std::vector<int>{kEsc},
       [](Bytes& b) { b[kBriefAt] = 3, b[kBriefAt + 1] = 0; }},
      {"player: group 2, its second craft",
       Times(5, kDown) + std::vector<int>{kEnter, kEnter} + Pick(1) +
           std::vector<int>{kDown, kEnter, kEsc},
       [](Bytes& b) {
         b[GroupAt(0) + kPlayer] = 0;
         b[GroupAt(1) + kPlayer] = 2;
         b[GroupAt(2) + kPlayer] = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectEditSaved(
        Fixture(),
        [&c](ScriptedTerminal& t) {
          t.Key(kRight);  // the Mission menu, on its first entry
          for (int k : c.mission_keys) t.Key(k);
          t.Check([] { EXPECT_EQ(cfg.unsaved(), 1); });
        },
        kLeft, c.expect);
  }
}

// Only an edit of the goals screen that changes a byte makes the exit ask; one cancelled in its
// field leaves nothing to lose.
TEST(OptionsSession, AGoalsScreenEditMakesTheExitAskOnlyWhenItChangedSomething) {
  struct Case {
    std::vector<int> keys;  // on IFF 3's name
    bool asks;
  };
  for (const Case& c : {Case{{kBackspace, kEsc}, false}, Case{{kBackspace, kEnter}, true}}) {
    SCOPED_TRACE(c.asks);
    TempDir dir;
    const Bytes original = Fixture();
    WriteBytes("FIX.TIE", original);
    ScriptedTerminal t;
    OpenFixture(t);
    for (int k : OnGoalsRow(10, c.keys)) t.Key(k);
    t.Key(kEsc);
    if (c.asks) {
      t.Check([] { EXPECT_EQ(ScreenText(26, 11, 26), "Save before exiting (Y/N)?"); });
      t.Key('n');
    }
    EXPECT_EQ(RunSession(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("FIX.TIE"), original);
  }
}

// A hangup in the player dialog after a change: the recovery file holds the choice on screen.
TEST(OptionsSession, AHangupInThePlayerDialogKeepsTheChoiceShown) {
  TempDir dir;
  const Bytes original = Fixture();
  WriteBytes("FIX.TIE", original);
  ScriptedTerminal t;
  OpenFixture(t);
  for (int k : Times(5, kDown) + std::vector<int>{kEnter, kEnter} + Pick(1) +
                   std::vector<int>{kDown, kEnter})
    t.Key(k);
  t.Check([] { EXPECT_EQ(ScreenText(30, 10, 3) + ScreenText(32, 11, 8), "02 02 OF 03"); });
  t.Check(HangUpHere);
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(ReadBytes("FIX.TIE"), original);
  Bytes expected = original;
  expected[GroupAt(0) + kPlayer] = 0;
  expected[GroupAt(1) + kPlayer] = 2;
  expected[GroupAt(2) + kPlayer] = 0;
  EXPECT_EQ(ReadBytes("FIX.TIE.save"), expected);
}

}  // namespace
