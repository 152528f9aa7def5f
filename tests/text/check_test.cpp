// The check names each reference to a flight group that does not exist and each code outside
// its name table where a screen would use it, player values that cannot hold, and groups that
// can never arrive with the mission goals that name them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "report/findings.h"
#include "text/text_fixture.h"

namespace {

using qavtest::TextTest;

// Groups are indexed from 0 in memory, so 3 is the first index that does not exist, while findings
// number them from 1.
constexpr int kGroups = 3;

struct Case {
  const char* fault;
  std::function<void()> change;     // on the clean mission in memory
  std::vector<std::string> found;  // "where: field" of each finding, in order
};

// Leaves out the what text, so the cases pin down the place, field and order of findings;
// FindingsSayWhatIsWrong covers the wording.
std::vector<std::string> Found() {
  std::vector<std::string> out;
  for (const report::Finding& f : report::FindProblems()) out.push_back(f.where + ": " + f.field);
  return out;
}

TEST_F(TextTest, CheckFindsEachKindOfFault) {
  const std::vector<Case> cases = {
      {"clean", [] {}, {}},
      {"start condition on a group beyond the last", [] { gp[0].start1 = TRIGGER{2, 1, kGroups, 0}; },
       {"group 1 \"Group 1\": start1.target", "group 1 \"Group 1\": start1"}},
      {"groups that wait on each other to arrive, and a goal that names one", [] {
         gp[0].start2 = TRIGGER{1, 1, 2, 0};  // FG 3 Created
         gp[2].start1 = TRIGGER{3, 1, 0, 0};  // FG 1 Attacked
         gp[1].start1 = TRIGGER{2, 1, 0, 0};  // FG 1 Destroyed, OR a craft type
         gp[1].start_or = 1;
         gp[1].start2 = TRIGGER{2, 2, 0, 0};
         gbl.secondary.part2 = TRIGGER{2, 1, 2, 0};
       }, {"group 1 \"Group 1\": start2", "group 3 \"Group 3\": start1",
           "goals.secondary: part2"}},
      {"negative group", [] { gp[1].depart = TRIGGER{3, 1, -1, 0}; },
       {"group 2 \"Group 2\": depart.target"}},
      {"Always and None use no target", [] {
         gp[0].start1 = TRIGGER{0, 1, 50, 0};
         gp[0].depart = TRIGGER{10, 9, 50, 0};
       }, {}},
      {"craft type and IFF targets", [] {
         gp[0].start1 = TRIGGER{2, 2, 84, 0};  // DepShip ends at 83
         gp[0].start2 = TRIGGER{2, 5, 6, 0};   // IFF ends at 5
         gp[0].depart = TRIGGER{2, 9, 0, 0};   // depend ends at 8
       }, {"group 1 \"Group 1\": start1.target", "group 1 \"Group 1\": start2.target",
           "group 1 \"Group 1\": depart.target_type"}},
      {"mother ship", [] { gp[2].transport[1] = TRANSPORT{7, 1}; },
       {"group 3 \"Group 3\": transport.1.group"}},
      {"hyperspace uses no mother ship", [] { gp[2].transport[1] = TRANSPORT{7, 0}; }, {}},
      {"order targets", [] {
         gp[0].order[2].sub4_type = 1;
         gp[0].order[2].sub4 = 40;
         gp[0].order[0].sub1_type = 7;  // GLOBAL: global ends at 9
         gp[0].order[0].sub1 = 10;
         gp[0].order[1].sub2_type = 3;  // a raw value
         gp[0].order[1].sub2 = 100;
       }, {"group 1 \"Group 1\": order.0.sub1", "group 1 \"Group 1\": order.2.sub4"}},
      {"codes of the group", [] {
         gp[1].craft = 85;
         gp[1].formation = 21;
         gp[1].difficulty = -1;
         gp[1].order[1].code = 40;
       }, {"group 2 \"Group 2\": craft", "group 2 \"Group 2\": formation",
           "group 2 \"Group 2\": difficulty", "group 2 \"Group 2\": order.1.code"}},
      {"goals of a group", [] {
         gp[0].goal[0] = GOAL{14, 0};
         gp[0].goal[1] = GOAL{10, 9};  // not set: its amount is not used
         gp[0].goal[2] = GOAL{2, 5};
       }, {"group 1 \"Group 1\": goal.0.condition", "group 1 \"Group 1\": goal.2.amount"}},
      {"message conditions", [] {
         msg[0].send1 = SEND{0, 1, 9};   // Always
         msg[0].send2 = SEND{10, 1, 9};  // None is a condition like any other here
         msg[1].send1 = SEND{23, 0, 0};
       }, {"message 1: send2.target", "message 2: send1.condition"}},
      {"mission goals", [] {
         gbl.primary.part1 = TRIGGER{2, 1, 3, 0};
         gbl.bonus.part2 = TRIGGER{2, 1, 0, 6};  // GlobalSub ends at 5
         gbl.secondary.part1 = TRIGGER{10, 1, 3, 9};
       }, {"goals.primary: part1.target", "goals.primary: part1", "goals.bonus: part2.amount"}},
      {"two players", [] {
         gp[0].player = 1;
         gp[2].player = 1;
       }, {"group 3 \"Group 3\": player"}},
      {"player above the group's count", [] {
         gp[1].number = 2;
         gp[1].player = 3;
       }, {"group 2 \"Group 2\": player"}},
  };
  for (const Case& c : cases) {
    qavtest::Load(qavtest::CleanMission(kGroups, 2));
    c.change();
    EXPECT_EQ(Found(), c.found) << c.fault;
  }
}

TEST_F(TextTest, FindingsSayWhatIsWrong) {
  qavtest::Load(qavtest::CleanMission(kGroups, 0));
  gp[0].start1 = TRIGGER{2, 1, 12, 0};
  gp[1].craft = 90;
  gp[2].player = 5;
  gp[2].number = 2;
  const std::vector<report::Finding> found = report::FindProblems();
  gp[1].start1 = TRIGGER{1, 1, 1, 0};
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].what, "FG <13> does not exist (index 12; the mission has 3 flight groups)");
  EXPECT_EQ(found[1].what, "the group never arrives: it waits on FG <13>, which does not exist");
  EXPECT_EQ(found[2].what, "90 is outside its name table (0..84)");
  EXPECT_EQ(found[3].what, "5 is above the group's number of 2");
  EXPECT_EQ(found[1].group, 0);
  const std::vector<report::Finding> more = report::FindProblems();
  ASSERT_EQ(more.size(), 5u);
  EXPECT_EQ(more[3].what, "the group never arrives: it waits on itself");
  gp[1].start1 = TRIGGER{1, 1, 0, 0};
  EXPECT_EQ(report::FindProblems()[3].what,
            "the group never arrives: it waits on FG 1, which never arrives");
}

// A mission goal whose own words make it hold before anything happens: an Always part joined by
// Or, or two Always parts joined by And. A new mission's goals (all bytes 0) are such goals.
TEST_F(TextTest, CheckFindsMissionGoalsMetAtTheStart) {
  const TRIGGER always{kConditionAlways, 0, 0, 0}, none{kConditionNone, 0, 0, 0},
      destroyed{2, kTargetFlightGroup, 0, 0};
  struct Case {
    TRIGGER part1, part2;
    int op;
    const char* found;  // "field: what", or nullptr
  } cases[] = {
      {destroyed, always, 0, "part2.condition: Always, joined by op Or: the goal is met at the start"},
      {always, destroyed, 0, "part1.condition: Always, joined by op Or: the goal is met at the start"},
      {always, always, 0, "part1.condition: Always, joined by op Or: the goal is met at the start"},
      {always, always, 1,
       "part1.condition: Always, and so is part2, joined by op And: the goal is met at the start"},
      {always, destroyed, 1, nullptr},  // And waits for the other part
      {destroyed, none, 0, nullptr},
      {none, always, 5, "op: 5 is outside its name table (0..1)"},  // no operator
  };
  for (const Case& c : cases) {
    qavtest::Load(qavtest::CleanMission(kGroups, 0));
    gbl.secondary.part1 = c.part1;
    gbl.secondary.part2 = c.part2;
    gbl.secondary.op = static_cast<int8_t>(c.op);
    std::vector<std::string> found;
    for (const report::Finding& f : report::FindProblems())
      found.push_back(f.where + ": " + f.field + ": " + f.what);
    EXPECT_EQ(found, c.found ? std::vector<std::string>{std::string("goals.secondary: ") + c.found}
                             : std::vector<std::string>{})
        << c.part1.condition << " " << c.part2.condition << " " << c.op;
  }
  qavtest::Load(qavtest::CleanMission(kGroups, 0));
  std::memset(&gbl, 0, sizeof gbl);
  EXPECT_EQ(Found(), (std::vector<std::string>{"goals.primary: part1.condition",
                                               "goals.secondary: part1.condition",
                                               "goals.bonus: part1.condition"}));
}

// FG 129 onwards are stored past a signed byte: the check and the dump read them as the
// screens do.
TEST_F(TextTest, IndicesPastASignedByteNameTheirGroups) {
  qavtest::Load(qavtest::CleanMission(130, 1));
  gp[0].start1 = TRIGGER{2, kTargetFlightGroup, static_cast<int8_t>(128), 0};
  gp[1].transport[TRANSPORT_ARRIVAL] = TRANSPORT{static_cast<int8_t>(129), 1};
  msg[0].send1 = SEND{2, kTargetFlightGroup, static_cast<int8_t>(130)};
  EXPECT_EQ(Found(), std::vector<std::string>{"message 1: send1.target"});
  EXPECT_EQ(report::FindProblems()[0].what,
            "FG <131> does not exist (index 130; the mission has 130 flight groups)");
  const std::string dump = text::WriteMissionText();
  EXPECT_NE(dump.find("start1.target = -128  # FG 129\n"), std::string::npos);
  EXPECT_NE(dump.find("transport.0.group = -127  # FG 130\n"), std::string::npos);
}

// The one message is there to show that it adds no finding of its own.
TEST_F(TextTest, AMissionWithNoFlightGroupIsAFinding) {
  qavtest::Load(qavtest::CleanMission(0, 1));
  const std::vector<report::Finding> found = report::FindProblems();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].where + ": " + found[0].field + ": " + found[0].what,
            "mission: group: the mission has no flight group");
}

TEST_F(TextTest, SampleMissionsAreClean) {
  for (const auto& path : qavtest::SampleMissions()) {
    qavtest::Load(qavtest::FileBytes(path));
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // findings themselves.
    EXPECT_EQ(Found(), std::vector<std::string>{}) << path.filename();
  }
}

}  // namespace
