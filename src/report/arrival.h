// How the flight groups arrive: from their two start conditions, the operator between them and
// the delay, at the start, after a delay or after another group's event, and which can never
// arrive because what they wait for never happens.
#pragma once
#include <span>
#include <vector>

#include "mission/group.h"

namespace report {

enum class Arrival {
  start,  // the start conditions hold from the start, no delay
  delay,  // they hold from the start; the group comes after its delay
  event,  // it waits for a condition, which may come
  never,  // it waits for ever
};

struct ArrivalOf {
  Arrival how = Arrival::start;
  int step = 0;  // for an event: 1 + the largest step of the groups it waits on (0 for the others)
};

// The flight group a condition needs in the area (created, destroyed, attacked and the like,
// on a flight group): its index as StoredGroup reads it, which may lie past the last group
// (kNoGroupRef for the deleted group's mark); -1 for a condition that needs no one group
// (Always, None, a craft type, an IFF, a mission event).
int GroupWaitedOn(const TRIGGER& t);

// How each of groups arrives. A group never arrives when its start conditions, taken with their
// operator, need a group in the area that itself never arrives (or does not exist); groups that
// wait on each other in a circle never arrive. Every other condition counts as one that may
// come.
std::vector<ArrivalOf> ArrivalPlan(std::span<const GROUP> groups);

// Whether a condition needs a group that never arrives, by a plan of the same groups.
bool WaitsForEver(const TRIGGER& t, std::span<const ArrivalOf> plan);

}  // namespace report
