/*
 * Wraps the file core's reading and writing for callers that hold a file as one block of bytes.
 * The functions differ mainly in the options they pass: limit and link handling for reads,
 * replacement and mode for writes. Writers hand their data over as a single Part and return the
 * core's success or failure.
 */
#include "platform/bytefile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

PathKind path_kind(const char* path, FileId* id, bool follow_links) {
  struct stat st;
  // A dangling link is missing when links are followed, but a link when they are not; errors other
  // than ENOENT give other, so missing means that nothing was found.
  if ((follow_links ? stat(path, &st) : lstat(path, &st)) != 0)
    return errno == ENOENT ? PathKind::missing : PathKind::other;
  if (id) *id = FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  if (S_ISLNK(st.st_mode)) return PathKind::link;
  return S_ISREG(st.st_mode) ? PathKind::regular : PathKind::other;
}

bool read_file(const char* path, size_t limit, std::vector<uint8_t>* out, FileId* id,
               std::string* reason) {
  FileFacts facts;
  if (read_whole_file(path, {.limit = limit}, out, &facts, reason) != ReadResult::ok) return false;
  if (id) *id = facts.id;
  return true;
}

long read_prefix(const char* path, void* buf, size_t n, bool no_links) {
  std::vector<uint8_t> bytes;
  if (read_whole_file(path, {.limit = n, .follow_links = !no_links, .prefix = true}, &bytes,
                      nullptr, nullptr) != ReadResult::ok)
    return -1;
  // An empty vector may have a null data pointer, which memcpy must not be given even for 0 bytes.
  // Otherwise at most n bytes are copied, so buf needs room for n.
  if (!bytes.empty()) std::memcpy(buf, bytes.data(), bytes.size());
  return static_cast<long>(bytes.size());
}

bool save_file(const char* path, const void* data, size_t size, std::string* reason) {
  const std::string target = path ? path : "";
  // An empty path names no directory to clean, so it goes straight to write_file.
  if (!target.empty()) remove_stale_temps(dir_of(target));  // left by saves killed midway
  const Part part{data, size};
  return write_file(target, {&part, 1}, mission_write(), reason);
}

bool write_recovery_file(const char* path, const void* data, size_t size, std::string* written,
                         std::string* reason) {
  const std::string base = path && *path ? path : "UNNAMED.TIE";
  // A second hangup's file takes the place of the first: one recovery file per mission. The
  // rename replaces whatever bears the name (a link itself, never its target).
  const std::string name = recovery_file_name(base, 0);
  const Part part{data, size};
  WriteOptions options = recovery_write();
  options.new_only = false;
  if (!write_file(name, {&part, 1}, options, reason)) return false;
  // Set only after success, so a failed write leaves the caller's string alone.
  if (written) *written = name;
  return true;
}

bool write_new_file(const std::string& path, const void* data, size_t size, std::string* reason) {
  const Part part{data, size};
  WriteOptions options = recovery_write();
  // The umask takes its bits from this mode: 022 leaves 0644.
  options.mode = 0666;
  options.umask = true;
  return write_file(path, {&part, 1}, options, reason);
}

}  // namespace platform
