// The benchmarks' shared parts: the largest legal mission (65,535 bytes: 219 flight groups, 2
// radio messages, 49 trailing bytes), timing of an operation and the peak memory.
#pragma once
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "mission/tieclass.h"

namespace {

// Builds the image in file order: header, groups, messages, then the tail. The counts are fixed
// together so that the result is exactly 65,535 bytes; bench/open_save.cpp stops with an error at
// any other size.
inline std::vector<uint8_t> LargestMission() {
  constexpr int kGroups = 219, kMessages = 2, kTrailing = 49;
  HEADER h;
  std::memset(&h, 0, sizeof h);
  h.marker = kMissionMarker;
  h.num_groups = kGroups;
  h.num_messages = kMessages;
  std::vector<uint8_t> out(reinterpret_cast<uint8_t*>(&h), reinterpret_cast<uint8_t*>(&h) + sizeof h);
  for (int i = 0; i < kGroups; ++i) {
    GROUP g;
    ClearGroup(&g);
    std::snprintf(g.name, sizeof g.name, "Group %d", i + 1);
    out.insert(out.end(), reinterpret_cast<uint8_t*>(&g), reinterpret_cast<uint8_t*>(&g) + sizeof g);
  }
  for (int i = 0; i < kMessages; ++i) {
    MESSAGE m;
    TemplateMessage(&m);
    out.insert(out.end(), reinterpret_cast<uint8_t*>(&m), reinterpret_cast<uint8_t*>(&m) + sizeof m);
  }
  // One resize appends the goals, the animation section and the 49 trailing bytes, all filled with
  // 0x5A; the records already in the vector keep their bytes.
  out.resize(out.size() + kGoalsSize + kAnimSize + kTrailing, 0x5A);
  return out;
}

struct Stats {
  double median_us, mean_us, max_us;
};

// Needs at least one run, because the results are read from the sorted samples. For an even count
// the median is the upper middle one: 200 runs take index 100.
template <typename F>
inline Stats Measure(int runs, F op) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    op();
    const auto end = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(us.begin(), us.end());
  double sum = 0;
  for (double u : us) sum += u;
  return Stats{us[us.size() / 2], sum / static_cast<double>(us.size()), us.back()};
}

// The peak never falls during a process, so the difference between two readings shows only growth
// beyond the earlier peak.
inline long PeakKiB() {
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

}  // namespace
