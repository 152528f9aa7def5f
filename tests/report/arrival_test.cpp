// How groups arrive, from their start conditions alone: at the start, after a delay, after
// events in steps, or never, when what they wait for never comes.
#include "report/arrival.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using report::Arrival;

// Each table case clears a list of groups, sets a few start fields through its lambda, and
// compares the whole arrival plan, written as one string by Plan, with the expected one. A group
// left as cleared arrives at the start, so a case sets only what makes it differ. The last test
// instead passes a computed plan to WaitsForEver, one trigger at a time.
constexpr int8_t kCreated = 1, kDestroyed = 2, kAttacked = 3, kSurvived = 9, kNone = 10;
constexpr int8_t kFlightGroup = 1, kShipType = 2, kIff = 5;

// The group is an index from 0, so On(kDestroyed, 0) waits on g[0].
TRIGGER On(int8_t condition, int8_t group) { return TRIGGER{condition, kFlightGroup, group, 0}; }

// "S" at the start, "D" after a delay, "E1", "E2" ... after events of that step, "N" never.
std::string Plan(const std::vector<GROUP>& groups) {
  std::string out;
  for (const report::ArrivalOf& a : report::ArrivalPlan(groups)) {
    if (!out.empty()) out += ' ';
    switch (a.how) {
      case Arrival::start: out += "S"; break;
      case Arrival::delay: out += "D"; break;
      case Arrival::event: out += "E" + std::to_string(a.step); break;
      case Arrival::never: out += "N"; break;
    }
  }
  return out;
}

TEST(ArrivalPlan, GroupsThatCanNeverArrive) {
  struct Case {
    const char* what;
    int groups;
    std::function<void(std::vector<GROUP>&)> set;
    const char* plan;
  } cases[] = {
      {"all at the start, one after a delay", 2, [](auto& g) { g[1].delay_sec = 30; }, "S D"},
      {"a chain of events", 3,
       [](auto& g) {
         // g[0] arrives at the start, so g[1] gets step 1, and g[2], which waits on g[1], step 2.
         // The side left unset is Always and does not hold a group back.
         g[1].start1 = On(kDestroyed, 0);
         g[2].start2 = On(kAttacked, 1);
       },
       "S E1 E2"},
      {"a chain from a group that never arrives", 3,
       [](auto& g) {
         // g[0] waits on its own arrival, and "never" then spreads along the chain.
         g[0].start1 = On(kCreated, 0);
         g[1].start1 = On(kDestroyed, 0);
         g[2].start1 = On(kAttacked, 1);
       },
       "N N N"},
      {"a trigger on itself", 1, [](auto& g) { g[0].start2 = On(kCreated, 0); }, "N"},
      {"a circle", 3,
       [](auto& g) {
         g[0].start1 = On(kCreated, 1);
         g[1].start1 = On(kCreated, 2);
         g[2].start1 = On(kDestroyed, 0);
       },
       "N N N"},
      {"AND with one impossible side", 2,
       [](auto& g) {
         // With start_or left cleared both sides must hold, so the possible start2 cannot save
         // g[1].
         g[0].start1 = On(kCreated, 0);
         g[1].start1 = On(kDestroyed, 0);
         g[1].start2 = TRIGGER{kCreated, kShipType, 3, 0};
       },
       "N N"},
      {"OR with one possible side", 2,
       [](auto& g) {
         g[0].start1 = On(kCreated, 0);
         g[1].start1 = On(kDestroyed, 0);
         g[1].start_or = 1;
         g[1].start2 = TRIGGER{kAttacked, kIff, 1, 0};
       },
       "N E1"},
      {"OR with Always arrives at the start", 2,
       [](auto& g) {
         // start2 stays Always, so under OR the impossible start1 does not matter.
         g[1].start1 = On(kDestroyed, 1);
         g[1].start_or = 1;
       },
       "S S"},
      {"a circle that an OR lets out", 2,
       [](auto& g) {
         g[0].start1 = On(kCreated, 1);
         g[0].start_or = 1;
         // This side does not depend on the circle, so g[0] can arrive and g[1] after it.
         g[0].start2 = TRIGGER{kDestroyed, kShipType, 0, 0};
         g[1].start1 = On(kCreated, 0);
       },
       "E2 E2"},
      {"conditions on a craft type, an IFF or no target may come", 3,
       [](auto& g) {
         g[0].start1 = TRIGGER{kDestroyed, kShipType, 0, 0};
         g[1].start1 = TRIGGER{kDestroyed, kIff, 1, 0};
         g[2].start1 = TRIGGER{kNone, kFlightGroup, 2, 0};
       },
       "E1 E1 E1"},
      {"Survived needs no group in the area", 1, [](auto& g) { g[0].start1 = On(kSurvived, 0); },
       "E1"},
      {"a deleted group's mark, and a group past the last", 2,
       [](auto& g) {
         // As a signed byte 0xFF is -1, which is no group's index.
         g[0].start1 = On(kCreated, static_cast<int8_t>(0xFF));
         g[1].start2 = On(kDestroyed, 2);
       },
       "N N"},
  };
  for (const Case& c : cases) {
    std::vector<GROUP> groups(c.groups);
    // Clearing must come before the case's lambda, or it would wipe the fields set there.
    for (GROUP& g : groups) ClearGroup(&g);
    c.set(groups);
    EXPECT_EQ(Plan(groups), c.plan) << c.what;
  }
}

TEST(ArrivalPlan, WhatWaitsForEver) {
  std::vector<GROUP> groups(2);
  for (GROUP& g : groups) ClearGroup(&g);
  // Group 1 waits on itself and never arrives; group 0 arrives at the start.
  groups[1].start1 = On(kCreated, 1);
  const std::vector<report::ArrivalOf> plan = report::ArrivalPlan(groups);
  EXPECT_FALSE(report::WaitsForEver(On(kDestroyed, 0), plan));
  EXPECT_TRUE(report::WaitsForEver(On(kDestroyed, 1), plan));
  // Index 2 is past the end of this plan of two groups, which counts as waiting for ever.
  EXPECT_TRUE(report::WaitsForEver(On(kDestroyed, 2), plan));
  // Here 1 is a craft type, not the index of the group that never arrives.
  EXPECT_FALSE(report::WaitsForEver(TRIGGER{kDestroyed, kShipType, 1, 0}, plan));
  EXPECT_FALSE(report::WaitsForEver(TRIGGER{0, kFlightGroup, 1, 0}, plan));  // Always
}

}  // namespace
