// Stored flight-group references through Delete and through moves: every kind, written out here
// member by member rather than taken from the program's table.
#include "mission/arrays.h"
#include "mission/references.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mission/goals.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "support/mission_files.h"

namespace {

constexpr int kGroups = 6;
constexpr int kOwner = 4;    // FG 5 holds the flight groups' references
constexpr int kMessage = 1;  // message 2 holds the messages'

// A mission of new groups and three messages, in which nothing names a group: a new group's
// orders are Stationary, whose targets name nothing.
void QuietMission(int groups = kGroups) {
  qavtest::ResetMission();
  TIE t;
  t.groups = static_cast<int16_t>(groups);
  t.messages = 3;
  t.file_size = static_cast<int32_t>(kFixedSections + groups * kGroupSize + 3 * kMessageSize);
  t.calc_sizes();
  tie = t;
  ASSERT_EQ(AllocateMission(tie), ALLOC_OK);
  SetMissionCounts(groups, 3);
  for (int i = 0; i < groups; ++i) {
    ClearGroup(&gp[i]);
    std::snprintf(gp[i].name, sizeof gp[i].name, "G%d", i + 1);
  }
  for (int i = 0; i < 3; ++i) ClearMessage(&msg[i]);
  std::memset(&gbl, 0, sizeof gbl);
}

void UseTrigger(TRIGGER& t, int condition = 2) {  // 2: Destroyed
  t.condition = static_cast<int8_t>(condition);
  t.target_type = kTargetFlightGroup;
}
void UseSend(SEND& s) {
  s.condition = kConditionNone;  // a message's None still names its target
  s.target_type = kTargetFlightGroup;
}

// One kind of reference: puts one in use in the record of owner (a group index for the kinds of
// a group) and returns its byte.
struct Kind {
  const char* label;  // held by FG 5, message 2 or the goals
  bool in_group;      // the reference moves with group kOwner
  std::function<int8_t*(int owner)> use;
};

std::vector<Kind> Kinds() {
  std::vector<Kind> kinds = {
      {"FG 5 start 1", true, [](int o) { UseTrigger(gp[o].start1); return &gp[o].start1.target; }},
      {"FG 5 start 2", true, [](int o) { UseTrigger(gp[o].start2); return &gp[o].start2.target; }},
      {"FG 5 depart", true, [](int o) { UseTrigger(gp[o].depart); return &gp[o].depart.target; }},
      {"message 2", false, [](int) { UseSend(msg[kMessage].send1); return &msg[kMessage].send1.target; }},
      {"message 2", false, [](int) { UseSend(msg[kMessage].send2); return &msg[kMessage].send2.target; }},
  };
  const char* transports[] = {"FG 5 arrival", "FG 5 departure", "FG 5 alternate 1",
                              "FG 5 alternate 2"};
  for (int k = 0; k < kTransports; ++k)
    kinds.push_back({transports[k], true, [k](int o) {
                       gp[o].transport[k].method = 1;
                       return &gp[o].transport[k].group;
                     }});
  const char* orders[] = {"FG 5 order 1", "FG 5 order 2", "FG 5 order 3"};
  struct Sub {
    int8_t ORDER::*type;
    int8_t ORDER::*target;
  } subs[] = {{&ORDER::sub1_type, &ORDER::sub1},
              {&ORDER::sub2_type, &ORDER::sub2},
              {&ORDER::sub3_type, &ORDER::sub3},
              {&ORDER::sub4_type, &ORDER::sub4}};
  for (int k = 0; k < kOrdersPerGroup; ++k)
    for (const Sub& sub : subs)
      kinds.push_back({orders[k], true, [k, sub](int o) {
                         ORDER& order = gp[o].order[k];
                         order.code = 7;  // Attack Target; only this target on a group
                         order.sub1_type = order.sub2_type = order.sub3_type = order.sub4_type = 0;
                         order.*sub.type = kTargetFlightGroup;
                         return &(order.*sub.target);
                       }});
  struct Part {
    const char* label;
    TRIGGER* part;
  } parts[] = {
      {"primary goal 1", &gbl.primary.part1},     {"primary goal 2", &gbl.primary.part2},
      {"secondary goal 1", &gbl.secondary.part1}, {"secondary goal 2", &gbl.secondary.part2},
      {"bonus goal 1", &gbl.bonus.part1},         {"bonus goal 2", &gbl.bonus.part2},
  };
  for (const Part& p : parts)
    kinds.push_back({p.label, false, [p](int) { UseTrigger(*p.part); return &p.part->target; }});
  return kinds;
}

class References : public ::testing::Test {
 protected:
  void TearDown() override { qavtest::ResetMission(); }
};

TEST_F(References, DeleteKeepsEveryKindNamingItsGroup) {
  constexpr int kDeleted = 2;  // FG 3
  struct Case {
    int before, after;
  };
  const Case cases[] = {
      {1, 1},                // a group before the deleted one
      {kDeleted, -1},        // the deleted group: no group, stored as 0xFF
      {3, 2},                // the group after it
      {5, 4},                // the last group
      {9, 9},                // an index that named no group already stays as it was
      {-1, -1},              // and so does the mark itself
  };
  for (const Kind& kind : Kinds()) {
    for (const Case& c : cases) {
      QuietMission();
      *kind.use(kOwner) = static_cast<int8_t>(c.before);
      const std::vector<std::string> referrers = ReferrersOf(kDeleted);
      if (c.before == kDeleted)
        EXPECT_EQ(referrers, std::vector<std::string>{kind.label});
      else
        EXPECT_TRUE(referrers.empty()) << kind.label;
      DeleteGroup(kDeleted);
      EXPECT_EQ(tie.groups, kGroups - 1);
      EXPECT_EQ(hdr.num_groups, kGroups - 1);
      EXPECT_STREQ(gp[kDeleted].name, "G4");
      // The owner is now FG 4; use() only reads the byte back (it sets what is already set).
      const int8_t* byte = kind.use(kind.in_group ? kOwner - 1 : kOwner);
      EXPECT_EQ(*byte, c.after) << kind.label << " " << c.before;
      EXPECT_EQ(GroupRefsInUse().size(), 1u) << kind.label;  // nothing else started to name one
    }
  }
}

TEST_F(References, MovesTakeEveryKindWithItsGroup) {
  struct Case {
    int swapped;  // groups swapped and swapped + 1
    int before, after;
  };
  const Case cases[] = {
      {1, 1, 2},  // the reference's group moves down
      {1, 2, 1},  // ... and up
      {0, 3, 3},  // a swap elsewhere leaves it
      {2, 9, 9},  // no group stays no group
  };
  for (const Kind& kind : Kinds()) {
    for (const Case& c : cases) {
      QuietMission();
      *kind.use(kOwner) = static_cast<int8_t>(c.before);
      SwapGroups(c.swapped);
      EXPECT_STREQ(gp[c.swapped].name, ("G" + std::to_string(c.swapped + 2)).c_str());
      EXPECT_EQ(*kind.use(kOwner), c.after) << kind.label << " " << c.before;
    }
    // The group holding the reference moves too; a move down and back up gives every byte back.
    QuietMission();
    *kind.use(kOwner) = 3;
    const std::vector<uint8_t> start = MissionImage();
    SwapGroups(kOwner - 1);  // FG 4 and FG 5 change places: the holder is FG 4 and names FG 5
    EXPECT_EQ(*kind.use(kind.in_group ? kOwner - 1 : kOwner), 4) << kind.label;
    SwapGroups(kOwner - 1);
    EXPECT_EQ(MissionImage(), start) << kind.label;
  }
}

TEST_F(References, OnlyReferencesInUseAreRenumbered) {
  QuietMission();
  gp[kOwner].start1 = {kConditionAlways, kTargetFlightGroup, 3, 0};
  gp[kOwner].depart = {kConditionNone, kTargetFlightGroup, 3, 0};
  gp[kOwner].start2 = {2, kTargetShipType, 3, 0};
  gp[kOwner].transport[0] = {3, 0};  // hyperspace
  gp[kOwner].order[0].code = 7;  // Attack Target, its targets of other types
  gp[kOwner].order[0].sub1_type = kTargetIff;
  gp[kOwner].order[0].sub2_type = kTargetShipType;
  gp[kOwner].order[0].sub3_type = gp[kOwner].order[0].sub4_type = kTargetNone;
  gp[kOwner].order[0].sub1 = 3;
  gp[kOwner].order[1].sub2 = 3;  // a Stationary order on FG 4: its targets name nothing
  msg[0].send1 = {kConditionAlways, kTargetFlightGroup, 3};
  gbl.primary.part1 = {kConditionNone, kTargetFlightGroup, 3, 0};
  const std::vector<uint8_t> before = MissionImage();
  EXPECT_TRUE(GroupRefsInUse().empty());
  EXPECT_TRUE(ReferrersOf(3).empty());
  SwapGroups(2);
  SwapGroups(2);
  EXPECT_EQ(MissionImage(), before);
  DeleteGroup(1);
  EXPECT_EQ(gp[kOwner - 1].start1.target, 3);
  EXPECT_EQ(gp[kOwner - 1].transport[0].group, 3);
  EXPECT_EQ(gp[kOwner - 1].order[0].sub1, 3);
  EXPECT_EQ(gp[kOwner - 1].order[1].sub2, 3);
  EXPECT_EQ(msg[0].send1.target, 3);
  EXPECT_EQ(gbl.primary.part1.target, 3);
}

TEST_F(References, ReferrersAreListedOnceAndNotByTheGroupItself) {
  QuietMission();
  UseTrigger(gp[2].start1);
  gp[2].start1.target = 2;  // FG 3 waits for itself: that goes with it
  for (ORDER& o : gp[kOwner].order) {
    o.code = 7;
    o.sub3_type = o.sub4_type = 0;
    o.sub1 = o.sub2 = 2;
  }
  UseSend(msg[kMessage].send1);
  UseSend(msg[kMessage].send2);
  msg[kMessage].send1.target = msg[kMessage].send2.target = 2;
  gp[0].transport[TRANSPORT_ARRIVAL] = {2, 1};
  UseTrigger(gbl.bonus.part2);
  gbl.bonus.part2.target = 2;
  EXPECT_EQ(ReferrersOf(2),
            (std::vector<std::string>{"FG 1 arrival", "FG 5 order 1", "FG 5 order 2",
                                      "FG 5 order 3", "message 2", "bonus goal 2"}));
  gp[2].player = 1;
  DeleteGroup(2);
  for (int i = 0; i < tie.groups; ++i) EXPECT_EQ(gp[i].player, 0);  // the player went with it
  EXPECT_EQ(static_cast<uint8_t>(gp[0].transport[TRANSPORT_ARRIVAL].group), kNoGroupRef);
}

// The chooser stores FG 129 as the byte 128: the byte is an index read unsigned.
TEST_F(References, IndicesPastASignedByteFollowTheirGroups) {
  QuietMission(130);
  UseTrigger(gp[0].start1);
  gp[0].start1.target = static_cast<int8_t>(128);
  EXPECT_EQ(ReferrersOf(128), std::vector<std::string>{"FG 1 start 1"});
  DeleteGroup(5);
  EXPECT_EQ(static_cast<uint8_t>(gp[0].start1.target), 127);
}

// Every screen's reading of a stored index, on a mission of 130 groups: FG 129 and FG 130 lie
// past a signed byte, the mark of a deleted group still names none, and an index past the last
// group is its number in brackets.
TEST_F(References, EveryReadingOfAStoredIndexNamesTheSameGroup) {
  QuietMission(130);
  struct Case {
    int stored;
    const char* trigger;   // a start condition, Destroyed
    const char* message;   // a send condition, Destroyed
    const char* order;     // an order's target
    const char* mother;    // a mother ship
    bool named;
  };
  const Case cases[] = {
      {127, "(127) FG 128 Destroyed", "FG 128 Destroyed", "FG 128", "FG (127) CRV G128", true},
      {128, "(128) FG 129 Destroyed", "FG 129 Destroyed", "FG 129", "FG (128) CRV G129", true},
      {129, "(129) FG 130 Destroyed", "FG 130 Destroyed", "FG 130", "FG (129) CRV G130", true},
      {130, "(130) FG <131> Destroyed", "FG <131> Destroyed", "FG <131>", "FG (130) <131>", false},
      {kNoGroupRef, "(-1) FG <0> Destroyed", "FG <0> Destroyed", "FG <0>", "FG (-01) <0>", false},
  };
  for (int i = 0; i < tie.groups; ++i) gp[i].craft = 40;  // CRV
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const int8_t byte = static_cast<int8_t>(c.stored);
    EXPECT_EQ(TriggerText(TRIGGER{2, kTargetFlightGroup, byte, 0}, "ALWAYS"), c.trigger);
    EXPECT_EQ(GoalPartText(TRIGGER{2, kTargetFlightGroup, byte, 0}),
              std::string(c.trigger) + " [ 100% ]");
    char buf[kConditionTextSize];
    EXPECT_STREQ(ConditionText(SEND{2, kTargetFlightGroup, byte}, buf, sizeof buf), c.message);
    EXPECT_EQ(OrderTargetText(kTargetFlightGroup, byte), c.order);
    EXPECT_EQ(TransportText(TRANSPORT{byte, 1}), c.mother);
    EXPECT_EQ(StoredGroup(byte), c.stored == kNoGroupRef ? -1 : c.stored);
    gp[0].transport[TRANSPORT_ARRIVAL] = {byte, 1};
    const std::vector<GroupRef> refs = GroupRefsInUse();
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(RefGroup(refs[0]), c.named ? c.stored : -1);
    EXPECT_EQ(ReferrersOf(c.stored).size(), c.named ? 1u : 0u);
  }
}

TEST_F(References, RecordsCountTheirReferences) {
  QuietMission();
  EXPECT_EQ(GroupRefsIn(gp[0]), 0);
  GROUP g;
  ClearGroup(&g);
  EXPECT_EQ(GroupRefsIn(g), 0);  // its orders show FG 1, but they are Stationary
  g.order[1].code = 7;
  EXPECT_EQ(GroupRefsIn(g), 4);
  UseTrigger(g.start1);
  g.transport[TRANSPORT_ALT2].method = 1;
  EXPECT_EQ(GroupRefsIn(g), 6);
  MESSAGE m;
  ClearMessage(&m);
  EXPECT_EQ(GroupRefsIn(m), 0);
  UseSend(m.send2);
  EXPECT_EQ(GroupRefsIn(m), 1);
}

TEST_F(References, MessagesSwapWholeRecords) {
  QuietMission();
  std::snprintf(msg[0].text, sizeof msg[0].text, "first");
  std::snprintf(msg[1].text, sizeof msg[1].text, "second");
  const MESSAGE a = msg[0], b = msg[1];
  SwapMessages(0);
  EXPECT_EQ(std::memcmp(&msg[0], &b, sizeof b), 0);
  EXPECT_EQ(std::memcmp(&msg[1], &a, sizeof a), 0);
}

}  // namespace
