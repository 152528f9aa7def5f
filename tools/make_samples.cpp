// make_samples DIR: writes a few varied, valid sample missions into DIR, built with the
// program's own records. Also the seed corpus of the loader's fuzz target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/goals.h"
#include "mission/group.h"
#include "mission/message.h"
#include "mission/tieclass.h"
#include "platform/bytefile.h"

namespace {

// A small deterministic generator, so that every run writes the same files.
struct Random {
  uint32_t state;
  uint8_t byte() {
    // The product wraps modulo 2^32, as unsigned arithmetic defines, so a seed gives the same
    // sequence everywhere. The byte comes from bits 16 to 23 because the low bits of such a
    // generator repeat after short cycles.
    state = state * 1103515245u + 12345u;
    return static_cast<uint8_t>(state >> 16);
  }
  // Two bytes where one cannot reach every value (the coordinates run to 16,000).
  int below(int n) {
    // n is the divisor, so it must be at least 1. A bound above 256 takes two bytes from the
    // generator instead of one, so moving a bound across 256 also shifts the values drawn after
    // it.
    uint32_t v = byte();
    if (n > 256) v = v << 8 | byte();
    return static_cast<int>(v % static_cast<uint32_t>(n));
  }
};

// The results are odd, 1 to 255, so a byte dropped or cleared on its way through a loader shows up
// as a difference.
void fill(Random& r, uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(r.byte() | 1);  // never zero
}

// Cuts s to size - 1 bytes, so the field ends in a NUL; size must be at least 1.
void text(char* field, size_t size, const std::string& s) {
  std::memset(field, 0, size);
  std::memcpy(field, s.data(), std::min(s.size(), size - 1));
}

struct Sample {
  const char* file;
  int groups;
  int messages;
  int trailing;
  uint32_t seed;
};

const Sample kSamples[] = {
    {"PATROL.TIE", 3, 4, 37, 1},
    {"QUIET.TIE", 2, 0, 0, 2},          // no radio messages, no trailing bytes
    {"ambush.tie", 1, 1, 5, 3},          // lower-case name
    {"Convoy Escort Long Name.tie", 6, 10, 200, 4},  // longer than 8.3
    {"FLEET.TIE", 40, 60, 300, 5},
    {"LARGEST.TIE", 219, 2, 49, 6},  // 65,535 bytes: the largest file a mission can be
};

// A flight-group index that a trigger, transport or order target can hold: the first 128
// groups, as those fields are one signed byte.
int8_t GroupIndex(Random& r, int groups) {
  return static_cast<int8_t>(r.below(std::min(groups, 128)));
}

const char* const kCraftNames[] = {"Alpha", "Beta", "Gamma", "Delta", "Tau", "Mu", "Rho"};

// The order of the draws decides the file's bytes: adding, removing or moving one changes what
// later groups and messages get. ClearGroup supplies the fields that are not set here.
GROUP MakeGroup(Random& r, int index, int groups) {
  GROUP g;
  ClearGroup(&g);
  fill(r, g.bytes_00, sizeof g.bytes_00);
  text(g.name, sizeof g.name, std::string(kCraftNames[index % 7]) + " " + std::to_string(index + 1));
  text(g.pilot, sizeof g.pilot, "Pilot " + std::to_string(index));
  text(g.cargo, sizeof g.cargo, index % 2 ? "Supplies" : "Troops");
  text(g.special_cargo, sizeof g.special_cargo, index % 3 ? "" : "Plans");
  g.craft = static_cast<uint8_t>(1 + r.below(84));
  g.number = static_cast<uint8_t>(1 + r.below(9));
  // Needs number set first. A value equal to number means no special craft: with number 3 the draw
  // gives 0 to 3, and 3 is None.
  g.special_ship = static_cast<uint8_t>(r.below(g.number + 1));
  g.start_status = static_cast<uint8_t>(r.below(9));
  g.warhead = static_cast<uint8_t>(r.below(8));
  g.beam_weapon = static_cast<uint8_t>(r.below(4));
  g.iff = static_cast<uint8_t>(r.below(6));
  g.ai_rating = static_cast<uint8_t>(r.below(6));
  g.marking = static_cast<uint8_t>(r.below(4));
  g.talk = static_cast<uint8_t>(r.below(2));
  g.byte_3d = r.byte() | 1;
  g.formation = static_cast<uint8_t>(r.below(21));
  fill(r, g.bytes_3f, sizeof g.bytes_3f);
  g.waves = static_cast<uint8_t>(r.below(10));
  g.byte_43 = r.byte() | 1;
  // A second player group would be a finding of the mission check; 1 fits because number is at
  // least 1.
  g.player = index == 0 ? 1 : 0;
  fill(r, g.bytes_45, sizeof g.bytes_45);
  g.difficulty = static_cast<int8_t>(r.below(6));
  // A group waits only on groups before it, and the first arrives at the start whatever its
  // first condition says (its operator is OR below): every group of a sample can arrive.
  const int8_t condition = static_cast<int8_t>(r.below(23));
  const int8_t waited = GroupIndex(r, groups);
  // The remainder keeps the target below the group's own index: for index 2, a drawn 2 becomes 0.
  // So no group waits on itself or in a circle. Index 0 skips it, as the divisor would be 0.
  g.start1 = TRIGGER{condition, kTargetFlightGroup,
                     static_cast<int8_t>(index > 0 ? waited % std::min(index, 128) : waited),
                     static_cast<int8_t>(r.byte() | 1)};
  g.start2 = TRIGGER{kConditionAlways, kTargetShipType, static_cast<int8_t>(r.below(84)),
                     static_cast<int8_t>(r.byte() | 1)};
  g.start_or = static_cast<uint8_t>(r.below(2));
  // Here 1 means Or, while in the op of the mission goals 0 does. The draw above is made for the
  // first group as well and then replaced.
  if (index == 0) g.start_or = 1;
  g.byte_55 = r.byte() | 1;
  g.delay_min = static_cast<uint8_t>(r.below(100));
  g.delay_sec = static_cast<uint8_t>(r.below(60));
  g.depart = TRIGGER{kConditionNone, kTargetIff, static_cast<int8_t>(r.below(6)),
                    static_cast<int8_t>(r.byte() | 1)};
  fill(r, g.bytes_5c, sizeof g.bytes_5c);
  g.stop_action = static_cast<uint8_t>(r.below(6));
  fill(r, g.bytes_5f, sizeof g.bytes_5f);
  // Values in braces are evaluated left to right, so the index is drawn before the flag with any
  // compiler; function arguments give no such promise.
  for (TRANSPORT& t : g.transport)
    t = TRANSPORT{GroupIndex(r, groups), static_cast<uint8_t>(r.below(2))};
  for (ORDER& o : g.order) {
    o.code = static_cast<int8_t>(r.below(40));
    o.throttle = static_cast<int8_t>(r.below(11));
    o.repeats = r.byte();
    o.special_repeats = r.byte();
    fill(r, o.a1, sizeof o.a1);
    fill(r, o.a2, sizeof o.a2);
    fill(r, o.a3, sizeof o.a3);
    o.sub1 = GroupIndex(r, groups);
  }
  for (GOAL& goal : g.goal)
    goal = GOAL{static_cast<int8_t>(r.below(14)), static_cast<int8_t>(r.below(5))};
  g.bonus_points = static_cast<int8_t>(r.byte());
  g.byte_a9 = r.byte() | 1;
  for (int s = 0; s < kWaypointSlots; ++s) {
    g.wp_x[s] = static_cast<int16_t>(r.below(16001) - 8000);
    g.wp_y[s] = static_cast<int16_t>(r.below(16001) - 8000);
    g.wp_z[s] = static_cast<int16_t>(r.below(16001) - 8000);
    g.wp_on[s] = static_cast<int16_t>(s < 5 ? 1 : r.below(2));
  }
  // The hidden last slot holds a copy of Arrival Point 1, as the waypoint editor keeps it.
  const int hidden = kWaypointSlots - 1;
  // Must follow the loop, which draws coordinates for this slot too. wp_on is not copied and keeps
  // its drawn value.
  g.wp_x[hidden] = g.wp_x[0];
  g.wp_y[hidden] = g.wp_y[0];
  g.wp_z[hidden] = g.wp_z[0];
  fill(r, g.bytes_122, sizeof g.bytes_122);
  return g;
}

MESSAGE MakeMessage(Random& r, int index, int groups) {
  MESSAGE m;
  ClearMessage(&m);
  m.byte_00 = r.byte() | 1;
  m.byte_01 = r.byte() | 1;
  text(m.text, sizeof m.text, "Message " + std::to_string(index + 1) + ": hold your position");
  m.send1 = SEND{static_cast<int8_t>(r.below(23)), kTargetFlightGroup, GroupIndex(r, groups)};
  m.send_or = static_cast<int8_t>(r.below(3));  // 2 as well: another tool's "OR"
  m.send2 = SEND{static_cast<int8_t>(r.below(23)), static_cast<int8_t>(r.below(9)),
                 static_cast<int8_t>(r.below(6))};
  // The target is drawn as 0 to 5 whatever the type, so a group target may need reducing: with 3
  // groups, 5 becomes 2.
  if (m.send2.target_type == kTargetFlightGroup)
    m.send2.target %= std::min(groups, 128);  // a group that exists
  m.byte_73 = static_cast<int8_t>(r.byte() | 1);
  text(m.short_id, sizeof m.short_id, "MSG" + std::to_string(index + 1));
  return m;
}

std::vector<uint8_t> MakeMission(const Sample& s) {
  Random r{s.seed};
  HEADER h;
  std::memset(&h, 0, sizeof h);
  h.marker = kMissionMarker;
  h.num_groups = static_cast<int16_t>(s.groups);
  h.num_messages = static_cast<int16_t>(s.messages);
  h.word_06 = static_cast<int16_t>(r.byte() | 1);
  h.word_08 = static_cast<int16_t>(r.byte() | 1);
  h.brief_people = static_cast<int16_t>(r.below(4));
  fill(r, h.bytes_0c, sizeof h.bytes_0c);
  const char* const ends[kEndMessages] = {"Mission complete.", "Return to base.",
                                          "Secondary goals met.", "Well flown.",
                                          "Mission failed.", "Try again."};
  for (int i = 0; i < kEndMessages; ++i) text(h.end_msg[i], sizeof h.end_msg[i], ends[i]);
  for (int i = 0; i < kIffNamesInHeader; ++i) {
    h.iff[i].state = static_cast<uint8_t>(r.below(2));
    text(h.iff[i].name, sizeof h.iff[i].name, i % 2 ? "Pirates" : "Traders");
  }

  std::vector<uint8_t> out;
  // Copies a record's memory as it stands, so the struct layout is the file layout. The calls
  // below must keep the order header, groups, messages, goals, block, trailing bytes, and match
  // the header's counts.
  auto put = [&out](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  put(&h, sizeof h);
  for (int i = 0; i < s.groups; ++i) {
    const GROUP g = MakeGroup(r, i, s.groups);
    put(&g, sizeof g);
  }
  for (int i = 0; i < s.messages; ++i) {
    const MESSAGE m = MakeMessage(r, i, s.groups);
    put(&m, sizeof m);
  }
  GLOBALGOALS goals;
  // The fill covers the whole record, so it must come before the loop that sets the parts and op.
  // Neither part is Always, so no goal is met at the start, whichever op is drawn.
  fill(r, reinterpret_cast<uint8_t*>(&goals), sizeof goals);
  for (GOALSET* set : {&goals.primary, &goals.secondary, &goals.bonus}) {
    set->part1 = TRIGGER{2, kTargetFlightGroup, 0, 0};
    set->part2 = TRIGGER{kConditionNone, 0, 0, 0};
    set->op = static_cast<int8_t>(r.below(2));
  }
  put(&goals, sizeof goals);
  uint8_t block[kAnimSize];
  fill(r, block, sizeof block);
  put(block, sizeof block);
  std::vector<uint8_t> trailing(static_cast<size_t>(s.trailing));
  fill(r, trailing.data(), trailing.size());
  put(trailing.data(), trailing.size());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ec;
  // This form reports through ec instead of throwing; if the directory cannot be made, the saves
  // below fail and print why.
  std::filesystem::create_directories(dir, ec);
  int failures = 0;
  for (const Sample& s : kSamples) {
    const std::vector<uint8_t> bytes = MakeMission(s);
    const std::string path = dir + "/" + s.file;
    std::string reason;
    if (platform::save_file(path.c_str(), bytes.data(), bytes.size(), &reason)) {
      std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
    } else {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
      ++failures;
    }
  }
  // One failed file does not stop the others; any number of failures gives 1, and 2 is kept for
  // wrong usage.
  return failures ? 1 : 0;
}
