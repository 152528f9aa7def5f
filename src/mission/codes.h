// The game's codes that the editor gives meaning to, named once for the records, the screens,
// the sample generator and the tests.
#pragma once
#include <cstdint>

// Trigger and send conditions (index into action): "Always" and "None" take no target.
constexpr int8_t kConditionAlways = 0;
constexpr int8_t kConditionNone = 10;

// Target types (index into depend): what a trigger's or an order's target names.
constexpr int8_t kTargetNone = 0;         // no target (an order's)
constexpr int8_t kTargetFlightGroup = 1;  // a flight-group index
constexpr int8_t kTargetShipType = 2;     // a DepShip index
constexpr int8_t kTargetIff = 5;          // an IFF index
constexpr int8_t kTargetGlobal = 7;       // a global index (an order's)

// A goal condition (index into cmp) of "None": no goal.
constexpr int8_t kGoalNone = 10;
