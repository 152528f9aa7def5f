#include "mission/target.h"

#include <cstdio>

#include "mission/codes.h"
#include "mission/grouplabel.h"
#include "mission/names.h"

const TargetForm kTriggerTarget = {.group_index = true, .craft = ship, .craft_shift = 1};
const TargetForm kMessageTarget = {.group_index = false, .craft = DepShip, .craft_shift = 0};

std::string TargetPrefix(int target_type, int target, const TargetForm& form) {
  char text[64];
  switch (target_type) {
    case kTargetFlightGroup: {
      const GroupLabel group = GroupNumberOf(target);
      if (form.group_index)
        std::snprintf(text, sizeof text, "(%d) FG %s ", target, group.c_str());
      else
        std::snprintf(text, sizeof text, "FG %s ", group.c_str());
      break;
    }
    case kTargetShipType: {
      const CodeName craft = NameOf(form.craft, target + form.craft_shift);
      if (craft.named())
        std::snprintf(text, sizeof text, "%s ", craft.c_str());
      else
        std::snprintf(text, sizeof text, "<%d> ", target);
      break;
    }
    case kTargetIff:
      std::snprintf(text, sizeof text, "IFF: %s ", NameOf(IFF, target).c_str());
      break;
    default: return "";
  }
  return text;
}
