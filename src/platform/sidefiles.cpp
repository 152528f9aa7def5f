/*
 * Gives the editor's side files their place, their identity and their basic file operations.
 * state_place picks the folder from the environment afresh on each call, state_folder only names
 * it, and state_folder_ready checks it on disk and can make it, so that call belongs before the
 * folder is used. Stamps combine a file's device, inode, size, time and content hash, so that two
 * of them can be compared. Most failures come back as false, zero or an empty value, some with a
 * reason text.
 */
#include "platform/sidefiles.h"

#include <dirent.h>
#include <pwd.h>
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

using detail::set;
using detail::why;

// The 64-bit FNV-1a hash: each byte is XORed in before the multiplication, and overflow wraps as
// unsigned arithmetic does. Empty data gives the starting value, not 0.
uint64_t content_hash(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// Size and hash come from the bytes the caller already holds, the rest from the path as it is now.
// When stat fails the stamp stays at its defaults.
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

// Reads the file itself, and an unreadable one gives a default stamp. Its hash agrees with
// stamp_of_read only for contents up to the limit, as that one hashes all the bytes it is given.
FileStamp stamp_file(const char* path) {
  // A mission is below 64 KiB; a larger file is read as far as this, which still tells it apart.
  constexpr size_t kLimit = 1 << 20;
  std::vector<uint8_t> bytes;
  FileFacts facts;
  if (read_whole_file(path, {.limit = kLimit, .prefix = true}, &bytes, &facts, nullptr) !=
      ReadResult::ok)
    return FileStamp{};
  FileStamp s;
  s.dev = facts.id.dev;
  s.ino = facts.id.ino;
  s.size = facts.size;
  s.mtime_ns = facts.mtime_ns;
  s.hash = content_hash(bytes.data(), bytes.size());
  return s;
}

std::string host_name() {
  char name[256] = {};
  // The last byte is held back from the call and stays zero, so the name is terminated even when
  // it is cut.
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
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

// Unlike file_time this uses lstat, so for a symbolic link it gives the time of the link, not of
// its target.
int64_t file_time_micros(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000 + st.st_mtim.tv_nsec / 1000;
}

// Passing one call's result as crc to the next continues the sum over split data. zlib takes its
// length as a uInt, so larger buffers go in pieces of at most 1 GiB.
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

std::string local_time_text(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm local;
  if (!localtime_r(&t, &local)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

namespace {

// The state folder as a folder taken as given (the user's own choice or home) and the part
// below it that this program makes and checks.
struct StatePlace {
  std::string base, below;
};

// The first usable choice wins: an absolute XDG_STATE_HOME, HOME, the password entry's folder,
// then a temporary folder. With HOME=/home/u the base is "/home/u" and the part below is
// "/.local/state/qav".
StatePlace state_place() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && xdg[0] == '/') return {xdg, "/qav"};
  const char* home = std::getenv("HOME");
  if (home && *home) return {home, "/.local/state/qav"};
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return {pw->pw_dir, "/.local/state/qav"};
  // Like tmux's sockets: a folder per user in the shared temporary folder.
  const char* tmp = std::getenv("TMPDIR");
  return {tmp && tmp[0] == '/' ? tmp : "/tmp", "/qav-" + std::to_string(geteuid())};
}

}  // namespace

std::string state_folder() {
  const StatePlace p = state_place();
  return p.base + p.below;
}

// With create false nothing is made, and a folder that is merely missing returns false with an
// empty reason; other failures give one.
bool state_folder_ready(bool create, std::string* reason) {
  const StatePlace p = state_place();
  const std::string folder = p.base + p.below;
  set(reason, "");
  struct stat st;
  if (create && !make_folders(p.base, reason)) return false;
  std::string path = p.base;
  // Walks the part below one name at a time: "/.local/state/qav" is checked as base/.local, then
  // base/.local/state, then the whole. The base itself is not checked.
  for (size_t at = 1; at <= p.below.size();) {
    const size_t next = std::min(p.below.find('/', at), p.below.size());
    path += "/" + p.below.substr(at, next - at);
    at = next + 1;
    if (lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        set(reason, why(("Cannot use " + folder).c_str(), errno));
        return false;
      }
      if (!create) return false;
      // EEXIST is accepted because another process may have made the folder since the lstat; the
      // second lstat then fetches what really stands there for the checks below.
      if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        set(reason, why(("Cannot make " + path).c_str(), errno));
        return false;
      }
      if (lstat(path.c_str(), &st) != 0) {
        set(reason, why(("Cannot make " + path).c_str(), errno));
        return false;
      }
    }
    // These checks also cover folders found already in place. The mask 022 is write permission for
    // group and others: 0755 passes, 0775 is refused.
    const char* wrong = nullptr;
    if (S_ISLNK(st.st_mode))
      wrong = "is a symbolic link";
    else if (!S_ISDIR(st.st_mode))
      wrong = "is not a folder";
    else if (st.st_uid != geteuid())
      wrong = "belongs to another user";
    else if (st.st_mode & 022)
      wrong = "can be written by others";
    if (wrong) {
      set(reason, "No side files are kept in " + folder + ": " + path + " " + wrong);
      return false;
    }
  }
  return true;
}

// Joins without tidying, so "../a" keeps its dots. If the current folder cannot be read, the path
// comes back still relative.
std::string absolute_path(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  if (path.empty() || path == ".") return cwd;
  return std::string(cwd) + "/" + path;
}

// Calls itself for the parent first, ending at a folder that exists, an empty path or a path that
// is its own parent. stat follows links, so a link to a folder counts as one here, unlike in
// state_folder_ready.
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

bool replace_file(const std::string& path, const void* data, size_t size, std::string* reason) {
  return replace_file(path, {{data, size}}, reason);
}

bool replace_file(const std::string& path, const std::vector<Part>& parts, std::string* reason) {
  return write_file(path, parts, side_write(), reason);
}

// A file that was already missing also gives false.
bool remove_file(const std::string& path) { return unlink(path.c_str()) == 0; }

// An existing file at the new name is replaced; a move to another file system fails.
bool rename_file(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

// A symbolic link counts as existing even when its target is gone.
bool file_exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The length test stops prefix and suffix from sharing characters: "abc" does not match "ab" with
// "bc". It also keeps the subtraction for the suffix from wrapping below zero.
std::vector<std::string> names_in(const std::string& dir, const std::string& prefix,
                                  const std::string& suffix) {
  std::vector<std::string> names;
  for (const std::string& name : list_folder(dir))
    if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(name);
  return names;
}

}  // namespace platform
