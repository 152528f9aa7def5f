/*
 * Finds, names and rewrites the flight-group indices stored across the mission, all driven by one
 * table of byte offsets, kPlaces. GroupRefsInUse pairs each place with each record of its owner
 * and keeps the pairs InUse accepts; RefByte turns such a pair back into an address, and the other
 * functions build on these two. A GroupRef holds a record number, not a pointer, so it goes stale
 * once groups or messages are moved or deleted. The records and their counts are the globals gp,
 * msg, gbl and tie.
 */
#include "mission/references.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "mission/codes.h"
#include "mission/format.h"
#include "mission/goals.h"
#include "mission/tieclass.h"

namespace {

// The largest mission holds no more groups than its file can.
static_assert((kFileSizeLimit - kFixedSections) / kGroupSize < kNoGroupRef);

constexpr uint16_t At(size_t offset) { return static_cast<uint16_t>(offset); }

// A trigger: its condition, its target type, its target.
#define TRIGGER_PLACE(owner, trigger, in_use, what)                                    \
  RefPlace {                                                                           \
    owner, At((trigger) + offsetof(TRIGGER, target)), in_use,                          \
        At((trigger) + offsetof(TRIGGER, condition)),                                  \
        static_cast<int16_t>((trigger) + offsetof(TRIGGER, target_type)), what         \
  }
#define GROUP_TRIGGER(member, what) \
  TRIGGER_PLACE(RefOwner::group, offsetof(GROUP, member), fields::Gate::not_always_none, what)
// The label is null because RefLabel names a message by its number alone and never reads what for
// this owner.
#define MESSAGE_SEND(member) \
  TRIGGER_PLACE(RefOwner::message, offsetof(MESSAGE, member), fields::Gate::not_always, nullptr)
// The record is the whole of gbl, so the offset adds the set's place in it to the part's place in
// the set.
#define GOAL_PART(set, part, what)                                                     \
  TRIGGER_PLACE(RefOwner::goals, offsetof(GLOBALGOALS, set) + offsetof(GOALSET, part), \
                fields::Gate::not_always_none, what)
// A transport has no target type byte; the -1 makes InUse look at the method alone.
#define TRANSPORT_GROUP(k, what)                                                         \
  RefPlace {                                                                             \
    RefOwner::group, At(offsetof(GROUP, transport[k]) + offsetof(TRANSPORT, group)),     \
        fields::Gate::nonzero, At(offsetof(GROUP, transport[k]) + offsetof(TRANSPORT, method)), \
        -1, what                                                                         \
  }
// The four targets of an order share its code as their switch, but each has its own type byte.
#define ORDER_TARGET(k, target, type, what)                                                   \
  RefPlace {                                                                                  \
    RefOwner::group, At(offsetof(GROUP, order[k]) + offsetof(ORDER, target)), fields::Gate::nonzero, \
        At(offsetof(GROUP, order[k]) + offsetof(ORDER, code)),                                \
        static_cast<int16_t>(offsetof(GROUP, order[k]) + offsetof(ORDER, type)), what         \
  }
#define ORDER_TARGETS(k, what)                                                    \
  ORDER_TARGET(k, sub1, sub1_type, what), ORDER_TARGET(k, sub2, sub2_type, what), \
      ORDER_TARGET(k, sub3, sub3_type, what), ORDER_TARGET(k, sub4, sub4_type, what)

// A stored index without a row here would be missed by renumbering and go on holding its old
// number. Row order sets the order of references within a record. GroupRef keeps pointers to these
// rows, which last for the whole run.
const RefPlace kPlaces[] = {
    GROUP_TRIGGER(start1, "start 1"),
    GROUP_TRIGGER(start2, "start 2"),
    GROUP_TRIGGER(depart, "depart"),
    TRANSPORT_GROUP(TRANSPORT_ARRIVAL, "arrival"),
    TRANSPORT_GROUP(TRANSPORT_DEPARTURE, "departure"),
    TRANSPORT_GROUP(TRANSPORT_ALT1, "alternate 1"),
    TRANSPORT_GROUP(TRANSPORT_ALT2, "alternate 2"),
    ORDER_TARGETS(0, "order 1"),
    ORDER_TARGETS(1, "order 2"),
    ORDER_TARGETS(2, "order 3"),
    MESSAGE_SEND(send1),
    MESSAGE_SEND(send2),
    GOAL_PART(primary, part1, "primary goal 1"),
    GOAL_PART(primary, part2, "primary goal 2"),
    GOAL_PART(secondary, part1, "secondary goal 1"),
    GOAL_PART(secondary, part2, "secondary goal 2"),
    GOAL_PART(bonus, part1, "bonus goal 1"),
    GOAL_PART(bonus, part2, "bonus goal 2"),
};

#undef TRIGGER_PLACE
#undef GROUP_TRIGGER
#undef TRANSPORT_GROUP
#undef ORDER_TARGET
#undef ORDER_TARGETS
#undef MESSAGE_SEND
#undef GOAL_PART

// The type is tested first because the same byte can hold something else: with target type 5, "IFF
// code", a target of 2 is an IFF, and renumbering it as a group would corrupt the condition.
bool InUse(const RefPlace& p, const uint8_t* record) {
  if (p.type_at >= 0 && static_cast<int8_t>(record[p.type_at]) != kTargetFlightGroup) return false;
  return fields::GateIsOpen(p.in_use, static_cast<int8_t>(record[p.switch_at]));
}

// Does no range check: record must be below RecordCount of the same owner. It is ignored for the
// goals, which are a single record.
uint8_t* RecordOf(RefOwner owner, int record) {
  switch (owner) {
    case RefOwner::group:
      return reinterpret_cast<uint8_t*>(&gp[record]);
    case RefOwner::message:
      return reinterpret_cast<uint8_t*>(&msg[record]);
    case RefOwner::goals:
      return reinterpret_cast<uint8_t*>(&gbl);
  }
  return nullptr;
}

// A negative count is taken as 0, so the loops over records do not run.
int RecordCount(RefOwner owner) {
  switch (owner) {
    case RefOwner::group:
      return std::max<int>(tie.groups, 0);
    case RefOwner::message:
      return std::max<int>(tie.messages, 0);
    case RefOwner::goals:
      return 1;
  }
  return 0;
}

// Counts places, not different groups: an order whose four targets all name one group adds 4. The
// record need not belong to the mission in memory.
int CountIn(RefOwner owner, const uint8_t* record) {
  int n = 0;
  for (const RefPlace& p : kPlaces)
    if (p.owner == owner && InUse(p, record)) ++n;
  return n;
}

}  // namespace

std::span<const RefPlace> GroupRefPlaces() { return kPlaces; }

std::vector<GroupRef> GroupRefsInUse() {
  std::vector<GroupRef> out;
  for (RefOwner owner : {RefOwner::group, RefOwner::message, RefOwner::goals}) {
    const int count = RecordCount(owner);
    for (int record = 0; record < count; ++record) {
      const uint8_t* base = RecordOf(owner, record);
      for (const RefPlace& p : kPlaces)
        if (p.owner == owner && InUse(p, base)) out.push_back(GroupRef{&p, record});
    }
  }
  return out;
}

// Points into the live record, so writing through it changes the mission.
uint8_t* RefByte(const GroupRef& r) { return RecordOf(r.place->owner, r.record) + r.place->at; }

// Judged by the present tie.groups: with 5 groups, index 4 is a group and index 5 gives -1.
int RefGroup(const GroupRef& r) {
  const int index = StoredGroup(*RefByte(r));
  return index < tie.groups ? index : -1;
}

std::string RefLabel(const GroupRef& r) {
  switch (r.place->owner) {
    case RefOwner::group:
      return Format("FG %d %s", r.record + 1, r.place->what);
    case RefOwner::message:
      return Format("message %d", r.record + 1);
    case RefOwner::goals:
      return r.place->what;
  }
  return {};
}

// i must be a real group index; -1 would match every reference that names no group.
std::vector<std::string> ReferrersOf(int i) {
  std::vector<std::string> out;
  for (const GroupRef& r : GroupRefsInUse()) {
    if (RefGroup(r) != i) continue;
    if (r.place->owner == RefOwner::group && r.record == i) continue;  // goes with the group
    std::string label = RefLabel(r);
    // Places can share a label, such as the four targets of one order or both send conditions of a
    // message, so duplicates are dropped here.
    if (std::find(out.begin(), out.end(), label) == out.end()) out.push_back(std::move(label));
  }
  return out;
}

int GroupRefsIn(const GROUP& g) {
  return CountIn(RefOwner::group, reinterpret_cast<const uint8_t*>(&g));
}

int GroupRefsIn(const MESSAGE& m) {
  return CountIn(RefOwner::message, reinterpret_cast<const uint8_t*>(&m));
}

// The list is complete before the first write, and each byte is mapped once, so a map that swaps 2
// and 3 works without turning a 2 into 3 and back. Call it while tie.groups still covers the old
// numbering: if the count is lowered first, references to the last group read as naming none and
// are skipped.
void RenumberGroupRefs(int (*map)(int named, int arg), int arg) {
  for (const GroupRef& r : GroupRefsInUse()) {
    const int named = RefGroup(r);
    if (named >= 0) *RefByte(r) = static_cast<uint8_t>(map(named, arg));
  }
}
