// File helpers of the tests: whole files as bytes, a fresh current directory, and running code
// in a child process (as an unprivileged user, or under a file-size limit). Needs no library of
// the program.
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
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace qavtest {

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

// Whether a name is the lock or the journal that the editor keeps beside an open mission.
inline bool IsSideFile(const std::string& name) {
  for (const std::string suffix : {".qav-lock", ".qav-journal"})
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  return false;
}

// Names in the current directory, sorted; the lock and the journal of an open mission only
// with side_files (the tests of what a save writes look at the rest).
inline std::vector<std::string> DirNames(const std::string& dir = ".", bool side_files = false) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (side_files || !IsSideFile(name)) names.push_back(name);
  }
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

// Sets an environment variable for the life of the object, or unsets it for nullptr; the old
// value comes back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
      had_ = true;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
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

// A second local user, for files that another user plants: made with useradd when the tests
// run as root and it does not exist yet. found is false where there can be none (not root, no
// useradd); the test then skips.
struct OtherUser {
  bool found = false;
  uid_t uid = 0;
  gid_t gid = 0;
};
inline OtherUser SecondUser() {
  static const OtherUser user = [] {
    constexpr const char* kName = "qav-second";
    OtherUser u;
    if (geteuid() != 0) return u;
    if (!getpwnam(kName) &&
        std::system("useradd --system --no-create-home --shell /usr/sbin/nologin qav-second "
                    ">/dev/null 2>&1") != 0)
      return u;
    const passwd* pw = getpwnam(kName);
    if (!pw) return u;
    return OtherUser{true, pw->pw_uid, pw->pw_gid};
  }();
  return user;
}

// Gives path (not following a link) to the second user, as if that user had made it.
inline bool GiveToSecondUser(const std::string& path) {
  const OtherUser u = SecondUser();
  return u.found && lchown(path.c_str(), u.uid, u.gid) == 0;
}

// Runs fn in a child process whose files may not grow past limit bytes, with SIGXFSZ at its
// default action as a shell's ulimit -f leaves it: a write beyond the limit ends the child
// (-1) unless the program itself keeps the signal from doing so.
inline int WithFileSizeLimit(rlim_t limit, const std::function<int()>& fn) {
  return InChild(
      [limit] {
        signal(SIGXFSZ, SIG_DFL);
        rlimit rl{limit, limit};
        return setrlimit(RLIMIT_FSIZE, &rl) == 0 ? 0 : kCannotDrop;
      },
      fn);
}

}  // namespace qavtest
