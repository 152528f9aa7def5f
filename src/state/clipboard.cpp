#include "state/clipboard.h"

#include <cstdint>
#include <vector>

#include "platform/filecore.h"
#include "platform/sidefiles.h"
#include "state/state.h"

namespace {

constexpr size_t kClipLimit = 1 << 16;  // far above any clip: a record and a path

// The leading slash matters: callers append this straight to the folder's path.
const char* FileOf(ClipKind kind) {
  return kind == ClipKind::group ? "/group.clip" : "/message.clip";
}

}  // namespace

std::string MissionSourceName() {
  // A mission without a name yet comes from no file: "" says so.
  return cfg.found.ff_name[0] ? platform::absolute_path(cfg.found.ff_name) : "";
}

bool PutClip(const Clip& clip, std::string* reason) {
  const std::string dir = platform::state_folder();
  if (!platform::state_folder_ready(true, reason)) return false;
  const std::vector<uint8_t> bytes = EncodeClip(clip);
  const platform::Part part{bytes.data(), bytes.size()};
  return platform::write_file(dir + FileOf(clip.kind), {&part, 1}, platform::side_write(), reason);
}

void RemoveLeftClipTemporaries() {
  std::string reason;
  if (platform::state_folder_ready(false, &reason))
    platform::remove_stale_temps(platform::state_folder());
}

bool GetClip(ClipKind kind, Clip* clip, std::string* reason) {
  reason->clear();
  if (!platform::state_folder_ready(false, reason)) return false;
  const std::string path = platform::state_folder() + FileOf(kind);
  std::vector<uint8_t> bytes;
  // Only a clip of this user's own, never through a link: another user could plant either.
  switch (platform::read_whole_file(path, {.limit = kClipLimit, .follow_links = false,
                                           .own_only = true},
                                    &bytes, nullptr, reason)) {
    case platform::ReadResult::ok:
      break;
    case platform::ReadResult::missing:
      reason->clear();
      return false;
    default:
      *reason = "The clipboard file " + path + " is refused: " + *reason;
      return false;
  }
  Clip got;
  if (!DecodeClip(bytes, &got, reason)) return false;
  if (got.kind != kind) {
    *reason = "The clipboard file is damaged";
    return false;
  }
  *clip = std::move(got);
  return true;
}
