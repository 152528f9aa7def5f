// clip_seeds SAMPLES OUT: writes the seeds of fuzz_clip into OUT: the clip files the editor
// writes for every flight group and radio message of the sample missions in SAMPLES.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/clip.h"
#include "mission/tieclass.h"
#include "support/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: clip_seeds SAMPLES OUT\n");
    return 2;
  }
  std::filesystem::create_directories(argv[2]);
  int written = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    const std::vector<uint8_t> bytes = qavtest::ReadBytes(entry.path().string());
    TIE t = tie;
    if (PrepareMission(bytes.data(), bytes.size(), &t) != MissionCheck::ok) continue;
    if (PutMissionInMemory(t, bytes.data()) != ALLOC_OK) continue;
    const std::string source = std::filesystem::absolute(entry.path()).string();
    std::vector<Clip> clips;
    for (int i = 0; i < tie.groups; ++i) clips.push_back(ClipOfGroup(i, source));
    for (int i = 0; i < tie.messages; ++i) clips.push_back(ClipOfMessage(i, source));
    if (tie.groups > 0) clips.push_back(ClipOfGroup(0, ""));  // a mission without a name
    for (const Clip& c : clips)
      qavtest::WriteBytes(std::string(argv[2]) + "/clip" + std::to_string(written++),
                          EncodeClip(c));
  }
  std::printf("%d clips\n", written);
  return written > 0 ? 0 : 1;
}
