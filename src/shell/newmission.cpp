// "New Mission": replaces the mission in memory by a one-group, one-message template named
// kNewFileName.
#include <cstring>
#include <vector>

#include "shell/dialogs.h"
#include "shell/files.h"
#include "shell/questions.h"

void NewMission() {
  if (!MayReplaceMission()) return;
  NewMissionNamed(kNewFileName);
}

void NewMissionNamed(const char* name) {
  // One group and one message. The header keeps what lies behind the first character of each
  // end-of-mission line and IFF name, and the goals and the 818-byte block stay as they are.
  TIE t = tie;
  t.groups = 1;
  t.messages = 1;
  t.size_records();
  t.header_size = kHeaderSize;
  t.goals_size = kGoalsSize;
  t.buffer_size = 0;
  t.anim_size = kAnimSize;

  HEADER h = hdr;
  h.marker = kMissionMarker;
  h.num_groups = t.groups;
  h.num_messages = t.messages;
  h.word_06 = 0;
  h.word_08 = 0;
  h.brief_people = 1;
  std::memset(h.bytes_0c, 0, sizeof h.bytes_0c);
  for (char* line : h.end_msg) line[0] = '\0';
  for (IFFNAME& entry : h.iff) {
    entry.state = 0;
    entry.name[0] = '\0';
  }
  GROUP group;
  ClearGroup(&group);
  std::strcpy(group.name, "New Flight");
  MESSAGE message;
  TemplateMessage(&message);

  std::vector<uint8_t> image;
  AppendSection(&image, &h, sizeof h);
  AppendSection(&image, &group, sizeof group);
  AppendSection(&image, &message, sizeof message);
  AppendSection(&image, &gbl, sizeof gbl);
  AppendSection(&image, anim, sizeof anim);

  cfg.file_open = 1;
  if (AllocFailure failed = PutMissionInMemory(t, image.data()); failed != ALLOC_OK)
    AllocationFailed(failed);
  SetOpenFileName(name);
  MissionOriginsClear();
  BeginMission(cfg.found.ff_name, {});
}
