// Small missions in memory for the flight-group editor's tests.
#pragma once
#include <cstring>
#include <string>

#include "mission/tieclass.h"
#include "shell/main.h"
#include "support/session.h"

namespace qavtest {

// Fresh program state with a mission of `groups` default groups in memory, named "Grp1",
// "Grp2", ..., under the file name "TEST.TIE".
inline void MakeMission(int groups) {
  ResetProgramState();
  tie.groups = static_cast<int16_t>(groups);
  tie.messages = 0;
  tie.header_size = kHeaderSize;
  tie.groups_size = static_cast<uint16_t>(groups * kGroupSize);
  tie.anim_size = kAnimSize;
  hdr.marker = kMissionMarker;
  hdr.num_groups = tie.groups;
  gp = static_cast<GROUP*>(MissionAlloc(groups * sizeof(GROUP)));
  msg = static_cast<MESSAGE*>(MissionAlloc(0));
  buffer = static_cast<uint8_t*>(MissionAlloc(0));
  for (int i = 0; i < groups; ++i) {
    ClearGroup(&gp[i]);
    const std::string name = "Grp" + std::to_string(i + 1);
    std::strcpy(gp[i].name, name.c_str());
  }
  cfg.file_open = 1;
  std::strcpy(cfg.found.ff_name, "TEST.TIE");
}

// A group as "Add a Flight Group" sets it up before the screen opens.
inline GROUP NewGroup() {
  GROUP g;
  ClearGroup(&g);
  std::strcpy(g.name, "NEW Flight");
  return g;
}

// The records' bytes, to tell that nothing changed.
inline std::string GroupBytes() {
  return std::string(reinterpret_cast<const char*>(gp), tie.groups * sizeof(GROUP));
}

inline std::string Digits2(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace qavtest
