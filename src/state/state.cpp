/*
 * Holds the open mission's name, its origin file identities and one file stamp; both ways of
 * setting the name finish through NameFollows, so cfg.found and tie.file_name agree.
 */
#include "state/state.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mission/tieclass.h"
#include "state/history.h"

CONFIG cfg;

bool CONFIG::unsaved() const { return history::Unsaved(); }

namespace {

std::vector<platform::FileId> origins;
platform::FileStamp stamp;

// tie.file_name follows the name of cfg.found.
void NameFollows() {
  // The copy takes the whole array, so unequal sizes would overrun one of them.
  static_assert(sizeof tie.file_name == sizeof cfg.found.ff_name);
  std::memcpy(tie.file_name, cfg.found.ff_name, sizeof tie.file_name);
}

}  // namespace

void SetOpenFileName(const ffblk& entry) {
  cfg.found = entry;
  NameFollows();
}

// Only the name changes; the other fields of cfg.found stay as they were.
void SetOpenFileName(const char* name) {
  // Zero-filled, so a name cut to fit still ends in a zero.
  char copy[sizeof cfg.found.ff_name] = {};
  std::strncpy(copy, name, sizeof copy - 1);  // name may be tie.file_name itself
  std::memcpy(cfg.found.ff_name, copy, sizeof copy);
  NameFollows();
}

void MissionOriginsClear() { origins.clear(); }

void MissionOriginsAdd(const platform::FileId& id) {
  if (!MissionOriginsHas(id)) origins.push_back(id);
}

bool MissionOriginsHas(const platform::FileId& id) {
  return std::find(origins.begin(), origins.end(), id) != origins.end();
}

void MissionStampSet(const platform::FileStamp& s) { stamp = s; }

// The reference is to the one stored stamp, so a later MissionStampSet changes what its holder
// sees.
const platform::FileStamp& MissionStamp() { return stamp; }
