// Putting a mission file's bytes in memory.
#include "text/text.h"

namespace text {

bool LoadMission(const uint8_t* data, size_t size, std::string* reason) {
  TIE t = tie;
  const MissionCheck check = PrepareMission(data, size, &t);
  if (check != MissionCheck::ok) {
    *reason = MissionCheckText(check);
    return false;
  }
  if (PutMissionInMemory(t, data) != ALLOC_OK) {
    *reason = "out of memory";
    return false;
  }
  return true;
}

}  // namespace text
