// The mission file's header, the descriptor TIE of the open file, and the globals that hold the
// mission in memory. The file is six sections back to back: header, flight groups, radio
// messages, global goals, an 818-byte block and the trailing bytes.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mission/goals.h"
#include "mission/group.h"
#include "mission/message.h"

// One of the four extra IFF codes 3 to 6.
struct IFFNAME {
  uint8_t state;  // 1 on, 0 off (the options screen switches it)
  char name[11];
};
static_assert(sizeof(IFFNAME) == 12);
static_assert(offsetof(IFFNAME, state) == 0);
static_assert(offsetof(IFFNAME, name) == 1);

constexpr int kEndMessages = 6;
constexpr int kEndMessageSize = 64;
constexpr int kIffNamesInHeader = 4;

struct HEADER {
  int16_t marker;        // always -1 in a mission file
  int16_t num_groups;
  int16_t num_messages;
  int16_t word_06;       // not interpreted
  int16_t word_08;       // not interpreted
  int16_t brief_people;  // who is in the briefing room
  uint8_t bytes_0c[12];  // not interpreted
  char end_msg[kEndMessages][kEndMessageSize];
  IFFNAME iff[kIffNamesInHeader];
};
static_assert(sizeof(HEADER) == 456);
static_assert(offsetof(HEADER, marker) == 0x000);
static_assert(offsetof(HEADER, num_groups) == 0x002);
static_assert(offsetof(HEADER, num_messages) == 0x004);
static_assert(offsetof(HEADER, word_06) == 0x006);
static_assert(offsetof(HEADER, word_08) == 0x008);
static_assert(offsetof(HEADER, brief_people) == 0x00A);
static_assert(offsetof(HEADER, bytes_0c) == 0x00C);
static_assert(offsetof(HEADER, end_msg) == 0x018);
static_assert(offsetof(HEADER, end_msg) + 5 * kEndMessageSize == 0x158);
static_assert(offsetof(HEADER, iff) == 0x198);

constexpr int16_t kMissionMarker = -1;
constexpr int kHeaderSize = 456;
constexpr int kGroupSize = 292;
constexpr int kMessageSize = 90;
constexpr int kGoalsSize = 84;
constexpr int kAnimSize = 818;
constexpr long kFileSizeLimit = 65535;  // every size is 16-bit: a file is at most this long
// The name of a new mission, until it is saved under another.
constexpr char kNewFileName[] = "NEWFILE.TIE";
// The sections of fixed size: header, goals and the 818-byte block.
constexpr long kFixedSections = kHeaderSize + kGoalsSize + kAnimSize;

static_assert(sizeof(GROUP) == kGroupSize && sizeof(MESSAGE) == kMessageSize &&
              sizeof(GLOBALGOALS) == kGoalsSize);

// What the directory says of a file: its exact name and its size.
struct DirEntry {
  const char* name;
  uint32_t size;
};

// The open-file descriptor: record counts, section sizes, file size and name. It knows bytes
// only: finding and reading the file are the caller's.
class TIE {
 public:
  TIE();
  // Takes the size and exact name of a file the directory listed. Returns 1, or 0 (changing
  // nothing) for an entry without a name.
  int set_file_name(const DirEntry& entry);
  // Takes the counts from a file's first bytes: returns 0, changing nothing, when they are too
  // few for a header or are not a mission; otherwise returns 1.
  int read_header(const uint8_t* data, size_t size);
  // Works out every section size from the counts and the file size.
  void calc_sizes();
  // The sizes of the two record sections, from the counts.
  void size_records();

  int16_t groups = 0;
  int16_t messages = 0;
  uint16_t header_size = 0;
  uint16_t groups_size = 0;
  uint16_t messages_size = 0;
  uint16_t goals_size = kGoalsSize;
  uint16_t buffer_size = 0;
  uint16_t anim_size = 0;
  int32_t file_size = 0;
  char file_name[NAME_MAX + 1] = {};
};

// The mission in memory.
extern TIE tie;
extern HEADER hdr;
extern GROUP* gp;      // tie.groups records (at least)
extern MESSAGE* msg;   // tie.messages records (at least)
extern GLOBALGOALS gbl;
extern uint8_t anim[kAnimSize];
extern uint8_t* buffer;  // tie.buffer_size trailing bytes

// The one way to change a record count of the mission in memory: sets both counts of each kind
// (tie and hdr) and the sizes of their sections together.
void SetMissionCounts(int groups, int messages);

// The player's group: the last group that carries a player value (the one the player's-flight
// screen shows), or -1 when none does.
int PlayersGroup();

// The one bound of a mission: its file is below 65,536 bytes (so every section fits its 16-bit
// size too). The loader refuses a file that breaks it and Save a mission that would; every edit
// that adds records asks here first. True when the mission in memory, with more_groups flight
// groups and more_messages radio messages added, still keeps to it.
bool MissionHasRoomFor(int more_groups, int more_messages);

// Why a file's bytes are not a mission that can be loaded.
enum class MissionCheck {
  ok,
  too_large,      // 65,536 bytes or more
  not_a_mission,  // shorter than the marker, or its first word is not -1
  bad_counts,     // a negative number of groups or messages
  too_short,      // shorter than its header and counts say
};
MissionCheck CheckMission(const uint8_t* data, size_t size);
// Why a file was refused, in the words both programs show ("" for ok).
const char* MissionCheckText(MissionCheck check);
// Checks a whole file's bytes and, when they are a mission, takes their counts and size into t
// and works out its section sizes (the rest of t is left as it was). Nothing else changes.
MissionCheck PrepareMission(const uint8_t* data, size_t size, TIE* t);

// Heap blocks of the mission arrays. Every block of the mission goes through these, so that a
// test can make an allocation fail.
void* MissionAlloc(size_t bytes);  // a valid block even for 0 bytes; nullptr on failure
void MissionFree(void* block);
// Test hook: the n-th allocation from now (1 = the next) fails; 0 turns it off.
void FailNthAllocation(int n);

// Which array could not be allocated.
enum AllocFailure { ALLOC_OK = 0, ALLOC_GRPS, ALLOC_MSG, ALLOC_BUFF };
// Allocates gp, msg and buffer for the counts and sizes of t, in that order. On failure the
// arrays allocated before it are kept (they are released with the rest at the end).
AllocFailure AllocateMission(const TIE& t);
// Releases gp, msg and buffer (any of them may be absent).
void ReleaseMission();

// Copies a checked file image into hdr, gp, msg, gbl, anim and buffer with the sizes of tie.
void LoadMissionImage(const uint8_t* data);
// The one way to put a mission in memory in place of the one there: releases the arrays, takes
// t as the descriptor, allocates the arrays for its sizes and copies image (laid out by t's
// sizes) into them. On failure returns the array that could not be allocated; no mission is
// then in memory (the arrays are released and tie is empty), and the caller says so.
AllocFailure PutMissionInMemory(const TIE& t, const uint8_t* image);
// Appends n bytes at from to an image being put together section by section.
void AppendSection(std::vector<uint8_t>* image, const void* from, size_t n);
// The bytes of the mission in memory in file order, with the section sizes of tie.
std::vector<uint8_t> MissionImage();

// A record still being set up on its screen before it joins its array (the group of Add a
// Flight Group, a new radio message) is part of what the user sees. A guard names it for as long
// as its screen is open, sub-editors included, and forgets it when it goes out of scope.
class PendingGroup {
 public:
  explicit PendingGroup(GROUP* g);
  ~PendingGroup();
  PendingGroup(const PendingGroup&) = delete;
  PendingGroup& operator=(const PendingGroup&) = delete;
};
class PendingMessage {
 public:
  explicit PendingMessage(MESSAGE* m);
  ~PendingMessage();
  PendingMessage(const PendingMessage&) = delete;
  PendingMessage& operator=(const PendingMessage&) = delete;
};
// The records being set up, or nullptr.
GROUP* PendingGroupRecord();
MESSAGE* PendingMessageRecord();
// The mission as the user sees it: MissionImage with the pending group and message, if any,
// appended as the last of their records and counted in the header. What a hangup keeps.
std::vector<uint8_t> MissionImageAsShown();
