// journal_seeds SAMPLES OUT: writes the seed inputs of fuzz_journal into OUT: journals that the
// program itself writes while each sample mission in SAMPLES is changed (fields, the trailing
// bytes, a whole copy again), taken after each write, and the same cut short.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "state/history.h"
#include "state/journal.h"
#include "state/state.h"
#include "support/files.h"

namespace {

int written = 0;
void Put(const std::string& dir, const std::vector<uint8_t>& bytes) {
  qavtest::WriteBytes(dir + "/journal" + std::to_string(written++), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: journal_seeds SAMPLES OUT\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[2]).string();
  std::filesystem::create_directories(out);
  const std::string work = out + "/.work";
  std::filesystem::create_directories(work);
  setenv("XDG_STATE_HOME", work.c_str(), 1);
  for (const auto& e : std::filesystem::directory_iterator(argv[1])) {
    const std::vector<uint8_t> bytes = qavtest::ReadBytes(e.path().string());
    TIE t;
    if (PrepareMission(bytes.data(), bytes.size(), &t) != MissionCheck::ok) continue;
    if (PutMissionInMemory(t, bytes.data()) != ALLOC_OK) return 1;
    const std::string mission = work + "/m.tie";
    qavtest::WriteBytes(mission, bytes);
    history::Start();
    journal::Begin(mission.c_str());
    for (int step = 0; step < 6; ++step) {
      if (tie.groups > 0) gp[step % tie.groups].name[0] = static_cast<char>('A' + step);
      if (step == 3) std::memset(anim, step, sizeof anim);  // a large change
      hdr.word_06 = static_cast<int16_t>(step);
      history::Commit();
      journal::Write();
      const std::vector<uint8_t> j = qavtest::ReadBytes(journal::Path());
      Put(out, j);
      if (step == 5) Put(out, std::vector<uint8_t>(j.begin(), j.end() - 20));
    }
    journal::End();
    history::Stop();
    ReleaseMission();
  }
  std::filesystem::remove_all(work);
  return 0;
}
