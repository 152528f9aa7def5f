#include "platform/sidefiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <zlib.h>

#include "platform/fileio.h"

namespace platform {
namespace {

using detail::base_of;
using detail::close_checked;
using detail::dir_of;
using detail::set;
using detail::why;
using detail::write_all;

std::string failing_dir;  // test hook: writes here fail
size_t reads = 0;         // folders read

bool write_fails_here(const std::string& path) {
  if (failing_dir.empty()) return false;
  return absolute_path(dir_of(path)) == absolute_path(failing_dir);
}

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

constexpr size_t kTempNameKept = 64;  // characters of the target's name in a temporary name
constexpr size_t kRandomPart = 6;     // mkostemp's XXXXXX
constexpr int64_t kOldTempAge = 3600;
constexpr char kSideTemp[] = ".tmp-";  // replace_file's temporary: path, this, pid, '-', XXXXXX

}  // namespace

uint64_t content_hash(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

FileStamp stamp_of_read(const char* path, const void* data, size_t size) {
  FileStamp s;
  struct stat st;
  if (stat(path, &st) != 0) return s;
  s.dev = static_cast<uint64_t>(st.st_dev);
  s.ino = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<int64_t>(size);
  s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.hash = content_hash(data, size);
  return s;
}

FileStamp stamp_file(const char* path) {
  std::vector<uint8_t> bytes;
  // A mission is below 64 KiB; a larger file is read as far as this, which still tells it apart.
  constexpr size_t kLimit = 1 << 20;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FileStamp{};
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return FileStamp{};
  }
  bytes.resize(std::min<size_t>(static_cast<size_t>(st.st_size), kLimit));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  FileStamp s;
  s.dev = static_cast<uint64_t>(st.st_dev);
  s.ino = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<int64_t>(st.st_size);
  s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.hash = content_hash(bytes.data(), got);
  return s;
}

namespace {

// Field 22 of /proc/PID/stat: when the process started, in clock ticks since boot; 0 unknown.
int64_t start_of(long pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buf[1024];
  const ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return 0;
  buf[n] = '\0';
  const char* paren = std::strrchr(buf, ')');  // the command name may hold spaces and parentheses
  if (!paren) return 0;
  const char* p = paren + 1;
  for (int field = 3; field < 22 && *p; ++field) {
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;
  }
  return std::strtoll(p, nullptr, 10);
}

bool pid_running(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

Owner this_process() {
  const long pid = static_cast<long>(getpid());
  return Owner{pid, start_of(pid)};
}

std::string host_name() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

bool owner_running(const Owner& owner) {
  if (!pid_running(owner.pid)) return false;
  if (owner.start == 0) return true;
  const int64_t start = start_of(owner.pid);
  return start == 0 || start == owner.start;
}

int64_t now_seconds() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t file_time(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtim.tv_sec) : 0;
}

int64_t now_micros() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int64_t file_time_micros(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000 + st.st_mtim.tv_nsec / 1000;
}

std::string local_time_text(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm local;
  if (!localtime_r(&t, &local)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string state_folder() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/qav";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/state/qav";
}

std::string absolute_path(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  if (path.empty() || path == ".") return cwd;
  return std::string(cwd) + "/" + path;
}

bool make_folders(const std::string& dir, std::string* reason) {
  if (dir.empty()) return true;
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    set(reason, why(("Cannot make " + dir).c_str(), ENOTDIR));
    return false;
  }
  const std::string parent = dir_of(dir);
  if (parent != dir && !make_folders(parent, reason)) return false;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    set(reason, why(("Cannot make " + dir).c_str(), errno));
    return false;
  }
  return true;
}

std::string temp_prefix(const std::string& target) {
  return dir_of(target) + "/." + base_of(target).substr(0, kTempNameKept) + ".qav-";
}

bool replace_file(const std::string& path, const void* data, size_t size, std::string* reason) {
  return replace_file(path, {{data, size}}, true, reason);
}

bool replace_file(const std::string& path, const std::vector<Part>& parts, bool flush,
                  std::string* reason) {
  if (write_fails_here(path)) {
    set(reason, why(("Cannot write " + path).c_str(), EACCES));
    return false;
  }
  std::string temp = path + kSideTemp + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) {
    set(reason, why(("Cannot write " + path).c_str(), errno));
    return false;
  }
  int err = 0;
  bool ok = true;
  for (const Part& p : parts)
    if (ok) ok = write_all(fd, p.data, p.size, &err);
  if (ok && flush && fdatasync(fd) != 0) {
    err = errno;
    ok = false;
  }
  if (const int close_err = close_checked(fd); close_err != 0 && ok) {
    err = close_err;
    ok = false;
  }
  if (!ok) {
    unlink(temp.c_str());
    set(reason, why(("Cannot write " + path).c_str(), err));
    return false;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    unlink(temp.c_str());
    set(reason, why(("Cannot write " + path).c_str(), err));
    return false;
  }
  return true;
}

bool read_small_file(const std::string& path, size_t limit, std::vector<uint8_t>* out) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) > limit) {
    close(fd);
    return false;
  }
  out->assign(static_cast<size_t>(st.st_size), 0);
  size_t got = 0;
  while (got < out->size()) {
    const ssize_t n = read(fd, out->data() + got, out->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  out->resize(got);
  return true;
}

bool remove_file(const std::string& path) { return unlink(path.c_str()) == 0; }

bool rename_file(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

bool file_exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> names_in(const std::string& dir, const std::string& prefix,
                                  const std::string& suffix) {
  std::vector<std::string> names;
  for (const std::string& name : list_folder(dir))
    if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(name);
  return names;
}

std::vector<std::string> list_folder(const std::string& dir) {
  std::vector<std::string> names;
  ++reads;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  return names;
}

size_t folder_reads() { return reads; }

int open_for_append(const std::string& path, std::string* reason) {
  if (write_fails_here(path)) {
    set(reason, why(("Cannot write " + path).c_str(), EACCES));
    return -1;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    set(reason, why(("Cannot write " + path).c_str(), errno));
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    set(reason, why(("Cannot write " + path).c_str(), EINVAL));
    return -1;
  }
  return fd;
}

bool append_parts(int fd, const std::string& path, const std::vector<Part>& parts, bool flush,
                  std::string* reason) {
  struct stat st;
  if (write_fails_here(path)) {
    set(reason, why(("Cannot write " + path).c_str(), EACCES));
    return false;
  }
  if (fstat(fd, &st) != 0) {
    set(reason, why(("Cannot write " + path).c_str(), errno));
    return false;
  }
  int err = 0;
  bool ok = true;
  for (const Part& p : parts)
    if (ok) ok = write_all(fd, p.data, p.size, &err);
  if (ok && flush && fdatasync(fd) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    if (ftruncate(fd, st.st_size) != 0) {
      // The reader stops at the cut part all the same.
    }
    set(reason, why(("Cannot write " + path).c_str(), err));
  }
  return ok;
}

void close_file(int fd) {
  if (fd >= 0) close(fd);
}

uint32_t crc32_of(const void* data, size_t size, uint32_t crc) {
  const Bytef* p = static_cast<const Bytef*>(data);
  uLong c = crc;
  while (size > 0) {
    const uInt n = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    c = crc32(c, p, n);
    p += n;
    size -= n;
  }
  return static_cast<uint32_t>(c);
}

int remove_stale_temps(const std::string& target) {
  return remove_stale_temps(target, list_folder(dir_of(temp_prefix(target))));
}

int remove_stale_temps(const std::string& target, const std::vector<std::string>& names) {
  const std::string prefix_path = temp_prefix(target);
  const std::string dir = dir_of(prefix_path);
  const std::string prefix = base_of(prefix_path);
  int removed = 0;
  for (const std::string& name : names) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::string path = dir + "/" + name;
    bool stale = false;
    const size_t dash = rest.find('-');
    if (dash != std::string::npos && rest.size() == dash + 1 + kRandomPart &&
        all_digits(rest.substr(0, dash))) {
      stale = !pid_running(std::strtol(rest.c_str(), nullptr, 10));
    } else if (dash == std::string::npos && rest.size() == kRandomPart) {
      // A temporary file of an older version, which named no owner: no save takes an hour.
      stale = now_seconds() - file_time(path) > kOldTempAge;
    }
    struct stat st;
    if (stale && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
      ++removed;
  }
  return removed;
}

int remove_stale_side_temps(const std::string& dir, const std::string& prefix) {
  return remove_stale_side_temps(dir, prefix, list_folder(dir));
}

int remove_stale_side_temps(const std::string& dir, const std::string& prefix,
                            const std::vector<std::string>& names) {
  int removed = 0;
  for (const std::string& name : names) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t mark = name.rfind(kSideTemp);
    if (mark == std::string::npos) continue;
    const std::string rest = name.substr(mark + std::strlen(kSideTemp));
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || rest.size() != dash + 1 + kRandomPart ||
        !all_digits(rest.substr(0, dash)) || pid_running(std::strtol(rest.c_str(), nullptr, 10)))
      continue;
    if (unlink((dir + "/" + name).c_str()) == 0) ++removed;
  }
  return removed;
}

void fail_writes_in(const std::string& dir) { failing_dir = dir; }

}  // namespace platform
