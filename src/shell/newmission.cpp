// "New Mission": replaces the mission in memory by a one-group, one-message template named
// kNewFileName.
#include <vector>

#include "mission/template.h"
#include "shell/dialogs.h"
#include "shell/files.h"
#include "shell/questions.h"

void NewMission() {
  if (!MayReplaceMission()) return;
  NewMissionNamed(kNewFileName);
}

void NewMissionNamed(const char* name) {
  // The header keeps what lies behind the first character of each end-of-mission line and IFF
  // name, and the goals and the 818-byte block stay as they are.
  TIE t = tie;
  const std::vector<uint8_t> image = NewMissionImage(hdr, gbl, anim, &t);

  cfg.file_open = 1;
  if (AllocFailure failed = PutMissionInMemory(t, image.data()); failed != ALLOC_OK)
    AllocationFailed(failed);
  SetOpenFileName(name);
  MissionOriginsClear();
  BeginMission(cfg.found.ff_name, {});
}
