// Benchmark: the text form of the largest sample mission (LARGEST.TIE, 65,535 bytes: 219 flight
// groups, 2 radio messages, 49 trailing bytes), through the code qav-text runs: dump (the
// mission in memory as text), build (the text parsed and read into memory), check and report
// (the mission as an HTML page). Prints the time per operation, the sizes of the text and the
// page, and the process's peak memory.
//
//   bench_text MISSION.tie [RUNS]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "platform/bytefile.h"
#include "report/findings.h"
#include "report/report.h"
#include "text/text.h"

namespace {

struct Stats {
  double median_ms, mean_ms, max_ms;
};

template <typename F>
Stats Measure(int runs, F op) {
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    op();
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  return Stats{ms[ms.size() / 2], sum / static_cast<double>(ms.size()), ms.back()};
}

long PeakKiB() {
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

void Print(const char* what, int runs, const Stats& s) {
  std::printf("%s, %d runs: median %.2f ms, mean %.2f ms, max %.2f ms\n", what, runs, s.median_ms,
              s.mean_ms, s.max_ms);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_text MISSION.tie [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 100;
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!platform::read_file(argv[1], kFileSizeLimit, &bytes, nullptr, &reason) ||
      !text::LoadMission(bytes.data(), bytes.size(), &reason)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], reason.c_str());
    return 1;
  }
  const long before = PeakKiB();
  std::string dump;
  const Stats d = Measure(runs, [&] { dump = text::WriteMissionText(); });
  int failures = 0;
  std::vector<text::TextError> errors;
  const Stats b = Measure(runs, [&] { failures += !text::ReadMissionText(dump, "bench", &errors); });
  if (MissionImage() != bytes) ++failures;
  size_t findings = 0;
  const Stats c = Measure(runs, [&] { findings = report::FindProblems().size(); });
  std::string page;
  const Stats r = Measure(runs, [&] {
    page = report::MissionReport({.file_name = "LARGEST.TIE", .groups = {}, .version = "bench"});
  });
  std::string one;
  const Stats r1 = Measure(runs, [&] {
    one = report::MissionReport({.file_name = "LARGEST.TIE", .groups = {0}, .version = "bench"});
  });

  std::printf("mission: %zu bytes, %d groups, %d messages; text: %zu bytes, %zu findings\n",
              bytes.size(), tie.groups, tie.messages, dump.size(), findings);
  Print("dump (mission in memory to text)", runs, d);
  Print("build (text parsed and read into memory)", runs, b);
  Print("check", runs, c);
  std::printf("report: %zu bytes; of one group: %zu bytes\n", page.size(), one.size());
  Print("report (mission in memory to its page)", runs, r);
  Print("report of one group", runs, r1);
  std::printf("peak resident memory: %ld KiB with the mission loaded, %ld KiB after the runs\n",
              before, PeakKiB());
  ReleaseMission();
  return failures ? 1 : 0;
}
