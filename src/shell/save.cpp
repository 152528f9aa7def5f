// "Save Mission", "Save As", the questions that offer a save before the mission goes (before it
// is replaced, and at the exit), the save of the exit prompt and the save on hangup. Every write
// goes through the safe save, so a failure never damages the file on disk.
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

constexpr int kSaveAsNameSize = 13;  // the Save As buffer; the field takes 11 characters
constexpr int kSaveAsField = 12;
constexpr Pos kSaveAsFieldAt = {25, 9};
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

// Asks before replacing an existing file that is not this mission's own, and before replacing
// the mission's own file when it has changed on disk (its identity, size, time or contents)
// since it was opened or last saved: another editor, qav-text build or a checkout wrote it.
bool MayWriteOver(const char* path) {
  platform::FileId id;
  if (platform::path_kind(path, &id) != platform::PathKind::regular) return true;
  if (std::strcmp(path, cfg.found.ff_name) == 0 && MissionStamp().size >= 0) {
    if (platform::stamp_file(path) == MissionStamp()) return true;
    const std::string line = std::string(path) + " has changed on disk since it was opened.";
    return AskYesNo("WARNING:", line.c_str(), "Replace it (Y/N)?");
  }
  if (MissionOriginsHas(id)) return true;
  const std::string line = std::string(path) + " already exists.";
  return AskYesNo("WARNING:", line.c_str(), "Replace it (Y/N)?");
}

// Writes the mission to path. On success the file becomes one of the mission's own and
// cfg.unsaved is cleared; otherwise nothing was written and reason says why (for a failure).
WriteResult WriteMission(const char* path, std::string* reason) {
  if (!path[0]) {
    *reason = "No file name was given";
    return WriteResult::failed;
  }
  if (!UpdateSizes(reason)) return WriteResult::failed;
  if (!MayWriteOver(path)) return WriteResult::declined;
  const std::vector<uint8_t> image = MissionImage();
  if (!platform::save_file(path, image.data(), image.size(), reason)) return WriteResult::failed;
  platform::FileId id;
  if (platform::path_kind(path, &id) == platform::PathKind::regular) MissionOriginsAdd(id);
  if (std::strcmp(path, cfg.found.ff_name) == 0)
    MissionStampSet(platform::stamp_of_read(path, image.data(), image.size()));
  // The history goes on; the mission is the file's from here, so the journal has nothing more.
  history::MarkSaved();
  journal::Saved();
  cfg.unsaved = 0;
  return WriteResult::written;
}

int SaveTo(const char* path) {
  std::string reason;
  switch (WriteMission(path, &reason)) {
    case WriteResult::written:
      return 1;
    case WriteResult::declined:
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
  char name[kSaveAsNameSize];
  std::memset(name, 0, sizeof name);
  DrawDialog(kSaveAsPrompt);
  {
    // The field ends (and hides the cursor) before any question or message of the save.
    STRING field(kSaveAsFieldAt.x, kSaveAsFieldAt.y, kSaveAsField, name);
    if (field.Edit() == keys::kEsc) return 0;  // a cancel: nothing written, nothing to say
    std::strcpy(name, field.text);
  }
  return SaveTo(name);
}

bool MayReplaceMission() {
  if (!cfg.unsaved) return true;
  switch (AskSaveChanges("Save it first (Y/N/Esc)?", true)) {
    case 'Y':
      return Save() == 1;
    case 'N':
      return true;
    default:
      return false;
  }
}

void EndProgram() {
  bool kept = true;  // the mission's work is in a file, or the user chose to let it go
  if (cfg.unsaved && AskSaveChanges("Save before exiting (Y/N)?", false) == 'Y')
    kept = SaveBeforeExit();
  // A clean end leaves no journal, unless it holds the only copy of the work.
  journal::End(!kept);
  QuitProgram();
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
  else
    second = "No recovery file either: " + why + " (the journal keeps it)";
  MessageBox("WARNING:", first.c_str(), second.c_str());
  return kept;
}

std::string SaveOnHangup() {
  if (!cfg.file_open || !cfg.unsaved) return "";
  const std::vector<uint8_t> image = MissionImageAsShown();  // a group being added included
  std::string written, why;
  if (platform::write_recovery_file(RecoveryBase(), image.data(), image.size(), &written, &why))
    return "";
  return "No recovery file: " + why;
}
