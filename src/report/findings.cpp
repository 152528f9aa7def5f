// The check of a mission: what the screens would use that cannot hold.
#include "report/findings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "mission/codes.h"
#include "mission/fields.h"
#include "mission/format.h"
#include "mission/goals.h"
#include "mission/group.h"
#include "mission/grouplabel.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "platform/cp437.h"
#include "report/arrival.h"

namespace report {
namespace {

using namespace fields;
constexpr const char* kMissionWhere = "mission";

// Far above the records a mission holds: places of groups, messages and goals apart.
constexpr int kMaxPlaces = 1 << 16;

struct Placed {
  int place;
  Finding finding;
};

// Names a group by its 1-based number and its name. strnlen bounds the name by its array, so one
// that fills it without a closing zero is not read past its end.
std::string GroupWhere(int i) {
  std::string where = std::string(kGroupTable) + " " + std::to_string(i + 1) + " \"";
  const char* name = gp[i].name;
  cp437::AppendGlyphs(where, reinterpret_cast<const uint8_t*>(name),
                      strnlen(name, sizeof gp[i].name));
  return where + "\"";
}

class Checker {
 public:
  explicit Checker(std::vector<Placed>& out) : out_(out) {}

  // What the findings from here concern: a group, a message, or (both -1) the mission goal set
  // goal when it is 0 or more, else the whole mission.
  void Concerns(int group, int message, int goal = -1) {
    group_ = group;
    message_ = message;
    // The place in the file, which orders the findings of every kind.
    place_ = group >= 0     ? 1 + group
             : message >= 0 ? 1 + kMaxPlaces + message
             : goal >= 0    ? 1 + 2 * kMaxPlaces + goal
                            : 0;
  }

  void Add(const std::string& where, const std::string& field, const std::string& what) {
    out_.push_back({place_, Finding{where, field, what, group_, message_}});
  }

  void Record(const fields::Record& r, const uint8_t* base, const std::string& where,
              const std::string& path) {
    // The gate is judged once for each record, from that record's own bytes; while it is closed
    // the gated fields are not checked.
    const bool open = GateOpen(r, base);
    for (const Field& f : r.fields) {
      if (f.gated && !open) continue;
      const uint8_t* p = base + f.offset;
      const std::string key = path + f.key;
      if (f.kind == Kind::record) {
        // Descends with the element's address as the new base, since the offsets in a sub-record's
        // table count from its own start. The path grows with it: a field "a" with two elements
        // gives "a.0." and "a.1.", a single one just "a.".
        for (int i = 0; i < f.count; ++i)
          Record(*f.sub, p + i * f.size, where,
                 f.count == 1 ? key + "." : key + "." + std::to_string(i) + ".");
      } else if (f.kind == Kind::number && f.count == 1) {
        Number(f, base, NumberAt(f, p), where, key);
      }
    }
  }

 private:
  void Number(const Field& f, const uint8_t* base, long v, const std::string& where,
              const std::string& key) {
    switch (f.refers) {
      case Refers::code:
        Code(f.table, v, where, key);
        return;
      case Refers::group:
        Group(StoredGroup(v), where, key);
        return;
      case Refers::target:
      case Refers::order_target: {
        const int type = static_cast<int8_t>(base[f.type_at]);
        if (type == kTargetFlightGroup) {
          Group(StoredGroup(v), where, key);
        } else if (const char* const* table = TargetTable(f.refers, type)) {
          Code(table, v, where, key);
        }
        return;
      }
      case Refers::nothing:
      case Refers::and_or:
      case Refers::special_craft:
        return;
    }
  }

  void Code(const char* const* table, long v, const std::string& where, const std::string& key) {
    if (NameOf(table, v).named()) return;
    // Counts the names from 0 up to the first value without one, to tell the valid range: a table
    // of 5 names is reported as 0..4.
    int n = 0;
    while (NameOf(table, n).named()) ++n;
    Add(where, key,
        std::to_string(v) + " is outside its name table (0.." +
                               std::to_string(n - 1) + ")");
  }

  // v is an index from 0, while the text shows the label GroupNumberOf makes of it; the message
  // gives both, so that the finding can be matched with the stored value.
  void Group(long v, const std::string& where, const std::string& key) {
    const GroupLabel number = GroupNumberOf(v);
    if (number.named()) return;
    Add(where, key,
        std::string("FG ") + number.c_str() + " does not exist (index " +
                               std::to_string(v) + "; the mission has " +
                               std::to_string(tie.groups) +
                               (tie.groups == 1 ? " flight group)" : " flight groups)"));
  }

  std::vector<Placed>& out_;
  int group_ = -1, message_ = -1, place_ = 0;
};

// Slot 14 of the points, never shown, holds a copy of slot 0 (Arrival Point 1), which the
// waypoint editor keeps; a file that breaks the rule is a finding on the first axis that differs.
void HiddenSlotCopies(const GROUP& g, const std::string& where, Checker& c) {
  const int last = kWaypointSlots - 1;
  const int16_t* axes[] = {g.wp_x, g.wp_y, g.wp_z};
  const size_t at[] = {offsetof(GROUP, wp_x), offsetof(GROUP, wp_y), offsetof(GROUP, wp_z)};
  for (int a = 0; a < 3; ++a) {
    if (axes[a][last] == axes[a][0]) continue;
    c.Add(where, std::string(FieldAt(kGroupRecord, at[a])->key) + "." + std::to_string(last),
          Format("slot %d holds %d, %d, %d and slot 0 (%s) %d, %d, %d: slot %d is a copy of it",
                 last, g.wp_x[last], g.wp_y[last], g.wp_z[last], kPointLabels[0], g.wp_x[0],
                 g.wp_y[0], g.wp_z[0], last));
    return;
  }
}

// The goal set that a field of the goals record stands for, in the mission in memory.
const GOALSET& GoalSetAt(const Field& set) {
  return *reinterpret_cast<const GOALSET*>(reinterpret_cast<const uint8_t*>(&gbl) + set.offset);
}

// A mission goal met before anything happens: one part Always, joined by Or, or both parts
// Always, joined by And. The finding names the part that makes it so.
void GoalMetAtStart(const Field& set, Checker& c) {
  const GOALSET& g = GoalSetAt(set);
  const bool always1 = g.part1.condition == kConditionAlways;
  const bool always2 = g.part2.condition == kConditionAlways;
  const Record& r = *set.sub;
  const char* part = FieldAt(r, offsetof(GOALSET, part1))->key;
  const char* other = FieldAt(r, offsetof(GOALSET, part2))->key;
  if (!always1) std::swap(part, other);
  const std::string field = std::string(part) + "." +
                            FieldAt(*FieldAt(r, part)->sub, offsetof(TRIGGER, condition))->key;
  const std::string where = std::string(kGoalsTable) + "." + set.key;
  const std::string op = FieldAt(r, offsetof(GOALSET, op))->key;
  if (g.op == 0 && (always1 || always2))
    c.Add(where, field,
          "Always, joined by " + op + " " + GoalOperatorText(g.op) +
              ": the goal is met at the start");
  else if (g.op == 1 && always1 && always2)
    c.Add(where, field,
          std::string("Always, and so is ") + other + ", joined by " + op + " " +
              GoalOperatorText(g.op) + ": the goal is met at the start");
}

// Every mission has its player's group: the editor never deletes the last one, but a file or a
// text may have none.
void NoGroups(Checker& c) {
  c.Concerns(-1, -1);
  if (tie.groups == 0) c.Add(kMissionWhere, kGroupTable, "the mission has no flight group");
}

// References to groups that do not exist and codes outside their name tables, in every record.
void Fields(Checker& c) {
  for (int i = 0; i < tie.groups; ++i) {
    c.Concerns(i, -1);
    c.Record(kGroupRecord, reinterpret_cast<const uint8_t*>(&gp[i]), GroupWhere(i), "");
  }
  for (int i = 0; i < tie.messages; ++i) {
    c.Concerns(-1, i);
    c.Record(kMessageRecord, reinterpret_cast<const uint8_t*>(&msg[i]),
             std::string(kMessageTable) + " " + std::to_string(i + 1), "");
  }
  const uint8_t* goals = reinterpret_cast<const uint8_t*>(&gbl);
  int set = 0;
  for (const Field& f : kGoalsRecord.fields) {
    c.Concerns(-1, -1, set++);
    c.Record(*f.sub, goals + f.offset, std::string(kGoalsTable) + "." + f.key, "");
  }
}

void HiddenSlots(Checker& c) {
  for (int i = 0; i < tie.groups; ++i) {
    c.Concerns(i, -1);
    HiddenSlotCopies(gp[i], GroupWhere(i), c);
  }
}

// A second player's group, and a player past the group's count.
void Players(Checker& c) {
  const char* player = FieldAt(kGroupRecord, offsetof(GROUP, player))->key;
  const char* number = FieldAt(kGroupRecord, offsetof(GROUP, number))->key;
  int first_player = -1;
  for (int i = 0; i < tie.groups; ++i) {
    const GROUP& g = gp[i];
    if (g.player == 0) continue;
    c.Concerns(i, -1);
    if (first_player < 0) {
      first_player = i;
    } else {
      c.Add(GroupWhere(i), player,
            std::to_string(g.player) + ", and " + GroupWhere(first_player) +
                " carries a player value too");
    }
    if (g.player > g.number)
      c.Add(GroupWhere(i), player,
            std::to_string(g.player) + " is above the group's " + number + " of " +
                std::to_string(g.number));
  }
}

void GoalsMetAtStart(Checker& c) {
  int set = 0;
  for (const Field& f : kGoalsRecord.fields) {
    c.Concerns(-1, -1, set++);
    GoalMetAtStart(f, c);
  }
}

// What a condition waits for that never comes: "FG 4, which never arrives", "itself".
std::string NeverComes(int waited, int self) {
  if (waited == self) return "itself";
  const GroupLabel label = GroupNumberOf(StoredGroup(waited));
  return std::string("FG ") + label.c_str() +
         (label.named() ? ", which never arrives" : ", which does not exist");
}

// Groups whose start conditions wait for ever, and the mission goals that name them.
void NeverArrives(Checker& c) {
  const std::vector<ArrivalOf> plan =
      ArrivalPlan(std::span<const GROUP>(gp, std::max<int>(tie.groups, 0)));
  const struct {
    size_t at;
    const TRIGGER GROUP::*trigger;
  } starts[] = {{offsetof(GROUP, start1), &GROUP::start1}, {offsetof(GROUP, start2), &GROUP::start2}};
  for (int i = 0; i < tie.groups; ++i) {
    if (plan[i].how != Arrival::never) continue;
    c.Concerns(i, -1);
    for (const auto& s : starts) {
      const TRIGGER& t = gp[i].*s.trigger;
      if (!WaitsForEver(t, plan)) continue;
      c.Add(GroupWhere(i), FieldAt(kGroupRecord, s.at)->key,
            "the group never arrives: it waits on " + NeverComes(GroupWaitedOn(t), i));
      break;  // the first condition that holds it back says why
    }
  }
  int set = 0;
  for (const Field& f : kGoalsRecord.fields) {
    c.Concerns(-1, -1, set++);
    const GOALSET& goal = GoalSetAt(f);
    const struct {
      size_t at;
      const TRIGGER& part;
    } parts[] = {{offsetof(GOALSET, part1), goal.part1}, {offsetof(GOALSET, part2), goal.part2}};
    for (const auto& p : parts)
      if (WaitsForEver(p.part, plan))
        c.Add(std::string(kGoalsTable) + "." + f.key, FieldAt(*f.sub, p.at)->key,
              "the goal names " + NeverComes(GroupWaitedOn(p.part), -1));
  }
}

// The kinds of finding: each adds its own, and all go out in the order of the places they
// concern (the whole mission, each group, each message, each goal), kind by kind within one.
using FindingKind = void (*)(Checker&);
constexpr FindingKind kKinds[] = {NoGroups, Fields, HiddenSlots, Players, GoalsMetAtStart,
                                  NeverArrives};

}  // namespace

std::vector<Finding> FindProblems() {
  std::vector<Placed> placed;
  Checker c(placed);
  for (const FindingKind kind : kKinds) kind(c);
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.place < b.place; });
  std::vector<Finding> out;
  out.reserve(placed.size());
  for (Placed& p : placed) out.push_back(std::move(p.finding));
  return out;
}

}  // namespace report
