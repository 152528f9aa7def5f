// Files as whole byte blocks: the mission read with a size limit, the safe save that never
// leaves a damaged target, and the recovery file written when a save is impossible. All of them
// go through the file core (platform/filecore.h), which says which options each one uses.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/filecore.h"

namespace platform {

enum class PathKind { missing, regular, link, other };
// What path names, following symbolic links (link only without follow_links); id is filled for
// an existing file.
PathKind path_kind(const char* path, FileId* id, bool follow_links = true);

// Reads the whole file into out. Fails (false, reason set) when it cannot be opened or read,
// is not a regular file, or is longer than limit bytes. id receives the file's identity.
bool read_file(const char* path, size_t limit, std::vector<uint8_t>* out, FileId* id,
               std::string* reason);
// Reads up to n bytes from the start of the file; returns how many, or -1 when it cannot be
// read. With no_links a symbolic link is not followed (and cannot be read).
long read_prefix(const char* path, void* buf, size_t n, bool no_links = false);

// Replaces path by data without ever leaving a damaged file: writes a temporary file in the
// target's own directory with the target's permissions, flushes it to disk and renames it over
// the target. A symbolic link is written through to the file it names; an existing target that
// is not a regular file is refused. On failure nothing on disk has changed and reason says why.
bool save_file(const char* path, const void* data, size_t size, std::string* reason);

// Writes data to path.save beside path (a name too long for its suffix is cut to fit), in place
// of an earlier one: a new file of mode 0600, flushed and renamed over the name, so never
// written through a link. written receives its name.
bool write_recovery_file(const char* path, const void* data, size_t size, std::string* written,
                         std::string* reason);

// Writes data to a new file at path, an ordinary file with the mode the umask gives (a mission
// the user may open and copy), created exclusively, never through a link, and flushed. Fails
// when path exists.
bool write_new_file(const std::string& path, const void* data, size_t size, std::string* reason);

}  // namespace platform
