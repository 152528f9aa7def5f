// Every place the mission stores a flight-group index: the table of its kinds, the references in
// use, who names a group, and the renumbering that keeps them naming the same groups.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mission/fields.h"
#include "mission/group.h"
#include "mission/message.h"

// The record a stored index lives in.
enum class RefOwner : uint8_t { group, message, goals };

// One kind of stored flight-group reference.
struct RefPlace {
  RefOwner owner;
  uint16_t at;          // the index byte, within its record
  fields::Gate in_use;  // when the index names a group for the game: the screens show it then
  uint16_t switch_at;   // the byte in_use reads: a condition, a mother ship's method, an order's
                        // code (Stationary, 0, does nothing: a new group's orders are
                        // Stationary on FG 1)
  int16_t type_at;      // the target type, which must also be Flight Group; -1 for none
  const char* what;     // how the reference is named: "start 1", "arrival", "primary goal 1"
};

// The table of every kind: triggers, transports and order targets of a group, the two send
// conditions of a radio message, the six parts of the mission goals. Radio messages are named by
// nothing; the player's group is a byte of its own record and goes wherever the record goes.
std::span<const RefPlace> GroupRefPlaces();

// One reference in use in the mission in memory.
struct GroupRef {
  const RefPlace* place;
  int record;  // the group or message that holds it; 0 for the mission goals
};

// Every reference in use, in the order of the groups, the messages and the goals.
std::vector<GroupRef> GroupRefsInUse();
// The stored byte of a reference.
uint8_t* RefByte(const GroupRef& r);
// The group a reference names (its byte read by StoredGroup), or -1.
int RefGroup(const GroupRef& r);
// "FG 5 arrival", "message 2", "primary goal 1" (numbers as the screens show them).
std::string RefLabel(const GroupRef& r);

// The places outside group i's own record that name group i, each label once, in table order.
std::vector<std::string> ReferrersOf(int i);
// How many references in use one record holds: for a record from another mission, how many of
// its indices name groups by a numbering that is not this mission's.
int GroupRefsIn(const GROUP& g);
int GroupRefsIn(const MESSAGE& m);

// Gives every reference in use that names a group the group map(named) instead; references
// that name no group are left as they are. map returns 0..tie.groups - 1 or kNoGroupRef.
void RenumberGroupRefs(int (*map)(int named, int arg), int arg);
