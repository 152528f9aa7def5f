// The files an editor keeps beside a mission while it is open: who owns them (a process id and
// its start), what a file on disk is (its identity, size, time and contents), whole files
// replaced in one step, the folder for them when the mission's own cannot be written, and the
// temporary files of saves that were killed before they could clean up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What a file on disk is: the same stamp means the same file with the same bytes.
struct FileStamp {
  uint64_t dev = 0;
  uint64_t ino = 0;
  int64_t size = -1;      // -1: there was no file
  int64_t mtime_ns = 0;
  uint64_t hash = 0;      // of the contents
  bool operator==(const FileStamp&) const = default;
};

// 64-bit FNV-1a of a block: the contents part of a stamp.
uint64_t content_hash(const void* data, size_t size);
// The stamp of the file at path now; for a missing or unreadable file one with size -1.
FileStamp stamp_file(const char* path);
// The stamp of a file whose bytes were just read through fd-less means: identity and time from
// the file, contents from data (the bytes actually read).
FileStamp stamp_of_read(const char* path, const void* data, size_t size);

// This process, and whether another still runs. A process is identified by its id and the time
// it started (so that a reused id is not taken for the old owner); start 0 means unknown.
struct Owner {
  long pid = 0;
  int64_t start = 0;
  bool operator==(const Owner&) const = default;
};
Owner this_process();
// This machine's name: an owner on another machine (a shared folder) cannot be looked up here.
std::string host_name();
// False only when the process is known to be gone: no such id, or one started at another time.
bool owner_running(const Owner& owner);

// Seconds since the epoch, now and as the modification time of a file (0 when there is none).
int64_t now_seconds();
int64_t file_time(const std::string& path);
// Microseconds since the epoch, now and as a file's modification time (0 when there is none).
int64_t now_micros();
int64_t file_time_micros(const std::string& path);
// "2026-12-25 05:25", local time.
std::string local_time_text(int64_t seconds);

// The folder for an editor's own files (the clipboard, and the lock and journal where a
// mission's folder cannot be written): $XDG_STATE_HOME/qav, or ~/.local/state/qav when that is
// unset or not absolute.
std::string state_folder();
// The absolute form of path (relative to the current directory), without resolving links.
std::string absolute_path(const std::string& path);
// Creates dir and its parents (mode 0700) where missing.
bool make_folders(const std::string& dir, std::string* reason);

// Replaces path by data in one step (a temporary file path.tmp-PID-XXXXXX, flushed, then renamed
// over it), created with mode 0600. On failure nothing is left behind.
bool replace_file(const std::string& path, const void* data, size_t size, std::string* reason);
// The same for data in pieces, written one after another; without flush the file is not waited
// for on the disk (a lock, which means nothing after the machine stops).
struct Part {
  const void* data;
  size_t size;
};
bool replace_file(const std::string& path, const std::vector<Part>& parts, bool flush,
                  std::string* reason);
// A side file kept open for appending (the journal): opened without following a link, and only
// when it is a regular file; -1 (reason set) otherwise.
int open_for_append(const std::string& path, std::string* reason);
// Appends the parts at the end of fd, the file path opened, flushed to the disk when flush; on
// failure the file is cut back to its size before, so that a failed append leaves no part of
// itself.
bool append_parts(int fd, const std::string& path, const std::vector<Part>& parts, bool flush,
                  std::string* reason);
void close_file(int fd);
// zlib's CRC-32 of a block, going on from crc (0 for a first block).
uint32_t crc32_of(const void* data, size_t size, uint32_t crc = 0);

bool read_small_file(const std::string& path, size_t limit, std::vector<uint8_t>* out);
bool remove_file(const std::string& path);
bool rename_file(const std::string& from, const std::string& to);
bool file_exists(const std::string& path);
// Every name in dir (without "." and ".."), read in one pass; empty when it cannot be read.
std::vector<std::string> list_folder(const std::string& dir);
// How many times a folder has been read so far (list_folder and names_in), for tests.
size_t folder_reads();
// Names in dir that start with prefix and end with suffix.
std::vector<std::string> names_in(const std::string& dir, const std::string& prefix,
                                  const std::string& suffix);

// The temporary-file prefix of a save onto target (in target's folder): every temporary name is
// prefix, the owner's process id, '-' and six random characters.
std::string temp_prefix(const std::string& target);
// Removes the temporary files of saves onto target whose owner no longer runs (and those of
// older versions, which carry no process id, once they are an hour old). Returns how many.
int remove_stale_temps(const std::string& target);
// The same among the names of target's folder, as list_folder gave them.
int remove_stale_temps(const std::string& target, const std::vector<std::string>& names);

// Removes the temporary files of replace_file in dir whose names start with prefix and whose
// owner no longer runs. Returns how many.
int remove_stale_side_temps(const std::string& dir, const std::string& prefix);
int remove_stale_side_temps(const std::string& dir, const std::string& prefix,
                            const std::vector<std::string>& names);

// Test hook: every write of replace_file into dir fails ("Permission denied")
// as a folder that cannot be written does, also for root; an empty dir turns it off.
void fail_writes_in(const std::string& dir);

}  // namespace platform
