// "New Mission": replaces the mission in memory by a one-group, one-message template named
// kNewFileName.
#include <cstring>

#include "shell/dialogs.h"
#include "shell/files.h"

void NewMission() {
  if (!MayReplaceMission()) return;

  SetMissionCounts(1, 1);
  tie.header_size = kHeaderSize;
  tie.goals_size = kGoalsSize;
  tie.buffer_size = 0;
  tie.anim_size = kAnimSize;

  ReleaseMission();
  cfg.file_open = 1;
  if (AllocFailure failed = AllocateMission(tie); failed != ALLOC_OK) AllocationFailed(failed);

  hdr.marker = kMissionMarker;
  hdr.word_06 = 0;
  hdr.word_08 = 0;
  hdr.brief_people = 1;
  std::memset(hdr.bytes_0c, 0, sizeof hdr.bytes_0c);
  for (char* line : hdr.end_msg) line[0] = '\0';
  for (IFFNAME& entry : hdr.iff) {
    entry.state = 0;
    entry.name[0] = '\0';
  }

  TemplateMessage(&msg[0]);
  ClearGroup(&gp[0]);
  std::strcpy(gp[0].name, "New Flight");

  SetOpenFileName(kNewFileName);
  cfg.unsaved = 0;  // the template is unchanged
  MissionOriginsClear();
}
