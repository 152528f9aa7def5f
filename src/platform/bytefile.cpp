#include "platform/bytefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fileio.h"
#include "platform/sidefiles.h"

namespace platform {
namespace {

using detail::close_checked;
using detail::dir_of;
using detail::set;
using detail::why;
using detail::write_all;

// The file a path stands for once its symbolic links are followed; it may not exist yet (a
// link to a file still to be made). Empty when the links go round in a loop.
std::string resolve_links(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char target[PATH_MAX];
    const ssize_t n = readlink(p.c_str(), target, sizeof target - 1);
    if (n < 0) return p;
    target[n] = '\0';
    if (target[0] == '/')
      p = target;
    else
      p = dir_of(p) + "/" + target;
  }
  return std::string();
}

void sync_dir(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename is done already
  close(fd);
}

// The name beside path with suffix added, the name cut as far as it must be to fit NAME_MAX.
std::string with_suffix(const std::string& path, const std::string& suffix) {
  const size_t slash = path.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t room = NAME_MAX - suffix.size();
  return path.substr(0, start) + path.substr(start, room) + suffix;
}

mode_t current_umask() {
  const mode_t m = umask(0);
  umask(m);
  return m;
}

}  // namespace

PathKind path_kind(const char* path, FileId* id) {
  struct stat st;
  if (stat(path, &st) != 0) return errno == ENOENT ? PathKind::missing : PathKind::other;
  if (id) *id = FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return S_ISREG(st.st_mode) ? PathKind::regular : PathKind::other;
}

bool read_file(const char* path, size_t limit, std::vector<uint8_t>* out, FileId* id,
               std::string* reason) {
  // Non-blocking, so that a pipe put in place of the file cannot hang the program.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    set(reason, why("Cannot open", errno));
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    set(reason, why("Cannot read", errno));
    close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    set(reason, "Not a regular file");
    close(fd);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    set(reason, "File too large");
    close(fd);
    return false;
  }
  if (id) *id = FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  // The buffer is sized by the file; one byte more shows a file that grew meanwhile, which is
  // then read on, up to one byte more than allowed.
  out->clear();
  out->resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == out->size()) {
      if (got > limit) break;
      out->resize(std::min(limit + 1, 2 * got));
    }
    const ssize_t n = read(fd, out->data() + got, out->size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      set(reason, why("Cannot read", errno));
      close(fd);
      out->clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (got > limit) {
    set(reason, "File too large");
    out->clear();
    return false;
  }
  out->resize(got);
  return true;
}

long read_prefix(const char* path, void* buf, size_t n) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  size_t got = 0;
  while (got < n) {
    const ssize_t r = read(fd, static_cast<char*>(buf) + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return -1;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  close(fd);
  return static_cast<long>(got);
}

bool save_file(const char* path, const void* data, size_t size, std::string* reason) {
  if (!path || !*path) {
    set(reason, "No file name given");
    return false;
  }
  const std::string target = resolve_links(path);
  if (target.empty()) {
    set(reason, "Too many levels of symbolic links");
    return false;
  }
  remove_stale_temps(target);  // left by saves onto it that were killed midway
  mode_t mode = 0666 & ~current_umask();
  struct stat st;
  bool exists = false;
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      set(reason, "Not a regular file");
      return false;
    }
    // A file that may not be written is not replaced behind its owner's back.
    if (access(target.c_str(), W_OK) != 0) {
      set(reason, why("Cannot write", errno));
      return false;
    }
    mode = st.st_mode & 07777;
    exists = true;
  } else if (errno != ENOENT) {
    set(reason, why("Cannot write", errno));
    return false;
  }

  const std::string dir = dir_of(target);
  // The temporary name keeps only the start of the target's name, so that it stays within the
  // file system's limit whatever the length of that name, and carries this process's id, so
  // that a later start can tell a save killed midway from one still running.
  std::string temp = temp_prefix(target) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);  // created exclusively, mode 0600
  if (fd < 0) {
    set(reason, why("Cannot write", errno));
    return false;
  }
  auto fail = [&](const char* what, int err) {
    unlink(temp.c_str());
    set(reason, why(what, err));
    return false;
  };
  int err = 0;
  if (exists && fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only the owner's own ids can be given away by an ordinary user; the mode still follows.
  }
  if (fchmod(fd, mode) != 0) {
    err = errno;
    close(fd);
    return fail("Cannot write", err);
  }
  if (!write_all(fd, data, size, &err)) {
    close(fd);
    return fail("Write failed", err);
  }
  if (fsync(fd) != 0) {
    err = errno;
    close(fd);
    return fail("Write failed", err);
  }
  if ((err = close_checked(fd)) != 0) return fail("Write failed", err);
  if (rename(temp.c_str(), target.c_str()) != 0) return fail("Cannot replace the file", errno);
  sync_dir(dir);
  return true;
}

bool write_recovery_file(const char* path, const void* data, size_t size, std::string* written,
                         std::string* reason) {
  const std::string base = path && *path ? path : "UNNAMED.TIE";
  const std::string name = with_suffix(base, ".save");
  // A second hangup's file takes the place of the first: one recovery file per mission. The
  // rename replaces whatever bears the name (a link itself, never its target).
  std::string temp = temp_prefix(name) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) {
    set(reason, why(("Cannot write " + name).c_str(), errno));
    return false;
  }
  int err = 0;
  bool ok = write_all(fd, data, size, &err);
  if (ok && fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  const int close_err = close_checked(fd);
  if (ok && close_err != 0) {
    err = close_err;
    ok = false;
  }
  if (ok && rename(temp.c_str(), name.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    unlink(temp.c_str());
    set(reason, why(("Cannot write " + name).c_str(), err));
    return false;
  }
  if (written) *written = name;
  sync_dir(dir_of(name));
  return true;
}

bool write_new_file(const std::string& path, const void* data, size_t size, std::string* reason) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666 & ~current_umask());
  if (fd < 0) {
    set(reason, why(("Cannot write " + path).c_str(), errno));
    return false;
  }
  int err = 0;
  bool ok = write_all(fd, data, size, &err);
  if (ok && fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  const int close_err = close_checked(fd);
  if (ok && close_err != 0) {
    err = close_err;
    ok = false;
  }
  if (!ok) {
    unlink(path.c_str());
    set(reason, why(("Cannot write " + path).c_str(), err));
    return false;
  }
  sync_dir(dir_of(path));
  return true;
}

}  // namespace platform
