// Fuzz target of the mission loader: any bytes go through the checks that Open makes; whatever
// is accepted is loaded into the mission arrays, shown as the screens show it, and must write
// back as exactly the bytes read. The trip through the mission's text is fuzz_text's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mission/goals.h"
#include "mission/message.h"
#include "mission/wording.h"
#include "mission/names.h"
#include "mission/tieclass.h"

namespace {

// Names every code of the mission through the one accessor; a table read past its end or a
// text read past its field is caught by the sanitizers.
size_t ShowEverything() {
  size_t shown = 0;
  auto name = [&shown](const char* const* table, long code) {
    shown += std::strlen(NameOf(table, code).c_str());
  };
  for (int i = 0; i < tie.groups; ++i) {
    const GROUP& g = gp[i];
    name(ship, g.craft);
    name(status, g.start_status);
    name(missile, g.warhead);
    name(beam, g.beam_weapon);
    name(IFF, g.iff);
    name(ai, g.ai_rating);
    name(markings, g.marking);
    name(form, g.formation);
    name(level, g.difficulty);
    name(stop, g.stop_action);
    for (const TRIGGER* t : {&g.start1, &g.start2, &g.depart}) {
      name(action, t->condition);
      name(depend, t->target_type);
      name(DepShip, t->target);
    }
    for (const ORDER& o : g.order) {
      name(orders, o.code);
      name(global, o.sub1);
    }
    for (const GOAL& goal : g.goal) {
      name(cmp, goal.condition);
      name(sub_mission, goal.amount);
    }
    shown += strnlen(g.name, sizeof g.name);
  }
  char text[kConditionTextSize];
  for (int i = 0; i < tie.messages; ++i) {
    shown += std::strlen(ConditionText(msg[i].send1, text, sizeof text));
    shown += std::strlen(ConditionText(msg[i].send2, text, sizeof text));
    shown += std::strlen(OperatorText(msg[i].send_or, true));
    shown += strnlen(msg[i].text, sizeof msg[i].text);
  }
  for (const GOALSET* set : {&gbl.primary, &gbl.secondary, &gbl.bonus})
    name(GlobalSub, set->part1.amount);
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIE t;
  if (PrepareMission(data, size, &t) != MissionCheck::ok) return 0;
  if (PutMissionInMemory(t, data) != ALLOC_OK) std::abort();
  ShowEverything();
  const std::vector<uint8_t> back = MissionImage();
  if (back.size() != size || std::memcmp(back.data(), data, size) != 0) {
    std::fprintf(stderr, "a loaded mission did not write back as read\n");
    std::abort();
  }
  ReleaseMission();
  return 0;
}
