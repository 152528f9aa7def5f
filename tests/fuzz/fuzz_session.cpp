// Fuzz target of the whole editor: the input is a mission file and a key script
// (session_input.h). The mission is written into an empty directory and opened as the command
// line opens it; the real main loop runs on a terminal that plays the script; when the keys run
// out the terminal is taken to have hung up there, so the recovery file is written as it is then,
// and the mission in memory is then saved by Save Mission. Findings (each ends the run):
// - a sanitizer's report;
// - a screen that goes on drawing without asking for a key (a bound on console steps);
// - a file that the session wrote which the loader refuses (the recovery file included), or a
//   Save or a hangup save that fails;
// - for a script that only moves and opens screens, a saved file that differs from the loaded one;
// - a history that, undone to its start, does not give back the opened file's bytes exactly, or,
//   redone to its end, the mission as the session left it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/session_input.h"
#include "mission/tieclass.h"
#include "platform/terminal.h"
#include "mission/reportfile.h"
#include "scrn/console.h"
#include "shell/files.h"
#include "shell/main.h"
#include "state/history.h"
#include "support/files.h"
#include "support/program_state.h"

namespace {

constexpr size_t kMaxKeys = 160;
// Console steps allowed between two keys: far more than the busiest screen draws (a few
// thousand), far fewer than a loop that never asks for a key reaches in a second.
constexpr long kStepLimit = 2'000'000;
// Keys a Save may ask for (a question, a message box) before it counts as stuck.
constexpr int kSaveKeys = 20;
const char kMissionName[] = "FUZZ.TIE";

struct OutOfKeys {};
struct SessionEnded {};

[[noreturn]] void Finding(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz_session: %s%s%s\n", what, detail.empty() ? "" : ": ",
               detail.c_str());
  std::abort();
}

class ScriptTerminal : public platform::Terminal {
 public:
  explicit ScriptTerminal(const std::vector<int>& keys) : keys_(keys) {}
  int read_key(const platform::Frame&) override {
    if (next_ >= keys_.size()) {
      // The screens, and a group or message being added, are still open here, as they are
      // when a real hangup comes in the middle of a session.
      const std::string failed = SaveOnHangup();
      if (!failed.empty()) Finding("the hangup save failed", failed);
      throw OutOfKeys{};
    }
    const int key = keys_[next_++];
    if (!(key & fuzzsession::kMouseFlag)) return key;
    mouse_ = fuzzsession::MouseOf(key);
    return platform::kMouseKey;
  }
  platform::MouseEvent mouse() const override { return mouse_; }
  // Keys come a tenth of a second apart, so that typing finds.
  int64_t key_time_ms() const override { return static_cast<int64_t>(next_) * 100; }

 private:
  const std::vector<int>& keys_;
  size_t next_ = 0;
  platform::MouseEvent mouse_{};
};

// Answers Y to whatever a Save asks or says, a bounded number of times.
class SaveTerminal : public platform::Terminal {
 public:
  int read_key(const platform::Frame&) override {
    if (++asked_ > kSaveKeys) Finding("Save went on asking for keys");
    return 'Y';
  }

 private:
  int asked_ = 0;
};

void EndSession(int) { throw SessionEnded{}; }
void StepLimitReached() { Finding("a screen went on drawing without asking for a key"); }

void WriteFile(const char* name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(name, "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
    Finding("could not write the mission file");
}

bool SameBytes(const std::vector<uint8_t>& a, const uint8_t* b, size_t size) {
  return a.size() == size && (size == 0 || std::memcmp(a.data(), b, size) == 0);
}

std::string work_dir;

std::string state_dir;

// Each session starts with an empty clipboard, so that it does what its input alone says.
void ClearClipboard() {
  for (const char* clip : {"/qav/group.clip", "/qav/message.clip"})
    unlink((state_dir + clip).c_str());
}

void RemoveWorkDir() {
  for (const std::string& name : qavtest::DirNames(".", true)) unlink(name.c_str());
  if (chdir("/") == 0) rmdir(work_dir.c_str());
  ClearClipboard();
  rmdir((state_dir + "/qav").c_str());
  rmdir(state_dir.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every session works in a directory of its own, as the program works in the current one:
  // in memory (tmpfs) where there is one, as every session saves and a save flushes to disk.
  // It goes at the end.
  for (const char* parent : {"/dev/shm", "/tmp"}) {
    std::string dir = std::string(parent) + "/fuzz_session.XXXXXX";
    if (mkdtemp(dir.data()) && chdir(dir.c_str()) == 0) {
      work_dir = dir;
      break;
    }
  }
  if (work_dir.empty()) Finding("no working directory");
  std::atexit(RemoveWorkDir);
  // The clipboard of the sessions, never the user's own.
  std::string state = work_dir + ".state.XXXXXX";
  if (!mkdtemp(state.data())) Finding("no state folder");
  state_dir = state;
  setenv("XDG_STATE_HOME", state_dir.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzsession::Input in = fuzzsession::SplitInput(data, size, kMaxKeys);
  for (const std::string& name : qavtest::DirNames(".", true)) unlink(name.c_str());
  ClearClipboard();
  WriteFile(kMissionName, in.mission, in.mission_size);

  qavtest::ResetProgramState();
  const size_t starts_before = history::Starts();
  ScriptTerminal script(in.keys);
  platform::set_terminal(&script);
  platform::set_exit_handler(&EndSession);
  console_set_step_limit(kStepLimit, &StepLimitReached);
  bool out_of_keys = false;
  try {
    RunProgram(kMissionName);
  } catch (const OutOfKeys&) {
    out_of_keys = true;
  } catch (const SessionEnded&) {
  }

  // The session ends with a save of what is in memory, whatever the script did last.
  if (out_of_keys && cfg.file_open) {
    SaveTerminal answers;
    platform::set_terminal(&answers);
    try {
      if (!Save()) Finding("Save refused the mission in memory", cfg.found.ff_name);
    } catch (const SessionEnded&) {
      Finding("Save ended the program");
    }
  }
  console_set_step_limit(0, nullptr);
  platform::set_terminal(nullptr);
  platform::set_exit_handler(nullptr);

  // The history goes back to the file as opened, and forward again to the end of the session
  // (a session that ended through the menus has released the mission). Steps the session
  // itself undid stay undone.
  if (out_of_keys && cfg.file_open && history::Active()) {
    const std::vector<uint8_t> last = MissionImage();
    history::Outcome step{history::Outcome::kDone, ""};
    size_t undone = 0;
    while ((step = history::Undo()).kind == history::Outcome::kDone) ++undone;
    if (step.kind == history::Outcome::kRefused) Finding("an undo was refused", step.text);
    // Only when the file given was opened, and nothing else after it (another file, a new
    // mission): then the history starts at its bytes.
    TIE t;
    const bool opened_only = history::Starts() == starts_before + 1 &&
                             std::strcmp(cfg.found.ff_name, kMissionName) == 0 &&
                             PrepareMission(in.mission, in.mission_size, &t) == MissionCheck::ok;
    if (opened_only && !SameBytes(MissionImage(), in.mission, in.mission_size))
      Finding("undoing every change did not give back the opened file");
    for (size_t i = 0; i < undone; ++i) {
      step = history::Redo();
      if (step.kind != history::Outcome::kDone) Finding("a redo was not done", step.text);
    }
    if (MissionImage() != last) Finding("redoing every change did not give back the last mission");
  }

  // Whatever the session wrote is a mission the loader accepts, or a report of Print Selection
  // Menu (the lock and the journal that a session ended by running out of keys leaves, as a
  // killed editor does, aside).
  for (const std::string& name : qavtest::DirNames()) {
    const std::vector<uint8_t> bytes = qavtest::ReadBytes(name);
    if (SameBytes(bytes, in.mission, in.mission_size)) continue;  // the file as it was given
    if (report::IsOwnReport({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) continue;
    TIE t;
    if (PrepareMission(bytes.data(), bytes.size(), &t) != MissionCheck::ok)
      Finding("the session wrote a file that the loader refuses", name);
  }
  if (in.moves_only) {
    TIE t;
    const bool loaded = PrepareMission(in.mission, in.mission_size, &t) == MissionCheck::ok;
    if (loaded && !SameBytes(qavtest::ReadBytes(kMissionName), in.mission, in.mission_size))
      Finding("keys that only move changed the saved mission");
  }
  ReleaseMission();
  return 0;
}
