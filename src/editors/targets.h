// The pick lists of a condition and of a target, as the trigger, goal, radio-message and order
// editors offer them. Positions are screen positions.
#pragma once
#include <cstdint>

#include "mission/names.h"
#include "scrn/twclass.h"

constexpr int kConditionListWidth = 25;  // the condition and the target-type lists
constexpr int kTargetListWidth = 30;     // the lists of a target, and of a goal's amount

// The condition: a list over action at `at`, titled "Action". Esc keeps the condition.
int8_t PickCondition(Pos at, int8_t condition);

// Where the screens that pick a target differ.
struct TargetPick {
  const char* const* types = depend;  // the type list
  bool keep_group_on_esc = false;     // Esc in the chooser keeps the target, else names group 1
  bool globals = false;               // type 7 picks from global, else keeps its target
};

// The type from a list at `at`, then, by the new type, the target: a craft type, an IFF code or
// a flight group through the chooser; other types keep their target. Esc in a list keeps what
// was there.
void PickTarget(Pos at, int8_t* type, int8_t* target, const TargetPick& pick = {});
