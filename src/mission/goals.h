// The mission-level goals: three goal records of 28 bytes, primary, secondary and bonus.
#pragma once
#include <cstddef>
#include <cstdint>

#include "mission/group.h"

struct GOALSET {
  uint8_t bytes_00[2];   // not interpreted
  TRIGGER part1;
  TRIGGER part2;
  uint8_t bytes_0a[17];  // not interpreted
  int8_t op;             // 1 And, 0 Or
};
static_assert(sizeof(GOALSET) == 28);
static_assert(offsetof(GOALSET, bytes_00) == 0);
static_assert(offsetof(GOALSET, part1) == 2);
static_assert(offsetof(GOALSET, part2) == 6);
static_assert(offsetof(GOALSET, bytes_0a) == 10);
static_assert(offsetof(GOALSET, op) == 27);

// The global-goals block of the mission file.
struct GLOBALGOALS {
  GOALSET primary;
  GOALSET secondary;
  GOALSET bonus;
};
static_assert(sizeof(GLOBALGOALS) == 84);
static_assert(offsetof(GLOBALGOALS, primary) == 0);
static_assert(offsetof(GLOBALGOALS, secondary) == 28);
static_assert(offsetof(GLOBALGOALS, bonus) == 56);
