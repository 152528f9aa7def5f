// Benchmark: the whole-record edits on the largest mission of groups (219 flight groups, 2 radio
// messages) in which every group names other groups everywhere it can (3 triggers, 4 mother
// ships, 12 order targets: 4,161 references): who names a group, a delete and a move that keep
// every reference right, and a copy and paste through the clipboard file.
//
//   bench_regroup [RUNS]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/arrays.h"
#include "mission/clip.h"
#include "mission/references.h"
#include "mission/tieclass.h"
#include "state/clipboard.h"
#include "state/state.h"

namespace {

constexpr int kGroups = 219, kMessages = 2;

// Builds the same mission whatever state the last one was left in, so it can run again after a
// delete has left 218 groups. Each group holds 3 + 4 + 12 = 19 references, and 219 * 19 = 4,161.
// The counts are set after the allocation and before gp and msg are filled.
void FullyReferencedMission() {
  TIE t;
  t.groups = kGroups;
  t.messages = kMessages;
  t.file_size = static_cast<int32_t>(kFixedSections + kGroups * kGroupSize + kMessages * kMessageSize);
  t.calc_sizes();
  tie = t;
  ReleaseMission();
  if (AllocateMission(tie) != ALLOC_OK) std::exit(1);
  SetMissionCounts(kGroups, kMessages);
  for (int i = 0; i < kGroups; ++i) {
    GROUP& g = gp[i];
    ClearGroup(&g);
    std::snprintf(g.name, sizeof g.name, "Group %d", i + 1);
    // Each group names the next one, wrapped twice: by the group count so that the last names the
    // first, and by 128 so that the index fits int8_t. Index 126 gives 127, index 127 gives 0 and
    // index 217 gives 90. Group 1 is therefore named by the groups at indices 127 and 218.
    const int8_t other = static_cast<int8_t>((i + 1) % kGroups % 128);
    for (TRIGGER* tr : {&g.start1, &g.start2, &g.depart}) *tr = {2, kTargetFlightGroup, other, 0};
    for (TRANSPORT& tp : g.transport) tp = {other, 1};
    for (ORDER& o : g.order) {
      o.code = 7;
      o.sub1 = o.sub2 = o.sub3 = o.sub4 = other;
    }
  }
  for (int i = 0; i < kMessages; ++i) ClearMessage(&msg[i]);
}

// Prints its row as soon as the runs are over, so the rows appear in the order of the calls. At
// least one run is needed for the median and the maximum to exist.
template <typename F>
void Measure(const char* what, int runs, F op) {
  std::vector<double> us;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    op();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(us.begin(), us.end());
  std::printf("%-44s median %8.1f us, max %8.1f us (%d runs)\n", what, us[us.size() / 2],
              us.back(), runs);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qav-bench-regroup";
  std::filesystem::create_directories(dir);
  // Set before the first clipboard call, replacing an inherited value, so that code which follows
  // this variable keeps its state in the scratch directory and not in the user's own.
  setenv("XDG_STATE_HOME", dir.c_str(), 1);
  std::filesystem::current_path(dir);
  SetOpenFileName("LARGEST.TIE");

  FullyReferencedMission();
  std::printf("references in use: %zu\n", GroupRefsInUse().size());
  Measure("who names group 1 (the delete question)", runs, [] { ReferrersOf(0); });
  // A delete uses up the mission, so every run rebuilds it inside the timed part. Take the next
  // row, the rebuild alone, from this one to estimate the delete itself.
  Measure("delete group 1 (then the mission rebuilt)", runs, [] {
    DeleteGroup(0);
    FullyReferencedMission();
  });
  Measure("the mission rebuilt alone", runs, [] { FullyReferencedMission(); });
  // The second swap undoes the first, so every run starts from the same order and the time covers
  // two swaps.
  Measure("move group 100 down and back", runs, [] {
    SwapGroups(99);
    SwapGroups(99);
  });
  Measure("copy group 1 to the clipboard file", runs, [] {
    std::string reason;
    if (!PutClip(ClipOfGroup(0, MissionSourceName()), &reason)) std::exit(1);
  });
  // Depends on the clip that the copy benchmark above left behind; a failed read ends the program.
  Measure("read the clipboard file back", runs, [] {
    Clip clip;
    std::string reason;
    if (!GetClip(ClipKind::group, &clip, &reason)) std::exit(1);
  });
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  std::printf("peak resident memory: %ld KiB\n", ru.ru_maxrss);
  // The process steps out of the scratch directory before deleting it, so that its working
  // directory still exists.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
