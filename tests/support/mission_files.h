// Mission helpers of the tests: mission files built byte by byte, and the mission in memory put
// back to its start-up state. Needs the mission library.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "mission/tieclass.h"

namespace qavtest {

// Section sizes of the file layout, written out here rather than taken from the records.
constexpr size_t kHdr = 456, kGrp = 292, kMsg = 90, kGoals = 84, kAnim = 818;

inline void PutWord(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// A mission file: marker -1, the counts at offsets 2 and 4, and every other byte a non-zero
// pattern that depends on its position and the seed, so that a misplaced byte shows.
inline std::vector<uint8_t> MissionBytes(int groups, int messages, size_t trailing,
                                         uint8_t seed = 1) {
  const size_t size = kHdr + kGrp * groups + kMsg * messages + kGoals + kAnim + trailing;
  std::vector<uint8_t> b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>((i * 7 + seed * 13) % 255 + 1);
  PutWord(b, 0, 0xFFFF);
  PutWord(b, 2, groups);
  PutWord(b, 4, messages);
  return b;
}

// Releases the mission in memory and clears its records and descriptor.
inline void ResetMission() {
  ReleaseMission();
  FailNthAllocation(0);
  tie = TIE();
  std::memset(&hdr, 0, sizeof hdr);
  std::memset(&gbl, 0, sizeof gbl);
  std::memset(anim, 0, sizeof anim);
}

}  // namespace qavtest
