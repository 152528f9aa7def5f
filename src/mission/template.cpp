/*
 * Builds a one-group, one-message mission as file bytes, filling the descriptor first because the
 * header takes its counts from there.
 */
#include "mission/template.h"

#include <cstring>

#include "mission/group.h"
#include "mission/message.h"

std::vector<uint8_t> NewMissionImage(const HEADER& base, const GLOBALGOALS& goals,
                                     const uint8_t* anim, TIE* t) {
  t->groups = 1;
  t->messages = 1;
  // Needs both counts, so it comes after them.
  t->size_records();
  t->header_size = kHeaderSize;
  t->goals_size = kGoalsSize;
  t->buffer_size = 0;
  t->anim_size = kAnimSize;

  HEADER h = base;
  h.marker = kMissionMarker;
  h.num_groups = t->groups;
  h.num_messages = t->messages;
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
  // The order is the file's layout, since a reader finds each section by the sizes before it: 456
  // + 292 + 90 + 84 + 818 gives 1740 bytes.
  AppendSection(&image, &h, sizeof h);
  AppendSection(&image, &group, sizeof group);
  AppendSection(&image, &message, sizeof message);
  AppendSection(&image, &goals, sizeof goals);
  AppendSection(&image, anim, kAnimSize);
  return image;
}
