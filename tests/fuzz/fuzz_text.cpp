// Fuzz target of the mission's text: whatever the loader accepts is checked, dumped as text and
// built back from that text, which must give exactly the bytes read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "report/findings.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string refused;
  if (!text::LoadMission(data, size, &refused)) {
    if (refused == "out of memory") std::abort();  // a mission the loader accepts must fit
    return 0;
  }
  report::FindProblems();
  const std::string dump = text::WriteMissionText();
  std::vector<text::TextError> errors;
  if (!text::ReadMissionText(dump, "dump", &errors)) {
    std::fprintf(stderr, "the text of a mission did not build: %s\n",
                 errors.empty() ? "" : errors[0].message.c_str());
    std::abort();
  }
  const std::vector<uint8_t> rebuilt = MissionImage();
  if (rebuilt.size() != size || std::memcmp(rebuilt.data(), data, size) != 0) {
    std::fprintf(stderr, "the text of a mission built another file\n");
    std::abort();
  }
  ReleaseMission();
  return 0;
}
