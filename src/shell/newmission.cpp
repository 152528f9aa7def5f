// "New Mission": replaces the mission in memory by a one-group, one-message template named
// NEWFILE.TIE.
#include <cstring>

#include "shell/dialogs.h"
#include "shell/files.h"

namespace {
constexpr const char kNewFileName[] = "NEWFILE.TIE";
}

void NewMission(CONFIG& cfg) {
  if (!MayReplaceMission(cfg)) return;

  tie.groups = 1;
  tie.messages = 1;
  tie.header_size = kHeaderSize;
  tie.groups_size = kGroupSize;
  tie.messages_size = kMessageSize;
  tie.goals_size = kGoalsSize;
  tie.buffer_size = 0;
  tie.anim_size = kAnimSize;
  std::memset(tie.file_name, 0, sizeof tie.file_name);
  std::strcpy(tie.file_name, kNewFileName);

  ReleaseMission();
  cfg.file_open = 1;
  if (AllocFailure failed = AllocateMission(tie); failed != ALLOC_OK) AllocationFailed(cfg, failed);

  hdr.marker = kMissionMarker;
  hdr.num_groups = 1;
  hdr.num_messages = 1;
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

  std::memset(cfg.found.ff_name, 0, sizeof cfg.found.ff_name);
  std::strcpy(cfg.found.ff_name, kNewFileName);
  cfg.unsaved = 0;  // the template is unchanged
  MissionOriginsClear();
}
