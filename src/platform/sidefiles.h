// The files an editor keeps beside a mission while it is open: what a file on disk is (its
// identity, size, time and contents), whole files replaced in one step, and the folder for them
// when the mission's own cannot be written. Owners and temporaries are the file core's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/filecore.h"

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

// This machine's name, only ever shown: machines are told apart by their machine id.
std::string host_name();

// Seconds since the epoch, now and as the modification time of a file (0 when there is none).
int64_t now_seconds();
int64_t file_time(const std::string& path);
// Microseconds since the epoch, now and as a file's modification time (0 when there is none).
int64_t now_micros();
int64_t file_time_micros(const std::string& path);
// zlib's CRC-32 of a block, going on from crc (0 for a first block).
uint32_t crc32_of(const void* data, size_t size, uint32_t crc = 0);
// "2026-12-25 05:25", local time.
std::string local_time_text(int64_t seconds);

// The folder for an editor's own files (the clipboard, and the lock and journal where a
// mission's folder cannot be written): $XDG_STATE_HOME/qav when that is absolute, else
// .local/state/qav in the home folder ($HOME, or the user's passwd entry when that is unset),
// else qav-UID in $TMPDIR (when absolute) or /tmp.
std::string state_folder();
// Whether the state folder may hold this user's files, made first (with create) where missing:
// every folder from the first one created down is made 0700, and every existing one below the
// home (or XDG, or temporary) folder must be a folder, not a link, of this user's own, that no
// one else can write. False with reason saying why (reason empty: there is none yet).
bool state_folder_ready(bool create, std::string* reason);
// The absolute form of path (relative to the current directory), without resolving links.
std::string absolute_path(const std::string& path);
// Creates dir and its parents (mode 0700) where missing.
bool make_folders(const std::string& dir, std::string* reason);

// Replaces path by data in one step (the file core's writer with the options of a side file:
// never through a link, mode 0600, flushed). On failure nothing is left behind.
bool replace_file(const std::string& path, const void* data, size_t size, std::string* reason);
bool replace_file(const std::string& path, const std::vector<Part>& parts, std::string* reason);
bool remove_file(const std::string& path);
bool rename_file(const std::string& from, const std::string& to);
bool file_exists(const std::string& path);
// Names in dir that start with prefix and end with suffix.
std::vector<std::string> names_in(const std::string& dir, const std::string& prefix,
                                  const std::string& suffix);

}  // namespace platform
