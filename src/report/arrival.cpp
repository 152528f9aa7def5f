#include "report/arrival.h"

#include <algorithm>

#include "mission/codes.h"
#include "mission/names.h"

namespace report {
namespace {

// The conditions (indices into action) that happen to a flight group only while it is in the
// area: Created to Disabled, and Dropped Off to the second Identified. Survived, None, the
// mission's events and the unknown codes do not.
constexpr bool kNeedsTheGroupThere[kActionNames] = {
    false, true,  true,  true,  true,  true,  true,  true,  true,  false, false, false,
    false, false, false, false, false, false, false, true,  true,  true,  true,
};

bool Holds(const TRIGGER& t, const std::vector<bool>& arrives) {
  const int waited = GroupWaitedOn(t);
  if (waited < 0) return true;
  return waited < static_cast<int>(arrives.size()) && arrives[waited];
}

bool Combined(const GROUP& g, bool first, bool second) {
  return g.start_or != 0 ? first || second : first && second;
}

}  // namespace

int GroupWaitedOn(const TRIGGER& t) {
  if (t.target_type != kTargetFlightGroup || t.condition < 0 || t.condition >= kActionNames ||
      !kNeedsTheGroupThere[t.condition])
    return -1;
  const int named = StoredGroup(t.target);
  return named < 0 ? kNoGroupRef : named;  // the deleted group's mark: past every group
}

std::vector<ArrivalOf> ArrivalPlan(std::span<const GROUP> groups) {
  const size_t n = groups.size();
  // The groups that can arrive: those whose conditions may hold counting only groups already
  // known to arrive, until no more are found. What is left waits on itself or on those left.
  std::vector<bool> arrives(n, false);
  for (bool grown = true; grown;) {
    grown = false;
    for (size_t i = 0; i < n; ++i) {
      const GROUP& g = groups[i];
      if (arrives[i] || !Combined(g, Holds(g.start1, arrives), Holds(g.start2, arrives)))
        continue;
      arrives[i] = true;
      grown = true;
    }
  }
  std::vector<ArrivalOf> plan(n);
  for (size_t i = 0; i < n; ++i) {
    const GROUP& g = groups[i];
    if (!arrives[i]) {
      plan[i].how = Arrival::never;
    } else if (Combined(g, g.start1.condition == kConditionAlways,
                        g.start2.condition == kConditionAlways)) {
      plan[i].how = g.delay_min == 0 && g.delay_sec == 0 ? Arrival::start : Arrival::delay;
    } else {
      plan[i].how = Arrival::event;
      plan[i].step = 1;
    }
  }
  // The steps of the events: one more than the groups waited on, at most one per group (groups
  // that wait on each other in a circle that an OR lets out stop growing there).
  for (size_t round = 0; round < n; ++round) {
    bool grown = false;
    for (size_t i = 0; i < n; ++i) {
      if (plan[i].how != Arrival::event) continue;
      for (const TRIGGER* t : {&groups[i].start1, &groups[i].start2}) {
        const int waited = GroupWaitedOn(*t);
        if (waited < 0 || waited >= static_cast<int>(n) || plan[waited].how == Arrival::never)
          continue;
        const int step = std::min<int>(plan[waited].step + 1, static_cast<int>(n));
        if (step > plan[i].step) {
          plan[i].step = step;
          grown = true;
        }
      }
    }
    if (!grown) break;
  }
  return plan;
}

bool WaitsForEver(const TRIGGER& t, std::span<const ArrivalOf> plan) {
  const int waited = GroupWaitedOn(t);
  return waited >= 0 &&
         (waited >= static_cast<int>(plan.size()) || plan[waited].how == Arrival::never);
}

}  // namespace report
