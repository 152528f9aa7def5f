/*
 * Zeroes a flight-group record, then sets the fields whose default is not 0.
 */
#include "mission/group.h"

#include <cstring>

void ClearGroup(GROUP* g) {
  std::memset(g, 0, sizeof *g);
  // Equal to number below, so no craft carries the special cargo.
  g->special_ship = 1;
  g->craft = 5;
  g->number = 1;
  g->iff = 1;
  g->ai_rating = 4;
  g->start1.target_type = kTargetFlightGroup;
  g->start2.target_type = kTargetFlightGroup;
  // 0 would read as Always.
  g->depart.condition = kConditionNone;
  g->depart.target_type = kTargetFlightGroup;
  for (ORDER& o : g->order) {
    o.sub1_type = kTargetFlightGroup;
    o.sub2_type = kTargetFlightGroup;
    o.sub3_type = kTargetFlightGroup;
    o.sub4_type = kTargetFlightGroup;
  }
  for (GOAL& goal : g->goal) goal.condition = kGoalNone;
}
