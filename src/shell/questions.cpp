#include "shell/questions.h"

#include <string>

#include "mission/format.h"
#include "mission/tieclass.h"
#include "platform/sidefiles.h"
#include "scrn/dialog.h"
#include "shell/dialogs.h"
#include "state/history.h"
#include "state/journal.h"
#include "state/state.h"

namespace {

// Puts recovered bytes in memory in place of the mission; false when they cannot be.
bool PutRecovered(const std::vector<uint8_t>& image) {
  TIE t = tie;
  if (PrepareMission(image.data(), image.size(), &t) != MissionCheck::ok) return false;
  if (AllocFailure failed = PutMissionInMemory(t, image.data()); failed != ALLOC_OK)
    AllocationFailed(failed);
  return true;
}

// A file beside the mission, by its name alone.
std::string ShownName(const std::string& file) {
  return file.rfind("./", 0) == 0 ? file.substr(2) : file;
}

}  // namespace

bool MayOpenBesideOtherEditor(const char* name) {
  const journal::OtherEditor other = journal::FindOtherEditor(name);
  if (!other.found) return true;
  const std::string where = other.host.empty() ? "" : " on " + other.host;
  const std::string line =
      Format("%s is open in qav process %ld%s since %s.", name, other.pid, where.c_str(),
             platform::local_time_text(other.since).c_str());
  return AskYesNo("WARNING:", line.c_str(), "Open it anyway (Y/N)?");
}

void BeginMission(const char* name, const std::vector<uint8_t>& file_bytes) {
  // A new mission comes from no file: one of its name on disk is another's.
  MissionStampSet(file_bytes.empty()
                      ? platform::FileStamp{}
                      : platform::stamp_of_read(name, file_bytes.data(), file_bytes.size()));
  history::Start();
  journal::Begin(name);
  std::vector<journal::Recovery> found = journal::FindRecoveries(name, file_bytes);
  for (size_t i = 0; i < found.size(); ++i) {
    const journal::Recovery& r = found[i];
    const std::string time = platform::local_time_text(r.time);
    const std::string line =
        r.is_journal ? Format("%s has unsaved changes from %s.", name, time.c_str())
                     : Format("%s from %s holds unsaved changes.", ShownName(r.file).c_str(),
                              time.c_str());
    if (!AskYesNo("WARNING:", line.c_str(), "Recover them (Y/N)?")) {
      journal::SetAside(r);
      continue;
    }
    if (!PutRecovered(r.image)) continue;
    history::Commit("recovered changes");  // marks the mission unsaved and writes the journal
    // What was recovered now lies in this editor's journal; the copies of it go.
    for (const journal::Recovery& other : found)
      if (other.image == r.image) journal::Recovered(other);
    return;
  }
}
