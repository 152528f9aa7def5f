/*
 * Builds the words for a condition's target, with the form choosing the craft table and group
 * style; a prefix that is not empty ends in a space, so callers append the condition's name
 * directly.
 */
#include "mission/target.h"

#include "mission/codes.h"
#include "mission/format.h"
#include "mission/group.h"
#include "mission/grouplabel.h"
#include "mission/names.h"

const TargetForm kTriggerTarget = {.group_index = true, .craft = ship, .craft_shift = 1};
const TargetForm kMessageTarget = {.group_index = false, .craft = DepShip, .craft_shift = 0};

std::string TargetPrefix(int target_type, int target, const TargetForm& form) {
  switch (target_type) {
    case kTargetFlightGroup: {
      const int index = StoredGroup(target);
      const GroupLabel group = GroupNumberOf(index);
      return form.group_index ? Format("(%d) FG %s ", index, group.c_str())
                              : Format("FG %s ", group.c_str());
    }
    case kTargetShipType: {
      const CodeName craft = NameOf(form.craft, target + form.craft_shift);
      // The number shown is the stored target, without the shift: in the trigger form 90 is looked
      // up as entry 91 but reads "<90>" when that has no name.
      return craft.named() ? Format("%s ", craft.c_str()) : Format("<%d> ", target);
    }
    case kTargetIff: return Format("IFF: %s ", NameOf(IFF, target).c_str());
    default: return "";
  }
}
