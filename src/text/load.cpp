// Putting a mission file's bytes in memory.
#include "text/text.h"

namespace text {
namespace {

const char* CheckReason(MissionCheck check) {
  switch (check) {
    case MissionCheck::ok:
      break;
    case MissionCheck::too_large:
      return "too large for a mission file (65,536 bytes or more)";
    case MissionCheck::not_a_mission:
      return "not a mission file (its first word is not -1)";
    case MissionCheck::bad_counts:
      return "not a mission file (a negative number of flight groups or messages)";
    case MissionCheck::too_short:
      return "shorter than its header says";
  }
  return "";
}

}  // namespace

bool LoadMission(const uint8_t* data, size_t size, std::string* reason) {
  TIE t = tie;
  const MissionCheck check = PrepareMission(data, size, &t);
  if (check != MissionCheck::ok) {
    *reason = CheckReason(check);
    return false;
  }
  ReleaseMission();
  tie = t;
  if (AllocateMission(tie) != ALLOC_OK) {
    ReleaseMission();
    tie = TIE();
    *reason = "out of memory";
    return false;
  }
  LoadMissionImage(data);
  return true;
}

}  // namespace text
