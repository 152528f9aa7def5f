// The flight-group record and its parts, exactly as the mission file stores them (292 bytes,
// little-endian), and the defaults of a new group.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "mission/codes.h"

static_assert(std::endian::native == std::endian::little,
              "mission records are read and written as raw little-endian bytes");

// A condition: when something happens to a target.
struct TRIGGER {
  int8_t condition;    // index into action; kConditionAlways and kConditionNone take no target
  int8_t target_type;  // index into depend: kTargetFlightGroup, kTargetShipType, kTargetIff
  int8_t target;       // flight-group index, DepShip index or IFF index, by target_type
  int8_t amount;       // not used by the flight-group screen; GlobalSub index in mission goals
};
static_assert(sizeof(TRIGGER) == 4);
static_assert(offsetof(TRIGGER, condition) == 0);
static_assert(offsetof(TRIGGER, target_type) == 1);
static_assert(offsetof(TRIGGER, target) == 2);
static_assert(offsetof(TRIGGER, amount) == 3);

// A flight group's goal.
struct GOAL {
  int8_t condition;  // index into cmp; kGoalNone means no goal
  int8_t amount;     // index into sub_mission
};
static_assert(sizeof(GOAL) == 2);
static_assert(offsetof(GOAL, condition) == 0);
static_assert(offsetof(GOAL, amount) == 1);

// How a group arrives or leaves: by hyperspace or from a mother ship.
struct TRANSPORT {
  int8_t group;    // flight-group index of the mother ship
  uint8_t method;  // 0 hyperspace, otherwise mother ship
};
static_assert(sizeof(TRANSPORT) == 2);
static_assert(offsetof(TRANSPORT, group) == 0);
static_assert(offsetof(TRANSPORT, method) == 1);

// One of a group's three orders. A target is a pair (type, target) with the types of depend.
struct ORDER {
  int8_t code;              // index into orders
  int8_t throttle;          // tenths of full power, 0..10
  uint8_t repeats;
  uint8_t special_repeats;
  uint8_t a1[2];            // not interpreted
  int8_t sub3_type;
  int8_t sub4_type;
  int8_t sub3;
  int8_t sub4;
  uint8_t a2[2];            // not interpreted
  int8_t sub1_type;
  int8_t sub1;
  int8_t sub2_type;
  int8_t sub2;
  uint8_t a3[2];            // not interpreted
};
static_assert(sizeof(ORDER) == 18);
constexpr int kPercentPerStep = 10;  // one step of throttle, in percent of full power
static_assert(offsetof(ORDER, code) == 0x00);
static_assert(offsetof(ORDER, throttle) == 0x01);
static_assert(offsetof(ORDER, repeats) == 0x02);
static_assert(offsetof(ORDER, special_repeats) == 0x03);
static_assert(offsetof(ORDER, a1) == 0x04);
static_assert(offsetof(ORDER, sub3_type) == 0x06);
static_assert(offsetof(ORDER, sub4_type) == 0x07);
static_assert(offsetof(ORDER, sub3) == 0x08);
static_assert(offsetof(ORDER, sub4) == 0x09);
static_assert(offsetof(ORDER, a2) == 0x0A);
static_assert(offsetof(ORDER, sub1_type) == 0x0C);
static_assert(offsetof(ORDER, sub1) == 0x0D);
static_assert(offsetof(ORDER, sub2_type) == 0x0E);
static_assert(offsetof(ORDER, sub2) == 0x0F);
static_assert(offsetof(ORDER, a3) == 0x10);

constexpr int kNameSize = 12;      // each text field of a group, terminator included
constexpr int kWaypointSlots = 15;  // slots of each waypoint array; the last is not shown
constexpr int kOrdersPerGroup = 3;
constexpr int kGoalsPerGroup = 4;
constexpr int kTransports = 4;

// Transport entries and goals by position.
enum { TRANSPORT_ARRIVAL, TRANSPORT_DEPARTURE, TRANSPORT_ALT1, TRANSPORT_ALT2 };
enum { GOAL_PRIMARY, GOAL_SECONDARY, GOAL_SECRET, GOAL_BONUS };

struct GROUP {
  uint8_t bytes_00[2];              // not interpreted
  char name[kNameSize];             // "Designator:"
  char pilot[kNameSize];
  char cargo[kNameSize];
  char special_cargo[kNameSize];
  uint8_t special_ship;             // craft carrying the special cargo; == number means none
  uint8_t special_random;
  uint8_t craft;                    // index into ship
  uint8_t number;                   // craft in the group, 1..9
  uint8_t start_status;             // index into status
  uint8_t warhead;                  // index into missile
  uint8_t beam_weapon;              // index into beam
  uint8_t iff;                      // index into IFF
  uint8_t ai_rating;                // index into ai
  uint8_t marking;                  // index into markings
  uint8_t talk;
  uint8_t byte_3d;                  // not interpreted
  uint8_t formation;                // index into form
  uint8_t bytes_3f[3];              // not interpreted
  uint8_t waves;
  uint8_t byte_43;                  // not interpreted
  uint8_t player;                   // 0, or the 1-based craft the player flies
  uint8_t bytes_45[6];              // not interpreted
  int8_t difficulty;                // index into level
  TRIGGER start1;
  TRIGGER start2;
  uint8_t start_or;                 // 0 AND, otherwise OR
  uint8_t byte_55;                  // not interpreted
  uint8_t delay_min;
  uint8_t delay_sec;
  TRIGGER depart;
  uint8_t bytes_5c[2];              // not interpreted
  uint8_t stop_action;              // index into stop
  uint8_t bytes_5f[3];              // not interpreted
  TRANSPORT transport[kTransports];
  ORDER order[kOrdersPerGroup];
  GOAL goal[kGoalsPerGroup];
  int8_t bonus_points;              // units of 50 points
  uint8_t byte_a9;                  // not interpreted
  int16_t wp_x[kWaypointSlots];
  int16_t wp_y[kWaypointSlots];
  int16_t wp_z[kWaypointSlots];
  int16_t wp_on[kWaypointSlots];    // non-zero: the slot is active
  uint8_t bytes_122[2];             // not interpreted
};
static_assert(sizeof(GROUP) == 292);
static_assert(offsetof(GROUP, bytes_00) == 0x000);
static_assert(offsetof(GROUP, name) == 0x002);
static_assert(offsetof(GROUP, pilot) == 0x00E);
static_assert(offsetof(GROUP, cargo) == 0x01A);
static_assert(offsetof(GROUP, special_cargo) == 0x026);
static_assert(offsetof(GROUP, special_ship) == 0x032);
static_assert(offsetof(GROUP, special_random) == 0x033);
static_assert(offsetof(GROUP, craft) == 0x034);
static_assert(offsetof(GROUP, number) == 0x035);
static_assert(offsetof(GROUP, start_status) == 0x036);
static_assert(offsetof(GROUP, warhead) == 0x037);
static_assert(offsetof(GROUP, beam_weapon) == 0x038);
static_assert(offsetof(GROUP, iff) == 0x039);
static_assert(offsetof(GROUP, ai_rating) == 0x03A);
static_assert(offsetof(GROUP, marking) == 0x03B);
static_assert(offsetof(GROUP, talk) == 0x03C);
static_assert(offsetof(GROUP, byte_3d) == 0x03D);
static_assert(offsetof(GROUP, formation) == 0x03E);
static_assert(offsetof(GROUP, bytes_3f) == 0x03F);
static_assert(offsetof(GROUP, waves) == 0x042);
static_assert(offsetof(GROUP, byte_43) == 0x043);
static_assert(offsetof(GROUP, player) == 0x044);
static_assert(offsetof(GROUP, bytes_45) == 0x045);
static_assert(offsetof(GROUP, difficulty) == 0x04B);
static_assert(offsetof(GROUP, start1) == 0x04C);
static_assert(offsetof(GROUP, start2) == 0x050);
static_assert(offsetof(GROUP, start_or) == 0x054);
static_assert(offsetof(GROUP, byte_55) == 0x055);
static_assert(offsetof(GROUP, delay_min) == 0x056);
static_assert(offsetof(GROUP, delay_sec) == 0x057);
static_assert(offsetof(GROUP, depart) == 0x058);
static_assert(offsetof(GROUP, bytes_5c) == 0x05C);
static_assert(offsetof(GROUP, stop_action) == 0x05E);
static_assert(offsetof(GROUP, bytes_5f) == 0x05F);
static_assert(offsetof(GROUP, transport) == 0x062);
static_assert(offsetof(GROUP, order) == 0x06A);
static_assert(offsetof(GROUP, order) + sizeof(ORDER) == 0x07C);
static_assert(offsetof(GROUP, order) + 2 * sizeof(ORDER) == 0x08E);
static_assert(offsetof(GROUP, goal) == 0x0A0);
static_assert(offsetof(GROUP, bonus_points) == 0x0A8);
constexpr int kBonusUnit = 50;  // the points of one unit of bonus_points
static_assert(offsetof(GROUP, byte_a9) == 0x0A9);
static_assert(offsetof(GROUP, wp_x) == 0x0AA);
static_assert(offsetof(GROUP, wp_y) == 0x0C8);
static_assert(offsetof(GROUP, wp_z) == 0x0E6);
static_assert(offsetof(GROUP, wp_on) == 0x104);
static_assert(offsetof(GROUP, bytes_122) == 0x122);

// The byte that a reference to a deleted group holds: it names no group in any reading of the
// byte (signed it is -1, unsigned 255, and a mission has at most 219 groups), so it shows as the
// dangling mark and stays one whatever groups are added later.
constexpr uint8_t kNoGroupRef = 0xFF;

// The group a stored flight-group index names (a trigger's or an order's target, a mother
// ship), the one reading of such a byte for every screen, the report and the check: the byte
// unsigned, as the chooser stores it (FG 129 onwards lie past a signed byte), and -1 for
// kNoGroupRef. The value may still lie past the last group.
constexpr int StoredGroup(int byte) {
  const uint8_t b = static_cast<uint8_t>(byte);
  return b == kNoGroupRef ? -1 : b;
}

// Fills a record with the defaults of a new flight group (the caller names it).
void ClearGroup(GROUP* g);
