// Helpers of the file tests: mission files built byte by byte, a fresh current directory, and
// running code as an unprivileged user or under a file-size limit in a child process.
#pragma once
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "platform/dirsearch.h"
#include "platform/terminal.h"
#include "shell/files.h"
#include "support/scripted_terminal.h"
#include "support/session.h"
#include "scrn/console.h"
#include "shell/dialogs.h"
#include "shell/main.h"

namespace qavtest {

// Section sizes of the file layout, written out here rather than taken from the records.
constexpr size_t kHdr = 456, kGrp = 292, kMsg = 90, kGoals = 84, kAnim = 818;

inline void PutWord(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// A mission file: marker -1, the counts at offsets 2 and 4, and every other byte a non-zero
// pattern that depends on its position and the seed, so that a misplaced byte shows.
inline std::vector<uint8_t> MissionBytes(int groups, int messages, size_t trailing,
                                         uint8_t seed = 1) {
  const size_t size = kHdr + kGrp * groups + kMsg * messages + kGoals + kAnim + trailing;
  std::vector<uint8_t> b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>((i * 7 + seed * 13) % 255 + 1);
  PutWord(b, 0, 0xFFFF);
  PutWord(b, 2, groups);
  PutWord(b, 4, messages);
  return b;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Names in the current directory, sorted.
inline std::vector<std::string> DirNames(const std::string& dir = ".") {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh temporary directory, current for the life of the object; the old one comes back.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/qav-test-XXXXXX";
    path_ = mkdtemp(tmpl);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::filesystem::path old_;
};

// Runs fn in a child process and returns its result (0..255), or -1 when the child died.
inline int InChild(const std::function<int()>& setup, const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    int r = setup();
    if (r == 0) r = fn();
    _exit(r);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

constexpr int kCannotDrop = 200;  // the child could not become the unprivileged user

// Whether code can run as an unprivileged user here (root, and a user "nobody").
inline bool CanDropPrivileges() { return geteuid() == 0 && getpwnam("nobody") != nullptr; }

// Runs fn as the user nobody in a child process; see InChild.
inline int AsNobody(const std::function<int()>& fn) {
  return InChild(
      [] {
        const passwd* pw = getpwnam("nobody");
        if (!pw) return kCannotDrop;
        if (setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0)
          return kCannotDrop;
        return 0;
      },
      fn);
}

// Runs fn in a child process whose files may not grow past limit bytes; writes beyond it fail
// with EFBIG instead of raising SIGXFSZ.
inline int WithFileSizeLimit(rlim_t limit, const std::function<int()>& fn) {
  return InChild(
      [limit] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        return setrlimit(RLIMIT_FSIZE, &rl) == 0 ? 0 : kCannotDrop;
      },
      fn);
}

// SIGHUP at the prompt where it is called: the program's hangup handler runs, then the program
// ends as its key loop would end it (SessionEnded under a TerminalScope).
inline void HangUpHere() {
  platform::set_hangup_handler(+[] {
    platform::set_hangup_handler(nullptr);
    SaveOnHangup(cfg);
  });
  platform::hangup();
}

// Whether text appears anywhere on the screen.
inline bool ScreenHas(const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (ScreenRow(row).find(text) != std::string::npos) return true;
  return false;
}

// Position of a name among the *.tie files, as the picker lists them.
inline int PickerIndex(const std::string& name) {
  ffblk rec;
  int i = 0;
  for (int r = findfirst("*.tie", &rec); r == 0; r = findnext(&rec), ++i)
    if (name == rec.ff_name) return i;
  return -1;
}

// Keys that choose a file in the picker: down to it, then Enter.
inline void PickKeys(ScriptedTerminal& t, const std::string& name) {
  const int index = PickerIndex(name);
  for (int i = 0; i < index; ++i) t.Key(kDown);
  t.Key(kEnter);
}

// Opens a mission through the picker; returns what SelectMission returned.
inline int OpenMission(const std::string& name) {
  ScriptedTerminal t;
  PickKeys(t, name);
  TerminalScope scope(t);
  return SelectMission(tie, cfg);
}

}  // namespace qavtest
