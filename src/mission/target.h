// How a condition's target is named before the condition's name: flight-group triggers, mission
// goals and radio-message conditions share the rule and differ only in the form below.
#pragma once
#include <string>

// The form a screen names a target in.
struct TargetForm {
  bool group_index;          // a flight group as "(3) FG 4 ": its stored index, then its number
  const char* const* craft;  // a craft type is entry target + craft_shift of this table
  int craft_shift;
};
// Flight-group triggers and mission goals: "(3) FG 4 ", the craft from ship[target + 1], so a
// target of -1 reads "None".
extern const TargetForm kTriggerTarget;
// Radio-message conditions: "FG 4 ", the craft from DepShip[target].
extern const TargetForm kMessageTarget;

// "(3) FG 4 ", "FG <5> ", "X-W ", "<90> ", "IFF: Imperial ", or "" for a type that names no
// target. A code that names nothing shows in angle brackets.
std::string TargetPrefix(int target_type, int target, const TargetForm& form);
