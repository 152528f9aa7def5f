// "Save Mission", "Save As", the questions that offer a save before the mission goes (before it
// is replaced, and at the exit), the save of the exit prompt and the save on hangup. Every write
// goes through the safe save, so a failure never damages the file on disk.
#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytefile.h"
#include "scrn/console.h"
#include "scrn/sclass.h"
#include "scrn/twclass.h"
#include "scrn/dialog.h"
#include "shell/dialogs.h"
#include "shell/files.h"
#include "shell/mainscreen.h"
#include "state/history.h"
#include "state/journal.h"

namespace {

// The Save As field: a whole 8.3 name in view and the cursor behind it; longer names, up to the
// longest the file system takes, scroll.
constexpr int kSaveAsField = 13;
constexpr size_t kSaveAsNameMax = NAME_MAX;
constexpr Pos kSaveAsFieldAt = {25, 9};
constexpr const char* kMissionEnding = ".tie";  // the ending Open lists, in any case
const TextLine kSaveAsLines[] = {{.x = 22, .y = 6, .text = "New File Name: "}};
const Dialog kSaveAsPrompt = {.at = {22, 7, 39, 11}, .frame = DOUBLE_LINE,
                              .attr = ATTR(LIGHTGREEN, BLACK), .color = LIGHTGREEN,
                              .background = BLACK, .lines = kSaveAsLines};

enum class WriteResult { written, declined, failed };

// Brings the record section sizes up to date with the counts; false (reason set) when the mission
// no longer fits a mission file.
bool UpdateSizes(std::string* reason) {
  if (tie.groups < 0 || tie.messages < 0) {
    *reason = "A negative number of flight groups or messages";
    return false;
  }
  if (!MissionHasRoomFor(0, 0)) {
    *reason = "The mission would be 65,536 bytes or more";
    return false;
  }
  SetMissionCounts(tie.groups, tie.messages);
  return true;
}

// Whether path names the file that Save writes.
bool IsOwnFile(const char* path) {
  platform::FileId own, other;
  if (std::strcmp(path, cfg.found.ff_name) == 0) return true;
  return platform::path_kind(cfg.found.ff_name, &own) == platform::PathKind::regular &&
         platform::path_kind(path, &other) == platform::PathKind::regular && own == other;
}

// Asks before replacing an existing file that is not this mission's own, and before replacing
// the mission's own file (own: path names it) when it has changed on disk (its identity, size, time or contents)
// since it was opened or last saved: another editor, qav-text build or a checkout wrote it.
bool MayWriteOver(const char* path, bool own) {
  platform::FileId id;
  if (platform::path_kind(path, &id) != platform::PathKind::regular) return true;
  if (own && MissionStamp().size >= 0) {
    if (platform::stamp_file(path) == MissionStamp()) return true;
    const std::string line = std::string(path) + " has changed on disk since it was opened.";
    return AskYesNo("WARNING:", line.c_str(), "Replace it (Y/N)?");
  }
  if (MissionOriginsHas(id)) return true;
  const std::string line = std::string(path) + " already exists.";
  return AskYesNo("WARNING:", line.c_str(), "Replace it (Y/N)?");
}

// After a Save As to another file the mission is that file: Save, the title bars, the report
// and recovery go by its name, and its lock and journal replace the old file's.
void TakeName(const char* path) {
  ffblk rec;
  if (FindFileNamed(path, &rec) == 0)
    SetOpenFileName(rec);
  else
    SetOpenFileName(path);
  journal::Begin(cfg.found.ff_name);
}

// Writes the mission to path. On success the file becomes the mission's own (its name, when it
// was another) and the mission is no longer unsaved; otherwise nothing was written and reason
// says why (for a failure). size, when given, receives the number of bytes written.
WriteResult WriteMission(const char* path, std::string* reason, size_t* size = nullptr) {
  if (!path[0]) {
    *reason = "No file name was given";
    return WriteResult::failed;
  }
  if (!UpdateSizes(reason)) return WriteResult::failed;
  const bool own = IsOwnFile(path);  // before the save, which gives path a new identity
  if (!MayWriteOver(path, own)) return WriteResult::declined;
  const std::vector<uint8_t> image = MissionImage();
  if (!platform::save_file(path, image.data(), image.size(), reason)) return WriteResult::failed;
  if (size) *size = image.size();
  platform::FileId id;
  if (platform::path_kind(path, &id) == platform::PathKind::regular) MissionOriginsAdd(id);
  MissionStampSet(platform::stamp_of_read(path, image.data(), image.size()));
  // The history goes on; the mission is the file's from here, so the journal has nothing more.
  history::MarkSaved();
  if (own)
    journal::Saved();
  else
    TakeName(path);
  return WriteResult::written;
}

// Writes the mission to path and says on the main screen's bottom row what was written; a box
// says why when nothing was.
int SaveTo(const char* path) {
  std::string reason;
  size_t size = 0;
  const bool own = IsOwnFile(path);
  switch (WriteMission(path, &reason, &size)) {
    case WriteResult::written:
      NoteOnMainScreen((own ? "Saved " : "Saved as ") + std::string(path) + ", " +
                       GroupedNumber(size) + " bytes");
      return 1;
    case WriteResult::declined:
      NoteOnMainScreen(std::string(path) + " was not replaced: nothing was written" +
                       (cfg.unsaved() ? "; the mission is still unsaved" : ""));
      return 0;
    case WriteResult::failed:
      break;
  }
  const std::string line = std::string("Could not save ") + (path[0] ? path : "the mission");
  MessageBox("ERROR:", line.c_str(), reason.c_str());
  return 0;
}

// The name recovery files are made beside.
const char* RecoveryBase() {
  return cfg.found.ff_name[0] ? cfg.found.ff_name : kNewFileName;
}

// Whether name ends in .tie, in any case, as the names Open lists do.
bool HasMissionEnding(const std::string& name) {
  const size_t n = std::strlen(kMissionEnding);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != kMissionEnding[i])
      return false;
  return true;
}

// A name typed without the ending that Open lists is asked about once: Y adds it (in capitals
// to a name without small letters), N keeps the name as typed. False for Esc: nothing is saved.
bool OfferMissionEnding(std::string* name) {
  if (name->empty() || HasMissionEnding(*name)) return true;
  bool small = false;
  for (char c : *name) small = small || std::islower(static_cast<unsigned char>(c));
  std::string ending = kMissionEnding;
  if (!small)
    for (char& c : ending) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string line = std::string("Open lists only names that end in ") + kMissionEnding + ".";
  const std::string question = "Save it as " + *name + ending + " (Y/N/Esc)?";
  switch (AskYesNoEsc("Save As", line.c_str(), question.c_str())) {
    case 'Y':
      *name += ending;
      return true;
    case 'N':
      return true;
    default:
      return false;
  }
}

}  // namespace

int Save() {
  if (!cfg.file_open) {
    MustOpenFirst();
    return 0;
  }
  return SaveTo(cfg.found.ff_name);
}

int SaveAs() {
  if (!cfg.file_open) {
    MustOpenFirst();
    return 0;
  }
  // From the mission's own name, selected: typing replaces it, the cursor keys edit it.
  std::string name = cfg.found.ff_name;
  DrawDialog(kSaveAsPrompt);
  // The field ends (and hides the cursor) before any question or message of the save.
  if (GetLongString(kSaveAsFieldAt.x, kSaveAsFieldAt.y, kSaveAsField, &name, kSaveAsNameMax) ==
      keys::kEsc)
    return 0;  // a cancel: nothing written, nothing to say
  if (!OfferMissionEnding(&name)) return 0;
  return SaveTo(name.c_str());
}

bool MayReplaceMission() {
  if (!cfg.unsaved()) return true;
  switch (AskSaveChanges("Save it first (Y/N/Esc)?", true)) {
    case 'Y':
      return Save() == 1;
    case 'N':
      return true;
    default:
      return false;
  }
}

bool ConfirmExit() {
  bool kept = true;  // the mission's work is in a file, or the user chose to let it go
  if (cfg.unsaved()) {
    // Esc is a way back for a user who pressed Esc once too often: nothing saved, nothing lost.
    std::vector<char> screen(platform::kScreenBytes);
    SaveScreen(screen.data());
    switch (AskSaveChanges("Save before exiting (Y/N)?", true, "Esc goes back to the editor")) {
      case 'Y':
        kept = SaveBeforeExit();
        break;
      case 'N':
        break;
      default:
        RestoreScreen(screen.data());
        return false;
    }
  }
  // A clean end leaves no journal, unless it holds the only copy of the work.
  journal::End(!kept);
  return true;
}

void EndProgram() {
  if (ConfirmExit()) QuitProgram();
}

bool SaveBeforeExit() {
  if (!cfg.file_open) return true;
  const char* path = cfg.found.ff_name;
  std::string reason;
  const WriteResult result = WriteMission(path, &reason);
  if (result == WriteResult::written) return true;

  // The mission must not be lost: it goes to a recovery file beside its own name.
  const std::string first = result == WriteResult::declined
                                ? std::string(path) + " was not replaced."
                                : "Could not save " + std::string(path) + ": " + reason;
  const std::vector<uint8_t> image = MissionImage();
  std::string written, why;
  std::string second;
  const bool kept =
      platform::write_recovery_file(RecoveryBase(), image.data(), image.size(), &written, &why);
  if (kept)
    second = "The mission was written to " + written;
  else if (const std::string kept_in = journal::Path(); !kept_in.empty())
    second = "No recovery file either: " + why + ". The journal " + kept_in +
             " keeps the changes for the next start.";
  else
    second = "No recovery file either: " + why + ". No journal could be kept: the changes are lost.";
  MessageBox("WARNING:", first.c_str(), second.c_str());
  return kept;
}

std::string SaveOnHangup() {
  if (!cfg.file_open || !cfg.unsaved()) return "";
  const std::vector<uint8_t> image = MissionImageAsShown();  // a group being added included
  // Only work the file does not hold is kept: a mission as its file needs no recovery file.
  std::vector<uint8_t> file;
  platform::FileId id;
  std::string ignored;
  if (platform::read_file(cfg.found.ff_name, kFileSizeLimit, &file, &id, &ignored) && file == image)
    return "";
  std::string written, why;
  if (platform::write_recovery_file(RecoveryBase(), image.data(), image.size(), &written, &why))
    return "";
  return "No recovery file: " + why;
}
