// The journal and the lock of the open mission. While a mission is open, a lock beside it names
// this editor's process, and a journal beside it keeps the mission as shown: a whole copy, then
// a record of what changed each time it is written, each record with its length and a CRC-32,
// so that a reader replays whole records only. Changes are not written as they are made but
// when input has been idle a moment, and at most about a second after the first one not yet
// written while keys keep coming, so that the journal never stands between a key and its
// frame; a kill or a crash loses at most that second. What is written while keys keep coming
// is flushed to the disk once input is idle, so a power cut loses at most the changes since
// then. Both files go under the
// state folder ($XDG_STATE_HOME/qav) when the mission's folder cannot be written; when neither
// can be written the editor works on without them and says so once. A clean end, a save, New
// Mission and Open of another file remove the journal; the end removes the lock.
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
// keep_journal the journal stays for the next start to offer (the work is nowhere else), with
// what was not yet written in it.
void End(bool keep_journal = false);
// The mission changed (the history's listener): the journal is written when DueInMs says, or
// removed at once when the mission is the file's again.
void Changed();
// Milliseconds until the journal should be written, given the time now and that of the last
// key on the same clock: 0 for now, negative when there is nothing to write.
int DueInMs(int64_t now_ms, int64_t last_key_ms);
// Writes what changed since the journal was last written (appended to it, or the mission whole
// when the appended part would outgrow it), or removes the journal when the mission is the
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

// What a journal's bytes hold, as far as they are whole.
struct Contents {
  bool head = false;  // it starts with a journal's head
  platform::Owner owner;
  bool elsewhere = false;  // written on another machine
  enum Damage { kWhole, kCut, kDamaged } damage = kWhole;
  std::vector<uint8_t> image;  // the mission as its last whole record left it; empty for none
  uint64_t seq = 0;     // that record's sequence number: microseconds since the epoch
  size_t records = 0;   // whole records read
  size_t used = 0;      // the bytes those and the head make up
};
Contents ReadJournal(const std::vector<uint8_t>& bytes);

// Unsaved work of the mission named path left by an editor that no longer runs: its journals,
// the recovery file of a hangup (path.save) and work set aside by earlier versions, when they
// differ from the file's bytes. Newest first, by the last change each holds. Only files of this
// user's own are read; those another user owns are named in foreign, never offered.
struct Recovery {
  std::string file;  // where it lies
  bool is_journal = false;
  int64_t time = 0;  // when its last change was made, seconds since the epoch
  uint64_t seq = 0;  // the same in microseconds, which orders them
  std::vector<uint8_t> image;
  std::string damage;      // "" for a whole file; else what was cut or damaged, and what is left
  bool superseded = false; // older work of the same editor as a newer one, or the same bytes
};
struct Found {
  std::vector<Recovery> offers;
  // What was said about files that held nothing to recover, which are set aside already.
  std::vector<std::string> notes;
  std::vector<std::string> foreign;
};
// With after_begin, the folders as Begin of the same mission read them are looked at, so that an
// opening reads each folder once; otherwise they are read anew.
Found FindRecoveries(const char* path, const std::vector<uint8_t>& file_bytes,
                     bool after_begin = false);
// N, or older work beside the one taken: the work is kept as a mission file of its own beside
// the mission named path, named for when it was left ("P (unsaved 2027-01-01 2155).tie"), and
// the file it came from goes. Returns that name ("" when it could not be written; the file then
// stays).
std::string SetAside(const Recovery& r, const char* path);
// The name SetAside gives the work of the mission named path left at time.
std::string UnsavedName(const std::string& path, int64_t time);
// Y, or superseded work: once this editor's journal holds what it kept, the file goes.
void Recovered(const Recovery& r);

// The names the files of the mission named path go by (for tests and the manual).
std::string LockName(const char* path, bool in_state_folder);
std::string JournalName(const char* path, bool in_state_folder);

}  // namespace journal
