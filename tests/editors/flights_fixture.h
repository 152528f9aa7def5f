// Small missions in memory for the flight-group editor's tests.
#pragma once
#include <cstring>
#include <string>

#include "mission/tieclass.h"
#include "state/state.h"
#include "support/program_state.h"
#include "support/scripted_terminal.h"

namespace qavtest {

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
