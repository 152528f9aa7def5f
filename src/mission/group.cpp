#include "mission/group.h"

#include <cstring>

void ClearGroup(GROUP* g) {
  std::memset(g, 0, sizeof *g);
  g->special_ship = 1;
  g->craft = 5;
  g->number = 1;
  g->iff = 1;
  g->ai_rating = 4;
  g->start1.target_type = 1;
  g->start2.target_type = 1;
  g->depart.condition = 10;
  g->depart.target_type = 1;
  for (ORDER& o : g->order) {
    o.sub1_type = 1;
    o.sub2_type = 1;
    o.sub3_type = 1;
    o.sub4_type = 1;
  }
  for (GOAL& goal : g->goal) goal.condition = 10;
}
