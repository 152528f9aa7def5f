// The journal and the lock of the open mission. While a mission is open, a lock beside it names
// this editor's process; after every change the journal beside it holds the mission as shown,
// so that a kill, a crash or a power cut loses at most the change being made. Both go under
// the state folder ($XDG_STATE_HOME/qav) when the mission's folder cannot be written; when
// neither can be written the editor works on without them and says so once. A clean end,
// a save, New Mission and Open of another file remove the journal; the end removes the lock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sidefiles.h"

namespace journal {

// Starts keeping the journal and the lock of the mission named path (in the current
// directory); the previous mission's, if any, are removed first.
void Begin(const char* path);
// Removes this editor's lock and journal (the clean end, or no mission in memory); with
// keep_journal the journal stays for the next start to offer (the work is nowhere else).
void End(bool keep_journal = false);
// After a change: writes the mission as shown, or removes the journal when the mission is the
// file's again.
void Write();
// After a save: the journal is removed (the lock stays).
void Saved();
// The name of the journal now kept ("" when there is none).
std::string Path();

// Once: why no journal can be kept ("" when it can, or when it has been said already).
std::string TakeWarning();

// Another running editor that has the mission named path open.
struct OtherEditor {
  bool found = false;
  long pid = 0;
  int64_t since = 0;  // seconds since the epoch
  std::string host;   // the machine it runs on, when not this one
  bool since_known = true;  // false: the lock's time cannot be true (a damaged lock)
  bool is_qav = true;       // false: the process on this machine runs another program
  std::string program;      // what that process runs, when on this machine
};
OtherEditor FindOtherEditor(const char* path);
// Before the mission named path is opened: takes its lock (this editor's, which Begin then
// keeps) and only then looks for other editors that have it open, so that of two editors that
// start at once neither misses the other. The lock goes again with Unclaim (the mission was not
// opened after all), End, or a claim of another mission.
OtherEditor Claim(const char* path);
void Unclaim();

// Unsaved work of the mission named path left by an editor that no longer runs: its journals,
// and the recovery files of a hangup (path.save, path.save.1, ...), when they differ from the
// file's bytes. Newest first. Only files of this user's own are read; foreign, when given,
// receives the names of those that another user owns.
struct Recovery {
  std::string file;  // where it lies
  bool is_journal = false;
  int64_t time = 0;  // when it was written
  std::vector<uint8_t> image;
};
std::vector<Recovery> FindRecoveries(const char* path, const std::vector<uint8_t>& file_bytes,
                                     std::vector<std::string>* foreign = nullptr);
// N: the recovery is set aside under a name that says so; returns that name ("" on failure).
std::string SetAside(const Recovery& r);
// Y: once this editor's journal holds the recovered mission, the old file is removed.
void Recovered(const Recovery& r);

// The names the files of the mission named path go by (for tests and the manual).
std::string LockName(const char* path, bool in_state_folder);
std::string JournalName(const char* path, bool in_state_folder);

}  // namespace journal
