/*
 * Turns stored codes into display text: special values are answered first, the rest are looked up
 * in name tables or printed as numbers. Trigger, goal-part and send conditions share TargetPrefix
 * for their target and the action table for what happens to it. TransportText also reads the group
 * count in tie, so its wording depends on the mission in memory.
 */
#include "mission/wording.h"

#include <cstdio>

#include "mission/codes.h"
#include "mission/format.h"
#include "mission/grouplabel.h"
#include "mission/names.h"
#include "mission/target.h"
#include "mission/tieclass.h"

namespace {
constexpr int kTransportHyperspace = 0;  // a transport's method; anything else is a mother ship
}  // namespace

std::string TriggerText(const TRIGGER& t, const char* always) {
  if (t.condition == kConditionAlways) return always;
  if (t.condition == kConditionNone) return "NONE";
  return TargetPrefix(t.target_type, t.target, kTriggerTarget) +
         NameOf(action, t.condition).c_str();
}

std::string StartText(const TRIGGER& t) { return TriggerText(t, "ALWAYS"); }
std::string DepartText(const TRIGGER& t) { return TriggerText(t, "Always"); }

std::string GoalText(const GOAL& goal) {
  if (goal.condition == kGoalNone) return "None";
  return Format("%s, %s", NameOf(cmp, goal.condition).c_str(),
                NameOf(sub_mission, goal.amount).c_str());
}

std::string SpecialShipText(const GROUP& g) {
  // The random flag wins, whatever special_ship holds.
  if (g.special_random == 1) return "Random";
  // A group's own number, not a zero or -1, stands for no special craft; other values count from
  // 0, so 1 reads "02".
  if (g.special_ship == g.number) return "None";
  return Format("%.2d", g.special_ship + 1);
}

std::string OrderTargetText(int type, int target) {
  switch (type) {
    case kTargetNone: return "[...]";
    case kTargetFlightGroup: return Format("FG %s", GroupNumberOf(StoredGroup(target)).c_str());
    // DepShip is indexed by the target itself, with no shift as in the trigger form.
    case kTargetShipType: return Format("Any %s", NameOf(DepShip, target).c_str());
    case kTargetIff: return Format("Any %s", NameOf(IFF, target).c_str());
    case kTargetGlobal: return Format("GLOBAL %s", NameOf(global, target).c_str());
    default: return "";
  }
}

std::string TransportText(const TRANSPORT& t) {
  if (t.method == kTransportHyperspace) return "HyperSpace";
  const int group = StoredGroup(t.group);
  if (group < 0 || group >= tie.groups)  // no such group: its number, never a read past gp
    return Format("FG (%.02d) %s", group, GroupNameOf(group).c_str());
  // The craft is looked up only here, once the index is known to be in range; the number in
  // brackets is that index, counted from 0.
  return Format("FG (%.02d) %s %s", group, GroupCraftOf(group).c_str(),
                GroupNameOf(group).c_str());
}

std::string GoalPartText(const TRIGGER& t) {
  if (t.condition == kConditionAlways) return "Always";
  if (t.condition == kConditionNone) return "None";
  return TargetPrefix(t.target_type, t.target, kTriggerTarget) +
         NameOf(action, t.condition).c_str() + " [ " + NameOf(GlobalSub, t.amount).c_str() + " ]";
}

std::string GoalOperatorText(int op) {
  // Only 0 and 1 may index goal_op; 7, for example, is printed as "07".
  if (op == 0 || op == 1) return goal_op[op];
  return Format("%.02d", op);
}

std::string IffStateText(int state) {
  if (state == 1) return "On";
  if (state == 0) return "Off";
  return Format("<%d>", state);
}

char* ConditionText(const SEND& s, char* buf, size_t size) {
  // With no room even for the terminator, buf is left untouched; otherwise snprintf cuts a long
  // text to size - 1 characters.
  if (size == 0) return buf;
  if (s.condition == kConditionAlways) {
    std::snprintf(buf, size, "ALWAYS");
    return buf;
  }
  const std::string target = TargetPrefix(s.target_type, s.target, kMessageTarget);
  std::snprintf(buf, size, "%s%s", target.c_str(), NameOf(action, s.condition).c_str());
  return buf;
}

const char* OperatorText(int op, bool padded) {
  // Only 0 means AND, so an unexpected code still reads as OR and never indexes past and_or[1].
  if (op == 0) return and_or[0];
  return padded ? "OR " : and_or[1];
}

const char* OnOffText(int talk) { return talk == 0 ? "OFF" : "ON"; }

// The precision pads with zeros: 2 and 5 give "02:05".
std::string DelayText(int minutes, int seconds) { return Format("%.2d:%.2d", minutes, seconds); }

std::string SpeedText(int throttle) { return Format("%d%% Pwr", throttle * kPercentPerStep); }

std::string BonusText(int bonus_points) { return std::to_string(bonus_points * kBonusUnit); }
