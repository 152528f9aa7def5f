// Whole-program sessions through the Mission menu, ending in the bytes of the saved file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editors/flights_fixture.h"
#include "support/files.h"
#include "shell/menus.h"
#include "support/session.h"
#include "mission/group.h"
#include "scrn/console.h"

using namespace qavtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kGroupsAt = 456;
constexpr size_t kRecord = 292;
constexpr size_t kStart1 = 0x4C;

// Three groups, one message and five trailing bytes; every byte not fixed by the header follows
// a pattern, so that stray writes show.
Bytes Fixture() {
  Bytes b(456 + 3 * kRecord + 90 + 84 + 818 + 5);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
  b[0] = b[1] = 0xFF;
  b[2] = 3, b[3] = 0;
  b[4] = 1, b[5] = 0;
  const size_t start1 = kGroupsAt + kRecord + kStart1;  // group 2's first start condition
  b[start1] = 5, b[start1 + 1] = 7, b[start1 + 2] = 0;
  return b;
}

void Keys(ScriptedTerminal& t, const std::vector<int>& keys) {
  for (int k : keys) t.Key(k);
}

std::vector<int> Times(int n, int key) { return std::vector<int>(n, key); }

TEST(FlightsSession, EditsThenSaveWriteExactlyTheirBytes) {
  struct Case {
    const char* what;
    std::vector<int> mission_keys;  // from the Mission menu on its first entry, back to it
    std::function<void(Bytes&)> expect;
  } cases[] = {
      {"the road of one edit: Start1 of group 2 on the destruction of group 3",
       [] {
         std::vector<int> k = {kDown, kEnter, kDown, kEnter, kTab};
         for (int key : Times(9, kDown)) k.push_back(key);
         // The lists open on the condition stored: Home goes to their first entries.
         for (int key : {kEnter, kHome, kDown, kDown, kEnter, kHome, kDown, kEnter, kDown, kDown,
                         kEnter, kEsc, kEsc})
           k.push_back(key);
         return k;
       }(),
       [](Bytes& b) {
         const size_t at = kGroupsAt + kRecord + kStart1;
         b[at] = 2, b[at + 1] = 1, b[at + 2] = 2;
       }},
      {"add a group, Esc at once", {kDown, kDown, kEnter, kEsc},
       [](Bytes& b) {
         b[2] = 4;
         GROUP g;
         ClearGroup(&g);
         std::strcpy(g.name, "NEW Flight");
         const uint8_t* r = reinterpret_cast<const uint8_t*>(&g);
         b.insert(b.begin() + kGroupsAt + 3 * kRecord, r, r + kRecord);
       }},
      {"delete group 1", {kDown, kDown, kDown, kEnter, kEnter, kEsc},
       [](Bytes& b) {
         b[2] = 2;
         b.erase(b.begin() + kGroupsAt, b.begin() + kGroupsAt + kRecord);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectEditSaved(
        Fixture(),
        [&c](ScriptedTerminal& t) {
          t.Key(kRight);  // the Mission menu
          Keys(t, c.mission_keys);
          t.Check([] {
            EXPECT_EQ(cfg.unsaved(), 1);
            EXPECT_EQ(tie.groups, hdr.num_groups);
          });
        },
        kLeft, c.expect);
  }
}

TEST(FlightsSession, TheRoadOfOneEditShowsEachStep) {
  TempDir dir;
  WriteBytes("FIX.TIE", Fixture());
  ScriptedTerminal t;
  t.Keys({' ', kEnter, kEnter, kRight, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  t.Keys({kDown, kEnter, kTab});
  for (int i = 0; i < 9; ++i) t.Key(kDown);
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 7), "FIX.TIE");
    EXPECT_EQ(AttrAt(27, 14), ATTR(YELLOW, BLUE));  // "Start1:"
    EXPECT_EQ(ScreenText(1, 24, 28), "Conditions required to Start");
  });
  t.Key(kEnter);
  t.Check([] {
    EXPECT_EQ(cfg.unsaved(), 0);  // opening the list marks nothing
    EXPECT_EQ(ScreenText(16, 14, 6), "Action");
  });
  t.Keys({kHome, kDown, kDown, kEnter});  // from the stored condition to the first, then on
  t.Check([] { EXPECT_EQ(ScreenText(16, 14, 11), "Depend Type"); });
  t.Keys({kHome, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  t.Keys({kDown, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(35, 14, 19), "(2) FG 3 Destroyed "); });
  t.Key(kEsc);
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  t.Key(kEsc);
  t.Check([] { EXPECT_EQ(ScreenText(24, 4, 20), " Edit Flight Groups "); });
  t.Key(kEsc);
  t.Key('n');  // the exit asks about the unsaved change
  EXPECT_EQ(RunSession(t), 1);
}

// A hangup while Add's group is on its screen, or in one of its sub-editors, keeps that group with
// its edits so far: the recovery file is the mission as the user sees it.
TEST(FlightsSession, AHangupWhileAGroupIsAddedKeepsIt) {
  // Destroyed, Flight Group: each list opens on the value stored, Home goes to its first entry.
  const std::vector<int> to_start1_target = {kTab,  kDown,  kDown, kDown, kDown,  kDown,
                                             kDown, kDown,  kDown, kDown, kEnter, kHome,
                                             kDown, kDown,  kEnter, kHome, kDown, kEnter};
  struct Case {
    const char* what;
    std::vector<int> keys;  // on the new group's screen
    int target;             // of its first start condition when the hangup comes
  } cases[] = {
      {"on the group's screen", {}, 0},
      {"in the chooser of a trigger target", to_start1_target, 0},
      {"after the target was chosen",
       [&] {
         std::vector<int> k = to_start1_target;
         k.insert(k.end(), {kDown, kDown, kEnter});
         return k;
       }(),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Bytes original = Fixture();
    WriteBytes("FIX.TIE", original);
    ScriptedTerminal t;
    t.Keys({' ', kEnter, kEnter, kRight, kDown, kDown, kEnter});  // open; "Add a Flight Group"
    Keys(t, c.keys);
    t.Check([] { EXPECT_EQ(tie.groups, 3); });  // not in the array yet
    t.Check(HangUpHere);
    EXPECT_EQ(RunSession(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);

    GROUP g;
    ClearGroup(&g);
    std::strcpy(g.name, "NEW Flight");
    if (!c.keys.empty()) {
      g.start1.condition = 2;
      g.start1.target_type = kTargetFlightGroup;
      g.start1.target = static_cast<int8_t>(c.target);
    }
    Bytes expected = original;
    expected[2] = 4;
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&g);
    expected.insert(expected.begin() + kGroupsAt + 3 * kRecord, r, r + kRecord);
    EXPECT_EQ(ReadBytes("FIX.TIE.save"), expected);
    EXPECT_EQ(ReadBytes("FIX.TIE"), original);
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"FIX.TIE", "FIX.TIE.save"}));
  }
}

}  // namespace
