// Benchmark: what undo history and the journal cost per change on the largest legal mission
// (65,535 bytes: 219 flight groups). Each change is what a screen does between two keys: a field
// edit, an add or a delete of a group; after it the history records it (the mission compared
// with the last recorded state) and the journal writes the mission beside it (temporary file,
// write, fdatasync, rename). Also undo and redo, and the memory that 1,000 steps hold.
//
//   bench_history [RUNS]
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "largest.h"
#include "state/history.h"
#include "state/journal.h"
#include "state/state.h"

namespace {

void Load(const std::vector<uint8_t>& bytes) {
  ReleaseMission();
  PrepareMission(bytes.data(), bytes.size(), &tie);
  AllocateMission(tie);
  LoadMissionImage(bytes.data());
  cfg.file_open = 1;
  history::Start();
}

void Print(const char* what, int runs, const Stats& s) {
  std::printf("%-44s %5d runs: median %7.1f us, mean %7.1f us, max %7.1f us\n", what, runs,
              s.median_us, s.mean_us, s.max_us);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
  char tmpl[] = "/tmp/qav-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(tmpl);
  const std::vector<uint8_t> bytes = LargestMission();
  Load(bytes);
  std::printf("mission: %zu bytes, %d groups\n", bytes.size(), tie.groups);

  int n = 0;
  Print("field edit, recorded (no journal)", runs, Measure(runs, [&] {
          gp[n++ % tie.groups].waves ^= 1;
          history::Commit();
        }));
  Print("nothing changed (an Enter that changes nothing)", runs,
        Measure(runs, [] { history::Commit(); }));

  journal::Begin("LARGEST.TIE");
  history::SetChangeListener(&journal::Write);
  Print("field edit, recorded and journaled", runs, Measure(runs, [&] {
          gp[n++ % tie.groups].waves ^= 1;
          history::Commit();
        }));
  Print("undo, journaled", runs / 2, Measure(runs / 2, [] { history::Undo(); }));
  Print("redo, journaled", runs / 2, Measure(runs / 2, [] { history::Redo(); }));

  // Delete the first group and put it back: the largest moves of the record section.
  const int moves = runs / 10;
  Print("delete of FG 1, recorded and journaled", moves, Measure(moves, [] {
          std::memmove(gp, gp + 1, (tie.groups - 1) * sizeof(GROUP));
          SetMissionCounts(tie.groups - 1, tie.messages);
          history::Commit();
          history::Undo();  // back to 219 groups for the next run (its cost is included)
        }));
  history::SetChangeListener(nullptr);
  journal::End();

  Load(bytes);
  for (int i = 0; i < static_cast<int>(history::kMaxSteps); ++i) {
    gp[i % tie.groups].wp_x[i % 14] = static_cast<int16_t>(i + 1);
    history::Commit();
  }
  std::printf("1,000 waypoint edits held: %zu bytes in all, %.0f bytes a step\n",
              history::MemoryUsed(), static_cast<double>(history::MemoryUsed()) / 1000.0);
  std::printf("peak resident memory: %ld KiB\n", PeakKiB());

  history::Stop();
  ReleaseMission();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(tmpl);
  return 0;
}
