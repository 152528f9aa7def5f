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
  // The lock is taken first: an editor starting at the same instant sees this one.
  const journal::OtherEditor other = journal::Claim(name);
  if (!other.found) return true;
  const std::string where = other.host.empty() ? "" : " on " + other.host;
  const std::string when = other.since_known
                               ? " since " + platform::local_time_text(other.since)
                               : ", at a time its lock cannot tell";
  const std::string line =
      other.is_qav
          ? Format("%s is open in qav process %ld%s%s.", name, other.pid, where.c_str(),
                   when.c_str())
          : Format("%s is locked by process %ld (%s, which is not qav)%s.", name, other.pid,
                   other.program.c_str(), when.c_str());
  if (AskYesNo("WARNING:", line.c_str(), "Open it anyway (Y/N)?")) return true;
  journal::Unclaim();
  return false;
}

void BeginMission(const char* name, const std::vector<uint8_t>& file_bytes) {
  // A new mission comes from no file: one of its name on disk is another's.
  MissionStampSet(file_bytes.empty()
                      ? platform::FileStamp{}
                      : platform::stamp_of_read(name, file_bytes.data(), file_bytes.size()));
  history::Start();
  journal::Begin(name);
  std::vector<std::string> foreign;
  std::vector<journal::Recovery> found = journal::FindRecoveries(name, file_bytes, &foreign);
  if (!foreign.empty()) {
    // Planted or not, another user's file is never taken for this user's own work.
    const std::string line =
        foreign.size() == 1
            ? ShownName(foreign[0]) + " belongs to another user."
            : Format("%s and %zu more belong to other users.", ShownName(foreign[0]).c_str(),
                     foreign.size() - 1);
    MessageBox("WARNING:", line.c_str(), "It is not offered as unsaved work of yours.");
  }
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
