/*
 * Puts the program's global state back to a known point and, on top of that reset, builds a small
 * mission in memory without reading a file.
 */
#include "support/program_state.h"

#include <cstring>
#include <string>

#include "mission/tieclass.h"
#include "scrn/console.h"
#include "state/history.h"
#include "state/journal.h"
#include "state/state.h"
#include "support/mission_files.h"

namespace qavtest {

void ResetProgramState() {
  console_reset();
  std::memset(&cfg, 0, sizeof cfg);
  ResetMission();
  MissionOriginsClear();
  MissionStampSet(platform::FileStamp{});
  journal::End();
  history::Stop();
}

// Counting up, rather than storing a fixed value, changes the bytes whatever the field held
// before.
void ChangeMission() { ++hdr.word_06; }

void MakeMission(int groups) {
  ResetProgramState();
  tie.header_size = kHeaderSize;
  tie.anim_size = kAnimSize;
  hdr.marker = kMissionMarker;
  SetMissionCounts(groups, 0);
  gp = static_cast<GROUP*>(MissionAlloc(groups * sizeof(GROUP)));
  // The mission has no messages and no trailing bytes, so these two requests are for size 0.
  msg = static_cast<MESSAGE*>(MissionAlloc(0));
  buffer = static_cast<uint8_t*>(MissionAlloc(0));
  for (int i = 0; i < groups; ++i) {
    ClearGroup(&gp[i]);
    const std::string name = "Grp" + std::to_string(i + 1);
    std::strcpy(gp[i].name, name.c_str());
  }
  cfg.file_open = 1;
  SetOpenFileName("TEST.TIE");
}

}  // namespace qavtest
