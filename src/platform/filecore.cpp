/*
 * Replaces files whole and tells whether leftovers from earlier writes may go. write_file fills a
 * temporary beside the target and then puts it in place under the target's name, so a write that
 * fails leaves the earlier file as it was. The temporary's name carries its owner's process id,
 * start time and hashed machine and boot ids; remove_stale_temps reads them back and deletes what
 * a vanished owner left. Appending works on the file itself: open_for_append, then append_parts,
 * then close_file. Both ways of reading end in one loop held to a byte limit, which also reads the
 * /proc files behind the owner test.
 */
#include "platform/filecore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/fileio.h"

namespace platform {
namespace {

using detail::close_checked;
using detail::set;
using detail::why;
using detail::write_all;

// Keeps a temporary's name well under NAME_MAX however long the target's is: a dot, 64, the mark's
// 5, an owner of at most 49 and "-XXXXXX" make 126 bytes.
constexpr size_t kTempNameKept = 64;   // characters of the target's name in a temporary name
constexpr size_t kRandomPart = 6;      // mkostemp's XXXXXX
constexpr char kTempMark[] = ".qav-";  // between the target's name and the owner
constexpr char kOldSideMark[] = ".tmp-";  // older versions' side files: NAME.tmp-PID-XXXXXX
// In seconds, as judge_temp compares it with a difference of two times: one hour.
constexpr int64_t kOldTempAge = 3600;
// A chain of 39 links still resolves, since one more pass is needed to see that the last name is
// no link; at 40 resolve_links gives up.
constexpr int kMaxLinkHops = 40;
constexpr char kRecoverySuffix[] = ".save";

std::string failing_dir;  // test hook: writes here fail
size_t reads = 0;         // folders read

// The folder with the current directory in front when it is relative.
std::string from_root(const std::string& dir) {
  // Works on the text alone: "." and "" become the current directory and "sub" becomes "/cwd/sub",
  // but inner "..", doubled slashes and links stay as written. When the current directory cannot
  // be told, the folder comes back unchanged.
  if (!dir.empty() && dir[0] == '/') return dir;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return dir;
  return dir.empty() || dir == "." ? cwd : std::string(cwd) + "/" + dir;
}

// An empty failing_dir turns the hook off. Both sides are made absolute first, so a relative and a
// full spelling of one folder agree.
bool write_fails_in(const std::string& dir) {
  return !failing_dir.empty() && from_root(dir) == from_root(failing_dir);
}

// An empty string is refused, so a name with nothing where the process id belongs is not taken for
// a temporary.
bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

bool all_hex(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The first line of a small system file, without its line end ("" when there is none).
std::string first_line(const char* path) {
  std::vector<uint8_t> bytes;
  // Reading as a prefix skips the size check and stops at 4096 bytes. Without a line end, find
  // gives npos and the whole text is kept.
  if (read_whole_file(path, {.limit = 4096, .prefix = true}, &bytes, nullptr, nullptr) !=
      ReadResult::ok)
    return "";
  std::string text(bytes.begin(), bytes.end());
  text = text.substr(0, text.find('\n'));
  return text;
}

// Field 22 of /proc/PID/stat: when the process started, in clock ticks since boot; 0 unknown.
int64_t start_of(long pid) {
  std::vector<uint8_t> bytes;
  if (read_whole_file("/proc/" + std::to_string(pid) + "/stat", {.limit = 4096, .prefix = true},
                      &bytes, nullptr, nullptr) != ReadResult::ok)
    return 0;
  const std::string text(bytes.begin(), bytes.end());
  const size_t paren = text.rfind(')');  // the command name may hold spaces and parentheses
  if (paren == std::string::npos) return 0;
  const char* p = text.c_str() + paren + 1;
  // The text after the parenthesis begins with field 3, so the loop steps over fields 3 to 21, 19
  // of them, and strtoll then reads field 22. If the text ends early, p rests on the final zero
  // byte and the result is 0, the value for unknown.
  for (int field = 3; field < 22 && *p; ++field) {
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;
  }
  return std::strtoll(p, nullptr, 10);
}

bool pid_running(long pid) {
  // Zero and negative ids must not reach kill, where they stand for process groups; ids past
  // INT_MAX would change in the cast to pid_t.
  if (pid <= 0 || pid > INT_MAX) return false;
  // Signal 0 delivers nothing and just tests for the process. EPERM means that it exists but
  // belongs to another user.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// 32-bit FNV-1a, as eight hex digits: the machine and the boot in a temporary's name.
std::string short_hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  char text[9];
  // The padding to eight digits matters: judge_temp expects the hash to be lower-case hex and
  // compares it as text.
  std::snprintf(text, sizeof text, "%08x", h);
  return text;
}

// The owner part of a temporary's name: PID.START.MACHINE.BOOT (the last two hashed).
std::string owner_token(const Owner& o) {
  // For process 1234 started at tick 56789 this gives "1234.56789." and two hashes of eight digits
  // joined by a dot. judge_temp parses this form, so the two must change together.
  return std::to_string(o.pid) + "." + std::to_string(o.start) + "." + short_hash(o.machine) +
         "." + short_hash(o.boot);
}

// Only dead lets remove_stale_temps delete; in doubt judge_temp answers one of the other two.
enum class TempOwner { not_temp, alive, dead };

// Whether the folder entry name is a temporary of this program, and whether its owner is gone.
TempOwner judge_temp(const std::string& dir, const std::string& name) {
  // Tells the forms apart by what stands between the last mark and the six random characters:
  // nothing, a process id alone, or the full owner.
  const size_t mark = name.rfind(kTempMark);
  if (name.size() > 1 && name[0] == '.' && mark != std::string::npos &&
      name.size() == mark + std::strlen(kTempMark) + kRandomPart) {
    // The oldest form: ".NAME.qav-XXXXXX", no owner named.
    struct stat st;
    if (lstat((dir + "/" + name).c_str(), &st) != 0) return TempOwner::not_temp;
    // With no owner in the name, age is the one clue: a file last modified more than an hour ago
    // counts as abandoned.
    const bool old = std::time(nullptr) - st.st_mtim.tv_sec > kOldTempAge;
    return old ? TempOwner::dead : TempOwner::alive;
  }
  // The length test comes first so that the index of the dash cannot go below zero.
  if (name.size() < kRandomPart + 2 || name[name.size() - kRandomPart - 1] != '-')
    return TempOwner::not_temp;
  const std::string head = name.substr(0, name.size() - kRandomPart - 1);
  // The last mark is the one temp_name added; the target's own name may contain the same
  // characters further left.
  const size_t owner_mark = head.rfind(kTempMark);
  const size_t old_mark = head.rfind(kOldSideMark);
  if (owner_mark != std::string::npos && name[0] == '.') {
    const std::string token = head.substr(owner_mark + std::strlen(kTempMark));
    if (all_digits(token))  // an older version's: the process id alone
      return pid_running(std::strtol(token.c_str(), nullptr, 10)) ? TempOwner::alive
                                                                  : TempOwner::dead;
    // PID.START.MACHINE.BOOT
    long long pid = 0, start = 0;
    char machine[9] = {}, boot[9] = {};
    int used = 0;
    // The %n count is not among the four conversions, and comparing it with the token's length
    // refuses trailing text. The width of 8 leaves room for the end byte in the nine-byte arrays.
    if (std::sscanf(token.c_str(), "%lld.%lld.%8[0-9a-f].%8[0-9a-f]%n", &pid, &start, machine,
                    boot, &used) != 4 ||
        static_cast<size_t>(used) != token.size() || !all_hex(machine) || !all_hex(boot))
      return TempOwner::not_temp;
    // Machine before boot, and boot before process: a process id from another machine says nothing
    // here, so such a file is kept.
    if (machine != short_hash(machine_id())) return TempOwner::alive;  // another machine's
    // Same machine but another boot: whatever process made it ended with that boot.
    if (boot != short_hash(boot_id())) return TempOwner::dead;
    // The hashes have matched, so this machine's full ids can stand in for them; what is left for
    // owner_state to decide is the process id and start time.
    const Owner o{static_cast<long>(pid), static_cast<int64_t>(start), machine_id(), boot_id()};
    return owner_state(o) == OwnerState::gone ? TempOwner::dead : TempOwner::alive;
  }
  // This form needs no leading dot: "a.txt.tmp-77-AbC123" belongs to process 77.
  if (old_mark != std::string::npos) {
    const std::string token = head.substr(old_mark + std::strlen(kOldSideMark));
    if (!all_digits(token)) return TempOwner::not_temp;
    return pid_running(std::strtol(token.c_str(), nullptr, 10)) ? TempOwner::alive
                                                                : TempOwner::dead;
  }
  return TempOwner::not_temp;
}

// The file a path stands for once its symbolic links are followed; it may not exist yet (a
// link to a file still to be made). Empty when the links go round in a loop.
std::string resolve_links(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat st;
    // Ends the walk at the first name that is not a link, or that does not exist, which is how a
    // link to a file still to be made yields that file's path.
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char target[PATH_MAX];
    const ssize_t n = readlink(p.c_str(), target, sizeof target - 1);
    if (n < 0) return p;
    target[n] = '\0';
    // A relative target counts from the folder of the link, not from the current directory: link
    // /a/l holding "x" leads to /a/x.
    p = target[0] == '/' ? std::string(target) : dir_of(p) + "/" + target;
  }
  return std::string();
}

void sync_folder(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename is done already
  close(fd);
}

mode_t current_umask() {
  // The mask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t m = umask(0);
  umask(m);
  return m;
}

// Puts the finished temporary in place under target without replacing anything there.
int link_new(const std::string& temp, const std::string& target) {
  if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These three say that the no-replace rename is not supported here; any other error, EEXIST
  // among them, is the answer itself.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without the no-replace rename: a hard link fails on any existing name too.
  if (link(temp.c_str(), target.c_str()) != 0) return errno;
  // Until this call the file has both names. The target is complete already, so the result is 0
  // whatever unlink returns.
  unlink(temp.c_str());
  return 0;
}

}  // namespace

// ---- paths ------------------------------------------------------------------------------------

PathParts split_path(const std::string& path) {
  // "a" gives "." and "a", "/a" gives "/" and "a", "x/y/a" gives "x/y" and "a"; a path ending in a
  // slash gives an empty name.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// ---- owners -----------------------------------------------------------------------------------

const std::string& machine_id() {
  // Read once and kept for the life of the process; empty when neither file gives a line.
  static const std::string id = [] {
    std::string m = first_line("/etc/machine-id");
    if (m.empty()) m = first_line("/var/lib/dbus/machine-id");
    return m;
  }();
  return id;
}

const std::string& boot_id() {
  static const std::string id = first_line("/proc/sys/kernel/random/boot_id");
  return id;
}

Owner this_process() {
  const long pid = static_cast<long>(getpid());
  return Owner{pid, start_of(pid), machine_id(), boot_id()};
}

OwnerState owner_state(const Owner& o) {
  // The tests run from the widest to the narrowest, each making sense only once the one before has
  // passed. An empty machine or boot in the record skips its test.
  if (!o.machine.empty() && o.machine != machine_id()) return OwnerState::elsewhere;
  if (!o.boot.empty() && !boot_id().empty() && o.boot != boot_id()) return OwnerState::gone;
  if (!pid_running(o.pid)) return OwnerState::gone;
  // A record without a start time can be judged by the process id alone.
  if (o.start == 0) return OwnerState::running;
  const int64_t start = start_of(o.pid);
  // Process ids are used again: a record of 1234 started at 5000 is gone when today's 1234 started
  // at 9000. If the present start cannot be read, the owner counts as running.
  return start == 0 || start == o.start ? OwnerState::running : OwnerState::gone;
}

// An owner on another machine counts as running too, since it cannot be checked from here.
bool owner_running(const Owner& owner) { return owner_state(owner) != OwnerState::gone; }

std::string process_name(long pid) {
  if (pid <= 0) return "";
  return first_line(("/proc/" + std::to_string(pid) + "/comm").c_str());
}

// ---- temporaries ------------------------------------------------------------------------------

std::string temp_name(const std::string& target) {
  // The temporary must lie in the target's own folder, because a rename cannot cross file systems.
  // The closing XXXXXX is the pattern that mkostemp fills in.
  const PathParts p = split_path(target);
  return p.dir + "/." + p.name.substr(0, kTempNameKept) + kTempMark +
         owner_token(this_process()) + "-XXXXXX";
}

int remove_stale_temps(const std::string& dir) { return remove_stale_temps(dir, list_folder(dir)); }

// The names are bare entries of dir, as list_folder returns them; a caller that has the listing
// already saves a second read of the folder.
int remove_stale_temps(const std::string& dir, const std::vector<std::string>& names) {
  int removed = 0;
  for (const std::string& name : names) {
    if (judge_temp(dir, name) != TempOwner::dead) continue;
    const std::string path = dir + "/" + name;
    struct stat st;
    // A link or folder that happens to bear such a name stays, and only files really removed are
    // counted.
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
      ++removed;
  }
  return removed;
}

// ---- writing ----------------------------------------------------------------------------------

WriteOptions mission_write() {
  // An existing mission keeps its own mode and its links stay in place; 0666 less the umask
  // applies to a new file.
  return {.follow_links = true, .keep_mode = true, .mode = 0666, .umask = true, .flush = true,
          .sync_folder = true, .reason_names_file = false};
}
WriteOptions report_write() {
  return {.keep_mode = true, .mode = 0666, .umask = true, .reason_names_file = false};
}
WriteOptions side_write() { return {}; }
// With new_only an existing lock makes write_file fail with EEXIST, so of several processes trying
// at once one gets the lock.
WriteOptions lock_write() { return {.flush = false, .new_only = true}; }
WriteOptions recovery_write() { return {.sync_folder = true, .new_only = true}; }

void readable_by_writers_of(const std::string& path, WriteOptions* o) {
  struct stat st;
  // When the file does not exist yet, its folder stands in for it; when neither can be examined
  // the options stay as they are.
  if (stat(path.c_str(), &st) != 0 && stat(dir_of(path).c_str(), &st) != 0) return;
  // Whoever may write the file gets to read the one written with these options: beside a
  // group-writable file, mode 0600 becomes 0640 and the group is taken over.
  if (st.st_mode & S_IWGRP) {
    o->mode |= 0040;
    o->group = static_cast<long>(st.st_gid);
  }
  if (st.st_mode & S_IWOTH) o->mode |= 0004;
}

bool write_file(const std::string& path, std::span<const Part> parts, const WriteOptions& o,
                std::string* reason) {
  ignore_file_size_signal();
  const std::string named = o.reason_names_file ? "Cannot write " + path : "Cannot write";
  // Sets errno last, after the reason is stored, so that a caller can still test it when
  // write_file returns false.
  auto refuse = [&](const std::string& text, int err) {
    set(reason, text);
    errno = err;
    return false;
  };
  if (path.empty()) return refuse("No file name given", ENOENT);
  // Following links here makes the final rename replace the file they lead to and leave the links
  // standing; the temporary then lies in that file's folder.
  const std::string target = o.follow_links ? resolve_links(path) : path;
  if (target.empty()) return refuse("Too many levels of symbolic links", ELOOP);
  if (!o.follow_links && write_fails_in(split_path(target).dir))
    return refuse(why(named.c_str(), EACCES), EACCES);

  mode_t mode = o.mode & 07777;
  // For example, 0666 under a umask of 022 becomes 0644.
  if (o.umask) mode &= ~current_umask();
  struct stat st;
  bool keep = false;
  if (lstat(target.c_str(), &st) == 0) {
    // An early answer that spares the work. The binding test is link_new at the end, since another
    // process may create the file in between.
    if (o.new_only) return refuse(why(named.c_str(), EEXIST), EEXIST);
    if (S_ISLNK(st.st_mode)) {
      // Not followed: the link itself is replaced by the file.
    } else if (!S_ISREG(st.st_mode)) {
      return refuse(o.reason_names_file ? named + ": Not a regular file" : "Not a regular file",
                    EISDIR);
    } else if (o.keep_mode) {
      // A file that may not be written is not replaced behind its owner's back.
      if (access(target.c_str(), W_OK) != 0) {
        const int err = errno;
        return refuse(why(named.c_str(), err), err);
      }
      mode = st.st_mode & 07777;
      keep = true;
    }
  } else if (errno != ENOENT) {
    const int err = errno;
    return refuse(why(named.c_str(), err), err);
  }

  std::string temp = temp_name(target);
  // mkostemp writes the random characters into temp itself, which from here on holds the real name
  // for fail and the rename.
  const int fd = mkostemp(temp.data(), O_CLOEXEC);  // created exclusively, mode 0600
  if (fd < 0) {
    const int err = errno;
    return refuse(why(named.c_str(), err), err);
  }
  const std::string failed = o.reason_names_file ? named : "Write failed";
  // Once the temporary exists, each failure must leave through here or the file stays behind. The
  // error comes in as a value because unlink may change errno.
  auto fail = [&](const std::string& what, int err) {
    unlink(temp.c_str());
    return refuse(why(what.c_str(), err), err);
  };
  // Only the owner's own ids can be given away by an ordinary user; the mode still follows.
  if (keep && fchown(fd, st.st_uid, st.st_gid) != 0) {
  }
  // A user id of -1 leaves the owner as it is and changes the group alone.
  if (o.group >= 0 && fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(o.group)) != 0) {
  }
  int err = 0;
  // Comes after the changes of owner, which can clear the set-user-id and set-group-id bits of a
  // mode set earlier.
  if (fchmod(fd, mode) != 0) {
    err = errno;
    close(fd);
    return fail(named, err);
  }
  for (const Part& p : parts) {
    if (!write_all(fd, p.data, p.size, &err)) {
      close(fd);
      return fail(failed, err);
    }
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file. fsync also writes out the file's metadata; fdatasync only what is needed to
  // read the data back.
  if (o.flush && (o.sync_folder ? fsync(fd) : fdatasync(fd)) != 0) {
    err = errno;
    close(fd);
    return fail(failed, err);
  }
  // Closing can still report a write error, and at this point the old file is untouched.
  if ((err = close_checked(fd)) != 0) return fail(failed, err);
  if (o.new_only) {
    if ((err = link_new(temp, target)) != 0) return fail(named, err);
  } else if (rename(temp.c_str(), target.c_str()) != 0) {
    return fail(o.reason_names_file ? named : "Cannot replace the file", errno);
  }
  // Has to follow the rename, as it is the folder's new entry that is to survive a crash.
  if (o.sync_folder) sync_folder(split_path(target).dir);
  return true;
}

bool folder_takes_new_files(const std::string& dir) {
  if (write_fails_in(dir)) return false;
  // Making an entry in a folder takes both write and search permission.
  return access(from_root(dir).c_str(), W_OK | X_OK) == 0;
}

// An empty dir turns the failures off again.
void fail_writes_in(const std::string& dir) { failing_dir = dir; }

int open_for_append(const std::string& path, std::string* reason) {
  ignore_file_size_signal();
  if (write_fails_in(split_path(path).dir)) {
    set(reason, why(("Cannot write " + path).c_str(), EACCES));
    return -1;
  }
  // Without O_CREAT the file must exist already, and O_NOFOLLOW refuses a link as the last part of
  // the path. The caller owns the descriptor returned.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    set(reason, why(("Cannot write " + path).c_str(), errno));
    return -1;
  }
  struct stat st;
  // Asks the open descriptor, not the path, so the file examined is the one that will be written.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    set(reason, why(("Cannot write " + path).c_str(), EINVAL));
    return -1;
  }
  return fd;
}

bool append_parts(int fd, const std::string& path, std::span<const Part> parts,
                  std::string* reason, bool flush) {
  struct stat st;
  if (write_fails_in(split_path(path).dir)) {
    set(reason, why(("Cannot write " + path).c_str(), EACCES));
    return false;
  }
  // The size before the append is what a failure goes back to, so one writer at a time is assumed:
  // the cut would also take off bytes that another had added since.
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
    // With 500 bytes at the start, a first part of 20 written and a second broken off after 10,
    // the file goes from 530 back to 500.
    if (ftruncate(fd, st.st_size) != 0) {
      // The reader stops at the part cut short all the same.
    }
    set(reason, why(("Cannot write " + path).c_str(), err));
  }
  return ok;
}

bool flush_file(int fd, const std::string& path, std::string* reason) {
  // Completes appends made with flush off, so that several can share one wait for the disk.
  if (fdatasync(fd) == 0) return true;
  set(reason, why(("Cannot write " + path).c_str(), errno));
  return false;
}

void close_file(int fd) {
  // Accepts the -1 of a failed open_for_append.
  if (fd >= 0) close(fd);
}

std::vector<std::string> list_folder(const std::string& dir) {
  std::vector<std::string> names;
  ++reads;
  DIR* d = opendir(dir.c_str());
  // A folder that cannot be opened looks like an empty one to the caller, and has been counted as
  // read. The names come in the system's order, unsorted.
  if (!d) return names;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  return names;
}

size_t folder_reads() { return reads; }

// ---- reading ----------------------------------------------------------------------------------

namespace {

// Reads fd to its end, or with prefix its first limit bytes: ok, too_large past limit bytes,
// failed (reason set) on a read error. The buffer starts at size (the file's, and one byte more
// that shows a file past its limit) and grows as needed: a file that grows while it is read is
// still held to limit.
ReadResult read_to_end(int fd, size_t limit, size_t size, bool prefix, std::vector<uint8_t>* out,
                       std::string* reason) {
  // The one byte past limit tells a file that is too large from one of exactly limit bytes; a
  // prefix read stops at limit and so cannot be too large.
  const size_t cap = prefix ? limit : limit + 1;
  // With size 40 and limit 100 the buffer has 41 bytes: the first read can fetch all 40, and the
  // spare byte lets the next read report the end without growing the buffer.
  out->assign(std::min(cap, size + 1), 0);
  size_t got = 0;
  while (got < cap) {
    // Growth at least doubles and starts at 4096, cut to cap: a full buffer of 41 bytes under a
    // limit of 100 grows to 101.
    if (got == out->size()) out->resize(std::min(cap, std::max<size_t>(4096, 2 * got)));
    const ssize_t n = read(fd, out->data() + got, out->size() - got);
    if (n < 0) {
      // A signal interrupted the read before any byte came; it is simply tried again.
      if (errno == EINTR) continue;
      set(reason, why("Cannot read", errno));
      out->clear();
      return ReadResult::failed;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > limit) {
    out->clear();
    return ReadResult::too_large;
  }
  out->resize(got);
  return ReadResult::ok;
}

}  // namespace

bool read_descriptor(int fd, size_t limit, std::vector<uint8_t>* out, std::string* reason) {
  // A descriptor may be a pipe with no size to ask for, so 4096 is just a first guess. The
  // descriptor stays open and remains the caller's.
  const ReadResult r = read_to_end(fd, limit, 4096, false, out, reason);
  if (r == ReadResult::too_large) set(reason, "Too large");
  return r == ReadResult::ok;
}

ReadResult read_whole_file(const std::string& path, const ReadOptions& o,
                           std::vector<uint8_t>* out, FileFacts* facts, std::string* reason) {
  // Non-blocking, so that a pipe put in place of the file cannot hang the program.
  const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | (o.any_kind ? 0 : O_NONBLOCK) |
                    (o.follow_links ? 0 : O_NOFOLLOW);
  const int fd = open(path.c_str(), flags);
  if (fd < 0) {
    const int err = errno;
    set(reason, why("Cannot open", err));
    if (err == ENOENT) return ReadResult::missing;
    // Without follow_links, ELOOP is how open reports that the last part of the path is a link.
    return err == ELOOP ? ReadResult::not_regular : ReadResult::failed;
  }
  struct stat st;
  ReadResult result = ReadResult::ok;
  if (fstat(fd, &st) != 0) {
    set(reason, why("Cannot read", errno));
    result = ReadResult::failed;
  } else if (!S_ISREG(st.st_mode) && !(o.any_kind && !S_ISDIR(st.st_mode))) {
    set(reason, "Not a regular file");
    result = ReadResult::not_regular;
  } else if (o.own_only && st.st_uid != geteuid()) {
    set(reason, "Owned by another user");
    result = ReadResult::foreign;
  } else if (!o.prefix && S_ISREG(st.st_mode) &&
             static_cast<unsigned long long>(st.st_size) > o.limit) {
    set(reason, "File too large");
    result = ReadResult::too_large;
  }
  if (result == ReadResult::ok) {
    // Taken from the open file before its contents are read, so they describe that moment and are
    // filled in even if the read then fails.
    if (facts) {
      facts->id = FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
      facts->size = static_cast<int64_t>(st.st_size);
      facts->mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      facts->uid = static_cast<uint32_t>(st.st_uid);
    }
    // The size is a starting point only. Files under /proc report 0: the buffer then begins with
    // one byte and grows as data comes.
    result = read_to_end(fd, o.limit, static_cast<size_t>(st.st_size), o.prefix, out, reason);
    if (result == ReadResult::too_large) set(reason, "File too large");
  }
  close(fd);
  // Once the file has been opened, a result other than ok leaves out empty.
  if (result != ReadResult::ok) out->clear();
  return result;
}

// ---- recovery files ---------------------------------------------------------------------------

std::string recovery_file_name(const std::string& path, int n) {
  // Number 0 has the bare suffix ".save"; 3 gives ".save.3".
  const std::string suffix = n == 0 ? kRecoverySuffix : kRecoverySuffix + ("." + std::to_string(n));
  const PathParts p = split_path(path);
  // The name is cut, never the suffix: where NAME_MAX is 255, ".save" leaves room for 250 bytes
  // and ".save.12" for 247.
  const std::string kept = p.name.substr(0, NAME_MAX - suffix.size());
  // Keeps the folder part exactly as the caller wrote it: "a.tie" becomes "a.tie.save", without
  // the "./" that split_path's folder would bring.
  const size_t start = path.size() - p.name.size();
  return path.substr(0, start) + kept + suffix;
}

int recovery_file_number(const std::string& name, const std::string& entry) {
  // The last mark counts, since the file's own name may contain ".save" as well.
  const size_t mark = entry.rfind(kRecoverySuffix);
  if (mark == std::string::npos) return -1;
  const std::string rest = entry.substr(mark + std::strlen(kRecoverySuffix));
  int n = 0;
  if (!rest.empty()) {
    // The size limit allows the dot and six digits, at most 999999, which fits an int. Refusing a
    // leading zero gives each number one spelling, and all_digits has ruled out a lone dot before
    // rest[1] is read.
    if (rest[0] != '.' || !all_digits(rest.substr(1)) || rest.size() > 7 || rest[1] == '0')
      return -1;
    n = std::atoi(rest.c_str() + 1);
  }
  // Building the name again and comparing also covers names that were cut: for "m.tie", the entry
  // "m.tie.save.3" gives 3 and "x.tie.save.3" gives -1.
  return recovery_file_name(name, n) == entry ? n : -1;
}

}  // namespace platform
