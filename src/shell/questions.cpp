#include "shell/questions.h"

#include <string>

#include "mission/format.h"
#include "mission/tieclass.h"
#include "platform/filecore.h"
#include "platform/sidefiles.h"
#include "scrn/dialog.h"
#include "scrn/question.h"
#include "shell/dialogs.h"
#include "shell/mainscreen.h"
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
  if (file.rfind("./", 0) == 0) return file.substr(2);
  const std::string here = platform::absolute_path(".") + "/";
  return file.rfind(here, 0) == 0 ? file.substr(here.size()) : file;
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
  journal::Found found = journal::FindRecoveries(name, file_bytes, true);
  if (!found.foreign.empty()) {
    // Planted or not, another user's file is never taken for this user's own work.
    const std::vector<std::string>& foreign = found.foreign;
    const std::string line =
        foreign.size() == 1
            ? ShownName(foreign[0]) + " belongs to another user."
            : Format("%s and %zu more belong to other users.", ShownName(foreign[0]).c_str(),
                     foreign.size() - 1);
    MessageBox("WARNING:", line.c_str(), "It is not offered as unsaved work of yours.");
  }
  std::vector<std::string> said = found.notes;
  if (!found.offers.empty()) {
    // One question: the newest work; the older is set aside with the answer.
    const journal::Recovery& r = found.offers[0];
    const std::string time = platform::local_time_text(r.time);
    std::string text = r.is_journal
                           ? Format("%s has unsaved changes from %s.", name, time.c_str())
                           : Format("%s from %s holds unsaved changes.", ShownName(r.file).c_str(),
                                    time.c_str());
    if (!r.damage.empty()) text += " " + r.damage;
    // What is kept goes beside the mission where its folder takes a new file; elsewhere it stays
    // where it is, and the question says so rather than promise a file it cannot write.
    const bool keeps_beside = platform::folder_takes_new_files(platform::dir_of(name));
    size_t older = 0;
    for (size_t i = 1; i < found.offers.size(); ++i) older += !found.offers[i].superseded;
    if (older > 0)
      text += Format(keeps_beside ? " Older unsaved work of it (%zu) is kept beside it as a"
                                    " mission file either way."
                                  : " Older unsaved work of it (%zu) stays where it is either way.",
                     older);
    if (keeps_beside)
      text += "\nY opens them, marked unsaved. N keeps them in " +
              ShownName(journal::UnsavedName(name, r.time)) + " and opens the file as it is.";
    else
      text += "\nY opens them, marked unsaved. N opens the file as it is and keeps them where "
              "they are, offered again at the next start: this folder takes no new file.";
    text += "\nRecover them (Y/N)?";
    if (AskYesNoText("WARNING:", text) && PutRecovered(r.image)) {
      history::Commit("recovered changes");  // marks the mission unsaved
      journal::Write();                      // what was recovered now lies in this journal
      journal::Recovered(r);
    } else if (const std::string kept = journal::SetAside(r, name); !kept.empty()) {
      said.push_back("Unsaved work kept in " + ShownName(kept));
    } else {
      said.push_back("The unsaved work could not be kept beside the mission; it is offered again");
    }
    for (size_t i = 1; i < found.offers.size(); ++i) {
      const journal::Recovery& other = found.offers[i];
      if (other.superseded || other.image == r.image) {
        platform::remove_file(other.file);  // older work the one above holds too
      } else if (const std::string kept = journal::SetAside(other, name); !kept.empty()) {
        said.push_back("older unsaved work kept in " + ShownName(kept));
      }
    }
  }
  if (!said.empty()) {
    std::string line;
    for (const std::string& s : said) line += (line.empty() ? "" : "; ") + s;
    NoteOnMainScreen(line);
  }
}
