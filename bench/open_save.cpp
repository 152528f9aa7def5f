// Benchmark: opening and saving the largest legal mission (65,535 bytes: 219 flight groups,
// 2 radio messages, 49 trailing bytes) through the program's own Open and Save, in a scratch
// directory. Prints the time per operation and the process's peak memory.
//
//   bench_open_save [OPENS [SAVES]]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "platform/bytefile.h"
#include "platform/terminal.h"
#include "scrn/console.h"
#include "shell/files.h"
#include "shell/main.h"

namespace {

// A terminal that answers every prompt with Enter: the picker loads the first file.
class EnterTerminal : public platform::Terminal {
 public:
  int read_key(const platform::Frame&) override { return 13; }
};

std::vector<uint8_t> LargestMission() {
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
  out.resize(out.size() + kGoalsSize + kAnimSize + kTrailing, 0x5A);
  return out;
}

struct Stats {
  double median_us, mean_us, max_us;
};

template <typename F>
Stats Measure(int runs, F op) {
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

long PeakKiB() {
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int opens = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int saves = argc > 2 ? std::atoi(argv[2]) : 200;
  char tmpl[] = "/tmp/qav-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(tmpl);

  const std::vector<uint8_t> bytes = LargestMission();
  std::string reason;
  if (bytes.size() != 65535 || !platform::save_file("LARGEST.TIE", bytes.data(), bytes.size(), &reason)) {
    std::fprintf(stderr, "cannot write the mission: %s\n", reason.c_str());
    return 1;
  }
  EnterTerminal terminal;
  platform::set_terminal(&terminal);
  std::memset(&cfg, 0, sizeof cfg);
  const long before_open = PeakKiB();

  int failures = 0;
  const Stats open = Measure(opens, [&] { failures += SelectMission() != 1; });
  const long after_open = PeakKiB();
  const Stats save = Measure(saves, [&] {
    cfg.unsaved = 1;
    failures += Save() != 1;
  });
  std::string back_reason;
  std::vector<uint8_t> back;
  platform::read_file("LARGEST.TIE", 65535, &back, nullptr, &back_reason);
  if (back != bytes) ++failures;

  std::printf("mission: %zu bytes, %d groups, %d messages\n", bytes.size(), tie.groups, tie.messages);
  std::printf("open (picker + read + check + load), %d runs: median %.1f us, mean %.1f us, max %.1f us\n",
              opens, open.median_us, open.mean_us, open.max_us);
  std::printf("save (temp file + write + fsync + rename), %d runs: median %.1f us, mean %.1f us, max %.1f us\n",
              saves, save.median_us, save.mean_us, save.max_us);
  std::printf("peak resident memory: %ld KiB before the first open, %ld KiB with the mission open\n",
              before_open, after_open);

  ReleaseMission();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(tmpl);
  return failures ? 1 : 0;
}
