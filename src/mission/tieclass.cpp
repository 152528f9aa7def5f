/*
 * Keeps the mission in global records and converts it to and from one contiguous file image. To
 * load, PrepareMission checks the bytes and fills a descriptor, then PutMissionInMemory frees the
 * old arrays, allocates new ones by the descriptor's sizes and has LoadMissionImage copy the
 * sections in. Image does the reverse, taking record counts from tie and the header from hdr,
 * which is why count changes go through SetMissionCounts. Records named by the pending guards
 * enter only the image made by MissionImageAsShown.
 */
#include "mission/tieclass.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>


TIE tie;
HEADER hdr;
GROUP* gp = nullptr;
MESSAGE* msg = nullptr;
GLOBALGOALS gbl;
uint8_t anim[kAnimSize];
uint8_t* buffer = nullptr;

namespace {

int fail_countdown = 0;  // the allocation that fails: 1 = the next one; 0 = none

// Joins the low byte first, with no alignment needed: FF FF gives 0xFFFF, which is -1, the mission
// marker.
int16_t word_at(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

template <typename T>
T* take(size_t bytes) {
  return static_cast<T*>(MissionAlloc(bytes));
}

}  // namespace

TIE::TIE() = default;

int TIE::set_file_name(const DirEntry& entry) {
  if (!entry.name || !entry.name[0]) return 0;
  file_size = static_cast<int32_t>(entry.size);
  std::snprintf(file_name, sizeof file_name, "%s", entry.name);
  return 1;
}

// Negative counts are taken as they stand; CheckMission is what refuses them. Section sizes stay
// stale until calc_sizes runs.
int TIE::read_header(const uint8_t* data, size_t size) {
  if (size < sizeof(HEADER)) return 0;
  if (word_at(data + offsetof(HEADER, marker)) != kMissionMarker) return 0;
  groups = word_at(data + offsetof(HEADER, num_groups));
  messages = word_at(data + offsetof(HEADER, num_messages));
  return 1;
}

void TIE::size_records() {
  groups_size = static_cast<uint16_t>(groups * kGroupSize);
  messages_size = static_cast<uint16_t>(messages * kMessageSize);
}

// Needs the counts and file_size set first, because the trailing bytes are whatever the other
// sections leave. A 10,000-byte file with 10 groups and 5 messages leaves 10,000 - (456 + 2,920 +
// 450 + 84 + 818) = 5,272. A file shorter than its sections would wrap the 16-bit result;
// CheckMission rules that out beforehand.
void TIE::calc_sizes() {
  header_size = kHeaderSize;
  size_records();
  anim_size = kAnimSize;
  buffer_size = static_cast<uint16_t>(static_cast<uint16_t>(file_size) -
                                      (header_size + groups_size + messages_size + goals_size +
                                       anim_size));
}

// Neither gp nor msg is resized here: the arrays must already hold the new number of records.
void SetMissionCounts(int groups, int messages) {
  tie.groups = static_cast<int16_t>(groups);
  tie.messages = static_cast<int16_t>(messages);
  hdr.num_groups = tie.groups;
  hdr.num_messages = tie.messages;
  tie.size_records();
}

int PlayersGroup() {
  int player = -1;
  for (int i = 0; i < tie.groups; ++i)
    if (gp[i].player != 0) player = i;
  return player;
}

// Summed as long, since 16-bit sizes would wrap just where the limit matters. With no trailing
// bytes, 219 groups and no messages make 65,306 bytes and fit; 220 make 65,598 and do not.
bool MissionHasRoomFor(int more_groups, int more_messages) {
  const long groups = std::max<long>(tie.groups, 0) + more_groups;
  const long messages = std::max<long>(tie.messages, 0) + more_messages;
  const long size = static_cast<long>(tie.header_size) + groups * kGroupSize +
                    messages * kMessageSize + tie.goals_size + tie.anim_size + tie.buffer_size;
  return size <= kFileSizeLimit;
}

// The marker is tested before the header length, so a short file of another kind is reported as no
// mission rather than as cut off. Bytes beyond the counted sections are accepted and become the
// trailing section.
MissionCheck CheckMission(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(kFileSizeLimit)) return MissionCheck::too_large;
  if (size < 2 || word_at(data) != kMissionMarker) return MissionCheck::not_a_mission;
  if (size < sizeof(HEADER)) return MissionCheck::too_short;
  const long groups = word_at(data + offsetof(HEADER, num_groups));
  const long messages = word_at(data + offsetof(HEADER, num_messages));
  if (groups < 0 || messages < 0) return MissionCheck::bad_counts;
  if (static_cast<long>(size) < kFixedSections + groups * kGroupSize + messages * kMessageSize)
    return MissionCheck::too_short;
  return MissionCheck::ok;
}

const char* MissionCheckText(MissionCheck check) {
  switch (check) {
    case MissionCheck::too_large:
      return "The file is 65,536 bytes or more";
    case MissionCheck::not_a_mission:
      return "Not a TIE mission file (wrong marker)";
    case MissionCheck::bad_counts:
      return "Its header gives a negative count";
    case MissionCheck::too_short:
      return "The file is shorter than its header says";
    case MissionCheck::ok:
      break;
  }
  return "";
}

MissionCheck PrepareMission(const uint8_t* data, size_t size, TIE* t) {
  const MissionCheck check = CheckMission(data, size);
  if (check != MissionCheck::ok) return check;
  // The result can be ignored: CheckMission has already passed the same length and marker tests.
  t->read_header(data, size);
  t->file_size = static_cast<int32_t>(size);  // the bytes read, whatever the directory said
  t->calc_sizes();
  return check;
}

void* MissionAlloc(size_t bytes) {
  // Only one allocation fails: with 3, two succeed, the third returns nullptr, and the countdown
  // then rests at 0.
  if (fail_countdown > 0 && --fail_countdown == 0) return nullptr;
  // malloc(0) may return nullptr, which callers would take for a failure, so at least one byte is
  // requested.
  return std::malloc(bytes ? bytes : 1);
}

void MissionFree(void* block) { std::free(block); }

void FailNthAllocation(int n) { fail_countdown = n > 0 ? n : 0; }

// Overwrites the global pointers without freeing them, so ReleaseMission must come first. The new
// blocks are uninitialized until an image is loaded.
AllocFailure AllocateMission(const TIE& t) {
  if (!(gp = take<GROUP>(t.groups_size))) return ALLOC_GRPS;
  if (!(msg = take<MESSAGE>(t.messages_size))) return ALLOC_MSG;
  if (!(buffer = take<uint8_t>(t.buffer_size))) return ALLOC_BUFF;
  return ALLOC_OK;
}

void ReleaseMission() {
  MissionFree(gp);
  MissionFree(msg);
  MissionFree(buffer);
  gp = nullptr;
  msg = nullptr;
  buffer = nullptr;
}

void LoadMissionImage(const uint8_t* data) {
  const uint8_t* p = data;
  // Each call moves p past its section, so the reads below must stay in file order. Nothing checks
  // the end of data; the image must be as long as tie's sizes add up to.
  auto read = [&p](void* to, size_t n) {
    if (n) std::memcpy(to, p, n);
    p += n;
  };
  read(&hdr, std::min<size_t>(tie.header_size, sizeof hdr));
  read(gp, tie.groups_size);
  read(msg, tie.messages_size);
  read(&gbl, std::min<size_t>(tie.goals_size, sizeof gbl));
  read(anim, std::min<size_t>(tie.anim_size, sizeof anim));
  read(buffer, tie.buffer_size);
}

// The old arrays are freed before the new ones are allocated, so image must not point into them,
// and a failure cannot bring the old mission back.
AllocFailure PutMissionInMemory(const TIE& t, const uint8_t* image) {
  ReleaseMission();
  tie = t;
  if (const AllocFailure failed = AllocateMission(tie); failed != ALLOC_OK) {
    ReleaseMission();
    tie = TIE();
    return failed;
  }
  LoadMissionImage(image);
  return ALLOC_OK;
}

void AppendSection(std::vector<uint8_t>* image, const void* from, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(from);
  if (n) image->insert(image->end(), b, b + n);
}

namespace {

GROUP* pending_group = nullptr;
MESSAGE* pending_message = nullptr;

// The mission's bytes in file order, with one more group and message when given: appended to
// their sections and counted in the header.
std::vector<uint8_t> Image(const GROUP* more_group, const MESSAGE* more_message) {
  // The record sections follow the counts, so that records added or removed since the load are
  // all written; in range these are exactly groups_size and messages_size.
  const size_t groups = tie.groups > 0 ? static_cast<size_t>(tie.groups) * kGroupSize : 0;
  const size_t messages = tie.messages > 0 ? static_cast<size_t>(tie.messages) * kMessageSize : 0;
  // Works on a copy, so counting a pending record does not touch hdr.
  HEADER head = hdr;
  if (more_group) head.num_groups = static_cast<int16_t>(std::max<int>(tie.groups, 0) + 1);
  if (more_message) head.num_messages = static_cast<int16_t>(std::max<int>(tie.messages, 0) + 1);
  std::vector<uint8_t> out;
  out.reserve(tie.header_size + groups + messages + (more_group ? kGroupSize : 0) +
              (more_message ? kMessageSize : 0) + tie.goals_size + tie.anim_size +
              tie.buffer_size);
  auto write = [&out](const void* from, size_t n) { AppendSection(&out, from, n); };
  write(&head, std::min<size_t>(tie.header_size, sizeof head));
  write(gp, groups);
  // Placed straight after the stored groups, the pending one takes the next group number and the
  // messages still follow all groups.
  if (more_group) write(more_group, kGroupSize);
  write(msg, messages);
  if (more_message) write(more_message, kMessageSize);
  write(&gbl, std::min<size_t>(tie.goals_size, sizeof gbl));
  write(anim, std::min<size_t>(tie.anim_size, sizeof anim));
  write(buffer, tie.buffer_size);
  return out;
}

}  // namespace

std::vector<uint8_t> MissionImage() { return Image(nullptr, nullptr); }

std::vector<uint8_t> MissionImageAsShown() { return Image(pending_group, pending_message); }

// There is one slot per kind, and the destructor empties it rather than restoring an earlier
// record, so guards of the same kind must not overlap.
PendingGroup::PendingGroup(GROUP* g) { pending_group = g; }
PendingGroup::~PendingGroup() { pending_group = nullptr; }

PendingMessage::PendingMessage(MESSAGE* m) { pending_message = m; }
PendingMessage::~PendingMessage() { pending_message = nullptr; }

GROUP* PendingGroupRecord() { return pending_group; }
MESSAGE* PendingMessageRecord() { return pending_message; }
