// The one file core: every file the programs write or read whole goes through here, so that a
// fix to crash safety or to the trust put in a file is made once.
//
// - One path split (split_path): the folder and the last part of a path.
// - One owner of a file a process leaves behind (Owner): its process id and start, its
//   machine (/etc/machine-id) and its boot (/proc/sys/kernel/random/boot_id). The host name is
//   only shown: a container gets a new one at every start.
// - One temporary-name rule (temp_name): ".NAME.qav-OWNER-XXXXXX" in the target's own folder,
//   the name cut to its first 64 characters, OWNER the writer's process, start, machine and
//   boot; one cleaner (remove_stale_temps) that removes the temporaries whose owner is gone,
//   judged as the lock judges its owner.
// - One writer (write_file): the data goes to a temporary file, is flushed when asked, and is
//   renamed over the target (or, for a file that must be new, linked in under its name without
//   replacing anything). The options each kind of file is written with, and why:
//     the mission (save_file)         follows links: a link to a mission saves into its target,
//                                     as documented; keeps the mode and owner of the file it
//                                     replaces; flushed and its folder synced: it is the work.
//     a report of Print Selection     never through a link: a link planted under the report's
//                                     name would aim the page at another file; keeps the mode
//                                     of the report it replaces; flushed.
//     the journal                     never through a link, mode 0600, flushed: it must outlive
//                                     a power cut; the folder is not synced for each change.
//     the lock                        new only (an existing name is another editor's), never
//                                     through a link, its mode following the mission's group so
//                                     that a co-author can read it; not flushed: after a power
//                                     cut there is no editor left to lock out.
//     the clip                        never through a link, mode 0600, flushed.
//     the recovery file (.save)       never through a link, mode 0600, flushed and its folder
//                                     synced: it is the only copy of the work; a hangup's
//                                     replaces the one before (one per mission).
//     unsaved work kept at an N       new only, a plain mission file (the umask's mode), flushed
//                                     and its folder synced (write_new_file).
//     the journal's later records     appended to it (open_for_append, append_parts) and
//                                     flushed once input is idle (appended unflushed while keys
//                                     keep coming, so that no flush waits between a key and
//                                     its frame); a failed append is cut off again.
// - One reader (read_whole_file), with a size limit, and as options no following of links and
//   only files owned by this user (what another user can plant is never trusted).
// - One place for the names of recovery files: NAME.save, NAME.save.1, NAME.save.2, ...
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// ---- paths ------------------------------------------------------------------------------------

// The folder of a path ("." for a bare name, "/" for a name in the root) and its last part (""
// for a path that ends in '/').
struct PathParts {
  std::string dir;
  std::string name;
};
PathParts split_path(const std::string& path);
inline std::string dir_of(const std::string& path) { return split_path(path).dir; }
inline std::string base_of(const std::string& path) { return split_path(path).name; }

// ---- owners -----------------------------------------------------------------------------------

// A process that left a file behind. start is its start in clock ticks since boot (0 unknown),
// so that a reused process id is not taken for the old owner; machine and boot are the ids of
// its machine and of the machine's boot ("" unknown, as in files of older versions).
struct Owner {
  long pid = 0;
  int64_t start = 0;
  std::string machine;
  std::string boot;
  bool operator==(const Owner&) const = default;
};
Owner this_process();
// This machine's id and this boot's id ("" when the system gives none).
const std::string& machine_id();
const std::string& boot_id();
enum class OwnerState {
  running,    // on this machine, in this boot, with its id and start: it still runs
  gone,       // ended, or a process of an earlier boot
  elsewhere,  // on another machine sharing the folder: it cannot be looked up, so it counts as
              // running
};
OwnerState owner_state(const Owner& owner);
// False only when the owner is known to be gone.
bool owner_running(const Owner& owner);
// The command name of a running process ("" when it cannot be read).
std::string process_name(long pid);

// ---- temporaries ------------------------------------------------------------------------------

// A new temporary name for a write onto target, in target's folder; mkostemp fills its last six
// characters.
std::string temp_name(const std::string& target);
// Removes the temporary files in dir, of any target, whose owner is gone (and those of older
// versions: ones named by a process id alone whose process has ended, and ones that named no
// owner once they are an hour old). Only regular files are removed. Returns how many.
int remove_stale_temps(const std::string& dir);
// The same among the names of dir's entries, as list_folder gave them.
int remove_stale_temps(const std::string& dir, const std::vector<std::string>& names);

// ---- folders ----------------------------------------------------------------------------------

// Every name in dir (without "." and ".."), read in one pass; empty when it cannot be read.
std::vector<std::string> list_folder(const std::string& dir);
// How many times a folder has been read so far, for tests.
size_t folder_reads();

// ---- writing ----------------------------------------------------------------------------------

struct Part {
  const void* data;
  size_t size;
};

struct WriteOptions {
  bool follow_links = false;  // a link at the target is written through (else replaced itself)
  bool keep_mode = false;     // an existing file's mode and owner carry over, and it must be
                              // writable by this user
  unsigned mode = 0600;       // of a new file
  bool umask = false;         // the process's umask applies to mode
  bool flush = true;          // the data is on the disk before the rename
  bool sync_folder = false;   // and the rename too, once done
  bool new_only = false;      // an existing file (or link) of that name is never replaced
  long group = -1;            // the group the file is given (-1: the folder's default)
  bool reason_names_file = true;  // "Cannot write PATH: ..." rather than "Cannot write: ..."
};

// The options of each kind of file (see the table above).
WriteOptions mission_write();
WriteOptions report_write();
WriteOptions side_write();  // the journal and the clip
WriteOptions lock_write();
WriteOptions recovery_write();

// Makes the file o writes readable by whoever may write the file at path (or, when there is
// none yet, its folder): its group, when that may write it, and everyone, when everyone may.
void readable_by_writers_of(const std::string& path, WriteOptions* o);

// Writes the parts, one after another, as the whole file path, as options say. On failure
// nothing on disk has changed, errno holds the error (EEXIST for a new_only name that is taken)
// and reason says why.
bool write_file(const std::string& path, std::span<const Part> parts, const WriteOptions& options,
                std::string* reason);

// A file kept open for appending (the journal, after its first whole write): opened without
// following a link, and only when it is a regular file; -1 (reason set) otherwise.
int open_for_append(const std::string& path, std::string* reason);
// Appends the parts at the end of fd, the file path opened, flushed to the disk unless flush is
// false (then they are in the system's cache: they outlive a killed process, not a power cut);
// on failure the file is cut back to its size before, so that a failed append leaves no part
// of itself.
bool append_parts(int fd, const std::string& path, std::span<const Part> parts,
                  std::string* reason, bool flush = true);
// Flushes what was written to fd, the file path opened, to the disk.
bool flush_file(int fd, const std::string& path, std::string* reason);
void close_file(int fd);

// Whether this user may make a new file in dir, as far as the folder's permissions (and the test
// hook below) tell; the write itself may still fail, on a full disk for one.
bool folder_takes_new_files(const std::string& dir);

// Test hook: every write into dir that does not follow links (the side files and reports) fails
// with "Permission denied", as a folder that cannot be written does, also for root; an empty dir
// turns it off.
void fail_writes_in(const std::string& dir);

// ---- reading ----------------------------------------------------------------------------------

// What a file is, by device and inode: the same file under any name or link.
struct FileId {
  uint64_t dev = 0;
  uint64_t ino = 0;
  bool operator==(const FileId&) const = default;
};

struct FileFacts {
  FileId id;
  int64_t size = 0;  // on disk, also when only a prefix was read
  int64_t mtime_ns = 0;
  uint32_t uid = 0;
};

struct ReadOptions {
  size_t limit = 0;           // the most bytes a file may hold
  bool follow_links = true;   // false: a link is refused, not followed
  bool own_only = false;      // only a file owned by this user is read
  bool prefix = false;        // reads the first limit bytes; a longer file is no failure
  bool any_kind = false;      // a pipe or a device too, waiting for its data (a text named on
                              // a command line: <(...) is a pipe)
};

enum class ReadResult { ok, missing, not_regular, foreign, too_large, failed };

// Reads the whole regular file at path (never waiting on a pipe put in its place) into out.
// facts, when given, receives what the file is. reason, on failure, says why: "Cannot open:
// ...", "Not a regular file", "Owned by another user", "File too large", "Cannot read: ...".
ReadResult read_whole_file(const std::string& path, const ReadOptions& options,
                           std::vector<uint8_t>* out, FileFacts* facts, std::string* reason);
// Reads an open descriptor to its end, up to limit bytes (more fails: "Too large").
bool read_descriptor(int fd, size_t limit, std::vector<uint8_t>* out, std::string* reason);

// ---- recovery files ---------------------------------------------------------------------------

// The n-th recovery file of the mission at path: path.save for 0, path.save.N after; a name too
// long for its suffix is cut to fit.
std::string recovery_file_name(const std::string& path, int n);
// Which recovery file of the mission named name the folder entry entry is (-1 when none).
int recovery_file_number(const std::string& name, const std::string& entry);

}  // namespace platform
