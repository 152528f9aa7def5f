/*
 * Keeps one file per clip kind in the state folder: PutClip encodes and saves over it, GetClip
 * reads it back, decodes it and checks its kind.
 */
#include "state/clipboard.h"

#include <cstdint>
#include <vector>

#include "platform/bytefile.h"
#include "platform/sidefiles.h"
#include "state/state.h"

namespace {

constexpr size_t kClipLimit = 1 << 16;  // far above any clip: a record and a path

// The leading slash matters: callers append this straight to the folder's path.
const char* FileOf(ClipKind kind) {
  return kind == ClipKind::group ? "/group.clip" : "/message.clip";
}

}  // namespace

std::string MissionSourceName() { return platform::absolute_path(cfg.found.ff_name); }

bool PutClip(const Clip& clip, std::string* reason) {
  const std::string dir = platform::state_folder();
  if (!platform::make_folders(dir, reason)) return false;
  const std::vector<uint8_t> bytes = EncodeClip(clip);
  return platform::save_file((dir + FileOf(clip.kind)).c_str(), bytes.data(), bytes.size(),
                             reason);
}

bool GetClip(ClipKind kind, Clip* clip, std::string* reason) {
  // Cleared first, so a missing file returns false with no reason left from an earlier call.
  reason->clear();
  const std::string path = platform::state_folder() + FileOf(kind);
  if (platform::path_kind(path.c_str(), nullptr) == platform::PathKind::missing) return false;
  std::vector<uint8_t> bytes;
  if (!platform::read_file(path.c_str(), kClipLimit, &bytes, nullptr, reason)) return false;
  // Decoded into a local, so a damaged file or another kind leaves *clip untouched.
  Clip got;
  if (!DecodeClip(bytes, &got) || got.kind != kind) {
    *reason = "The clipboard file is damaged";
    return false;
  }
  *clip = std::move(got);
  return true;
}
