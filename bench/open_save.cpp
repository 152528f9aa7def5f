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

#include "largest.h"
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
  const Stats save = Measure(saves, [&] { failures += Save() != 1; });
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
