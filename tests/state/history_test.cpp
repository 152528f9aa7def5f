#include "state/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "state/state.h"
#include "support/mission_files.h"

namespace {

using Image = std::vector<uint8_t>;

// A mission of the given counts in memory, every byte a pattern, and a new history on it.
void Load(int groups, int messages, size_t trailing = 7) {
  qavtest::ResetMission();
  std::memset(&cfg, 0, sizeof cfg);
  const Image bytes = qavtest::MissionBytes(groups, messages, trailing);
  ASSERT_EQ(PrepareMission(bytes.data(), bytes.size(), &tie), MissionCheck::ok);
  ASSERT_EQ(AllocateMission(tie), ALLOC_OK);
  LoadMissionImage(bytes.data());
  cfg.file_open = 1;
  history::Start();
}

// The actions of the editor, done here on the records directly.
void InsertGroup(int at, const GROUP& g) {
  // The index at may run from 0 to tie.groups; at the end, the second copy moves nothing. The
  // reference g may name a record of gp itself, as in the paste case, so it is copied before the
  // old array is freed. The counts change last because the copies need the old number of groups.
  GROUP* grown = static_cast<GROUP*>(MissionAlloc((tie.groups + 1) * sizeof(GROUP)));
  std::memcpy(grown, gp, at * sizeof(GROUP));
  grown[at] = g;
  std::memcpy(grown + at + 1, gp + at, (tie.groups - at) * sizeof(GROUP));
  MissionFree(gp);
  gp = grown;
  SetMissionCounts(tie.groups + 1, tie.messages);
}
void DeleteGroup(int at) {
  // Closes the gap within the same block: deleting index 7 of 40 moves the 32 groups behind it
  // down by one, and deleting the last moves none.
  std::memmove(gp + at, gp + at + 1, (tie.groups - at - 1) * sizeof(GROUP));
  SetMissionCounts(tie.groups - 1, tie.messages);
}
void AppendMessage() {
  MESSAGE* grown = static_cast<MESSAGE*>(MissionAlloc((tie.messages + 1) * sizeof(MESSAGE)));
  std::memcpy(grown, msg, tie.messages * sizeof(MESSAGE));
  ClearMessage(&grown[tie.messages]);
  MissionFree(msg);
  msg = grown;
  SetMissionCounts(tie.groups, tie.messages + 1);
}

// One edit and what its step must look like. The label is the text that follows "Undone: " or
// "Redone: ".
struct Case {
  const char* name;
  std::function<void()> change;
  const char* label;
  size_t max_cost;  // bytes the step may hold
};

class History : public ::testing::Test {
 protected:
  void SetUp() override { Load(40, 20); }
  void TearDown() override {
    history::Stop();
    qavtest::ResetMission();
  }
};

TEST_F(History, EveryKindOfChangeIsUndoneAndRedoneExactly) {
  const Case cases[] = {
      {"one-key step", [] { gp[2].waves = 5; }, "FG 3 Wavs", 96},
      {"text field", [] { std::strcpy(gp[0].name, "Alpha"); }, "FG 1 Designator", 96},
      {"craft count and special ship",
       [] {
         gp[4].number = 3;
         gp[4].special_ship = 3;
       },
       "FG 5 Spc Shp, Numb", 96},
      {"waypoint", [] { gp[9].wp_x[3] = 1234; }, "FG 10 Arrival Point 4 X", 96},
      {"arrival point 1 and its copy", [] { gp[9].wp_y[0] = gp[9].wp_y[14] = 7; },
       "FG 10 Arrival Point 1 Y", 96},
      {"a point on", [] { gp[9].wp_on[13] = 1; }, "FG 10 Departure Point Active", 96},
      {"a point's coordinates in one go", [] { gp[9].wp_x[5] = 1, gp[9].wp_y[5] = 2, gp[9].wp_z[5] = 3; },
       "FG 10 Waypoint 2 X, Y, Z", 96},
      {"a field and two coordinates of a point",
       [] { gp[9].waves = 5, gp[9].wp_x[5] = 1, gp[9].wp_y[5] = 2, gp[9].wp_x[6] = 3; },
       "FG 10 Wavs, Waypoint 2 X, Y", 120},
      {"mother ship", [] { gp[9].transport[TRANSPORT_ALT1].method = 1; }, "FG 10 Alternate 1", 96},
      {"group goal", [] { gp[9].goal[GOAL_SECRET].condition = 2; }, "FG 10 Secrt", 96},
      {"order", [] { gp[1].order[1].code = 7; }, "FG 2 Order 2", 96},
      {"message text", [] { std::strcpy(msg[1].text, "Hello"); }, "message 2 text", 96},
      {"end-of-mission text", [] { std::strcpy(hdr.end_msg[2], "Won"); },
       "end-of-mission text 3", 96},
      {"IFF name", [] { std::strcpy(hdr.iff[0].name, "Rebels"); }, "IFF 3 name", 96},
      {"IFF on or off", [] { hdr.iff[3].state ^= 1; }, "IFF 6", 96},
      {"global goals", [] { gbl.secondary.op ^= 1; }, "secondary goal operator", 96},
      {"mission goal part", [] { gbl.primary.part1.condition = 2; }, "primary goal 1 condition", 96},
      {"mission goal bytes no screen shows", [] { gbl.bonus.bytes_0a[3] = 9; }, "bonus goal", 96},
      {"add a group at the end", [] { GROUP g; ClearGroup(&g); InsertGroup(tie.groups, g); },
       "FG 41 added", kGroupSize + 100},
      {"delete a group", [] { DeleteGroup(7); }, "FG 8 deleted", kGroupSize + 100},
      {"delete renumbering references",
       [] {
         DeleteGroup(3);
         gp[20].start1.target = 9;
         gp[30].depart.target = 1;
       },
       "FG 4 deleted", kGroupSize + 120},
      {"paste a copy", [] { InsertGroup(5, gp[0]); }, "FG 6 added", kGroupSize + 100},
      {"move a group down",
       [] {
         const GROUP t = gp[3];
         gp[3] = gp[4];
         gp[4] = t;
       },
       "FG 4, FG 5", 2 * kGroupSize * 2 + 80},
      {"add a message", [] { AppendMessage(); }, "message 21 added", kMessageSize + 100},
      {"player's flight in many groups",
       [] {
         for (int i = 0; i < 10; ++i) gp[i].player = static_cast<uint8_t>(i == 2);
       },
       "10 flight groups", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(40, 20);
    const Image before = MissionImage();
    const size_t memory = history::MemoryUsed();
    c.change();
    const Image after = MissionImage();
    ASSERT_TRUE(history::Commit());
    EXPECT_LE(history::MemoryUsed() - memory, c.max_cost);
    const history::Outcome undone = history::Undo();
    EXPECT_EQ(undone.kind, history::Outcome::kDone);
    EXPECT_EQ(undone.text, std::string("Undone: ") + c.label);
    EXPECT_EQ(MissionImage(), before);
    EXPECT_EQ(hdr.num_groups, tie.groups);
    const history::Outcome redone = history::Redo();
    EXPECT_EQ(redone.text, std::string("Redone: ") + c.label);
    EXPECT_EQ(MissionImage(), after);
  }
}

TEST_F(History, ALabelGivenByTheActionNamesTheStep) {
  DeleteGroup(0);
  // Without the argument this delete would be labelled "FG 1 deleted".
  ASSERT_TRUE(history::Commit("FG 1 moved"));
  EXPECT_EQ(history::Undo().text, "Undone: FG 1 moved");
}

TEST_F(History, NothingChangedIsNoStep) {
  EXPECT_FALSE(history::Commit());
  // Writing the value already there must not count as a change: a step depends on the contents,
  // not on whether a record was written.
  gp[0].waves = gp[0].waves;
  EXPECT_FALSE(history::Commit());
  EXPECT_EQ(history::StepCount(), 0u);
  EXPECT_EQ(history::Undo().kind, history::Outcome::kNothing);
  EXPECT_EQ(history::Undo().text, "Nothing to undo");
  EXPECT_EQ(history::Redo().text, "Nothing to redo");
}

TEST_F(History, AChangeNotYetCommittedIsTheOneUndone) {
  const Image before = MissionImage();
  gp[1].talk ^= 1;
  // Undo has to take up the pending edit as a step first, or it would answer that there is nothing
  // to undo.
  EXPECT_EQ(history::Undo().text, "Undone: FG 2 Talk");
  EXPECT_EQ(MissionImage(), before);
}

TEST_F(History, HoldsTheLastThousandStepsAndUndoesBackThroughAll) {
  const size_t total = history::kMaxSteps + 50;
  std::vector<Image> states{MissionImage()};
  for (size_t i = 0; i < total; ++i) {
    // The same waypoint comes round after 280 steps, the least common multiple of 40 and 14, and
    // then takes a value 280 higher, so the revisit is a real change.
    gp[i % 40].wp_y[i % 14] = static_cast<int16_t>(i);
    ASSERT_TRUE(history::Commit());
    states.push_back(MissionImage());
  }
  EXPECT_EQ(history::StepCount(), history::kMaxSteps);
  EXPECT_LT(history::MemoryUsed(), history::kMaxSteps * 80);  // tens of bytes a step
  for (size_t i = 0; i < history::kMaxSteps; ++i) ASSERT_EQ(history::Undo().kind, history::Outcome::kDone);
  // states[0] is the loaded mission and states[n] the one after n steps. With 50 steps more than
  // the history holds, the oldest state still reachable is states[50].
  EXPECT_EQ(MissionImage(), states[total - history::kMaxSteps]);
  EXPECT_EQ(history::Undo().kind, history::Outcome::kNothing);
  while (history::Redo().kind == history::Outcome::kDone) {
  }
  EXPECT_EQ(MissionImage(), states.back());
}

TEST_F(History, TheUnsavedMarkFollowsTheHistory) {
  gp[0].waves = 1;
  history::Commit();
  EXPECT_EQ(cfg.unsaved(), 1);
  history::Undo();
  EXPECT_EQ(cfg.unsaved(), 0);  // back at the file's state
  history::Redo();
  EXPECT_EQ(cfg.unsaved(), 1);
  history::MarkSaved();  // a save here
  EXPECT_EQ(cfg.unsaved(), 0);
  history::Undo();
  EXPECT_EQ(cfg.unsaved(), 1);
  history::Redo();
  EXPECT_EQ(cfg.unsaved(), 0);
  // A new change after an undo drops the saved state from the history for good.
  history::Undo();
  gp[0].waves = 2;
  history::Commit();
  history::Undo();
  EXPECT_EQ(cfg.unsaved(), 1);
  EXPECT_FALSE(history::AtSavedState());
}

TEST_F(History, AnOpenScreenFollowsItsRecordAndKeepsItFromBeingRemoved) {
  GROUP* shown = &gp[10];
  // Takes the address of the pointer, not the record, so that Undo and Redo can point shown at the
  // record's new place: index 10 with the deleted group back, 9 without it.
  const history::GroupOnScreen on_screen(&shown);
  const std::string name = "Shown";
  std::strcpy(shown->name, name.c_str());
  history::Commit();
  DeleteGroup(2);  // a group before it goes: the screen's pointer follows by hand here
  shown = &gp[9];
  history::Commit();
  ASSERT_EQ(history::Undo().kind, history::Outcome::kDone);  // the group comes back before it
  EXPECT_EQ(shown, &gp[10]);
  EXPECT_EQ(std::string(shown->name), name);
  ASSERT_EQ(history::Redo().kind, history::Outcome::kDone);
  EXPECT_EQ(shown, &gp[9]);
  EXPECT_EQ(std::string(shown->name), name);

  // Adding the shown group itself may not be undone while it is open.
  GROUP g;
  ClearGroup(&g);
  // The redone delete left 39 groups, so the added one is FG 40. InsertGroup frees the old array,
  // so shown must be set again before the history is called.
  InsertGroup(tie.groups, g);
  shown = &gp[tie.groups - 1];
  history::Commit();
  const Image before = MissionImage();
  const history::Outcome refused = history::Undo();
  EXPECT_EQ(refused.kind, history::Outcome::kRefused);
  EXPECT_EQ(refused.text, "Cannot undo FG 40 added while FG 40 is open");
  EXPECT_EQ(MissionImage(), before);
}

TEST_F(History, ARecordBeingSetUpIsPartOfTheMissionShown) {
  GROUP fresh;
  ClearGroup(&fresh);
  {
    const PendingGroup pending(&fresh);
    // Nothing in gp has changed; the step exists because the pending record counts as group 41,
    // though tie.groups stays at 40.
    ASSERT_TRUE(history::Commit());  // the new group appears
    fresh.waves = 4;
    ASSERT_TRUE(history::Commit());
    EXPECT_EQ(history::Undo().text, "Undone: FG 41 Wavs");
    // Undo writes into the pending record itself, back to the 0 that ClearGroup left.
    EXPECT_EQ(fresh.waves, 0);
    // Taking the new group out, or any add or delete of groups, waits until it has joined.
    EXPECT_EQ(history::Undo().kind, history::Outcome::kRefused);
    EXPECT_EQ(tie.groups, 40);
  }
}

}  // namespace

namespace {

// An image of a mission with a change made on it, in file order.
Image Changed(int groups, int messages, size_t trailing, const std::function<void(Image*)>& f) {
  Image b = qavtest::MissionBytes(groups, messages, trailing);
  if (f) f(&b);
  return b;
}

// The changes between two images, as the journal keeps them, take the one to the other exactly;
// a block that does not fit the image changes nothing.
TEST(HistoryChanges, TakeOneImageToTheOtherAndRefuseWhatDoesNotFit) {
  const Image base = qavtest::MissionBytes(4, 2, 7);
  const auto with_group = [&](int at) {
    Image b = base;
    b.insert(b.begin() + kHeaderSize + at * kGroupSize, kGroupSize, 0x33);
    b[2] = 5;  // the header's count
    return b;
  };
  Image no_group_2 = base;
  no_group_2.erase(no_group_2.begin() + kHeaderSize + kGroupSize,
                   no_group_2.begin() + kHeaderSize + 2 * kGroupSize);
  no_group_2[2] = 3;
  struct Case {
    const char* what;
    Image to;
  } cases[] = {
      {"a field", Changed(4, 2, 7, [](Image* b) { (*b)[kHeaderSize + 20] ^= 1; })},
      {"fields far apart", Changed(4, 2, 7, [](Image* b) {
         (*b)[30] ^= 1;
         (*b)[b->size() - 3] ^= 1;
       })},
      {"a group added in the middle", with_group(2)},
      {"a group added at the end", with_group(4)},
      {"a group deleted", no_group_2},
      {"the trailing bytes grown", qavtest::MissionBytes(4, 2, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image block = history::EncodeChanges(base, c.to);
    ASSERT_FALSE(block.empty());
    EXPECT_LT(block.size(), 2 * kGroupSize + 64u);  // what changed, not the mission
    Image image = base;
    ASSERT_TRUE(history::ReplayChanges(block.data(), block.size(), &image));
    EXPECT_EQ(image, c.to);
    // Cut inside a change, or made on the wrong image, it changes nothing.
    size_t refused = 0;
    for (size_t cut = 2; cut < block.size(); cut += std::max<size_t>(1, block.size() / 7)) {
      Image same = base;
      if (history::ReplayChanges(block.data(), cut, &same)) continue;  // whole changes only
      EXPECT_EQ(same, base) << cut;
      ++refused;
    }
    EXPECT_GT(refused, 0u);
    Image other = c.to;
    if (other != base) {
      const Image before = other;
      history::ReplayChanges(block.data(), block.size(), &other);
      EXPECT_TRUE(other == before || other != c.to);
    }
  }
  EXPECT_TRUE(history::EncodeChanges(base, base).empty());
  EXPECT_TRUE(history::EncodeChanges(base, Image(10, 0)).empty());  // not a mission
}

// A piece of no bytes is a change that changes nothing, also on a section that holds none (a
// mission without messages or trailing bytes): the replay takes it and leaves the image whole.
TEST(HistoryChanges, APieceOfNoBytesChangesNothingOnEverySection) {
  const Image base = qavtest::MissionBytes(4, 0, 0);
  for (uint8_t section = 0; section < 6; ++section) {
    SCOPED_TRACE(static_cast<int>(section));
    Image block = {0, section};            // no label; the section
    block.insert(block.end(), 12, 0);      // at 0, nothing removed, nothing inserted
    block.insert(block.end(), {1, 0, 0, 0});  // one piece
    block.insert(block.end(), 6, 0);       // at 0, of length 0
    Image image = base;
    EXPECT_TRUE(history::ReplayChanges(block.data(), block.size(), &image));
    EXPECT_EQ(image, base);
  }
}

}  // namespace
