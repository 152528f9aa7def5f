/*
 * Each choice comes back as a signed byte; for a target, the type is stored first and then decides
 * which list, if any, sets the second byte.
 */
#include "editors/targets.h"

#include "editors/chooser.h"
#include "mission/codes.h"
#include "scrn/picklist.h"

int8_t PickCondition(Pos at, int8_t condition) {
  return static_cast<int8_t>(
      GetPickList(at.x, at.y, kConditionListWidth, action, condition, "Action"));
}

// The old target isn't reset when the type changes, so its number carries over into the new type's
// list.
void PickTarget(Pos at, int8_t* type, int8_t* target, const TargetPick& pick) {
  *type = static_cast<int8_t>(
      GetPickList(at.x, at.y, kConditionListWidth, pick.types, *type, "Depend Type"));
  const auto list = [&](const char* const* table, const char* title) {
    *target = static_cast<int8_t>(GetPickList(at.x, at.y, kTargetListWidth, table, *target, title));
  };
  switch (*type) {
    case kTargetShipType: list(DepShip, "Ship Type"); break;
    case kTargetIff: list(IFF, "IFF: Code"); break;
    // The second argument is the Esc result: from target 5, it is 5 with keep_group_on_esc,
    // otherwise 0.
    case kTargetFlightGroup:
      *target = static_cast<int8_t>(SelectFlightsOn(*target, pick.keep_group_on_esc ? *target : 0));
      break;
    case kTargetGlobal:
      if (pick.globals) list(global, "Globals");
      break;
    default: break;
  }
}
