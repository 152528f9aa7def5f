// Undo and redo of the mission in memory. The history keeps the mission as it was last recorded
// and, for each completed action, only what it changed: the bytes of a field that differ, or the
// one record that an add or delete put in or took out (with the bytes that changed elsewhere in
// the same action, such as renumbered references). Any action becomes undoable without code of
// its own: the next Commit compares the mission with the recorded state, section by section
// and record by record, and records the difference as one step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mission/tieclass.h"

namespace history {

// A piece of memory.
struct Piece {
  const void* data;
  size_t size;
};
// The mission as shown (a group or message being set up included, as MissionImageAsShown has
// it), in file order, as the pieces of memory that hold it: no copy. The header with the counts
// as shown goes into *head, which the first piece points to. Valid until the mission changes.
std::vector<Piece> PiecesAsShown(HEADER* head);

constexpr size_t kMaxSteps = 1000;  // the oldest steps beyond these are forgotten

// Starts a new history on the mission in memory, which is also what its file holds.
void Start();
// Forgets the history (no mission in memory).
void Stop();
bool Active();
// How many histories have been started (each Open and New Mission starts one).
size_t Starts();

// Records whatever the mission as shown (a group or message being set up included) differs
// from the last recorded state as one step named label, or, without a label, by the record and
// field it changed ("FG 3 Wavs", "message 2 text", "FG 5 added"). The steps that were undone
// are dropped. Returns whether there was a change.
bool Commit(const char* label = nullptr);

// What Undo or Redo did: done (text "Undone: ..." / "Redone: ..."), nothing to do, or refused
// (text says why; nothing changed).
struct Outcome {
  enum Kind { kDone, kNothing, kRefused } kind;
  std::string text;
};
// Both first record a change not yet committed, so that it is the step undone.
Outcome Undo();
Outcome Redo();

// The mission in memory is now its file's (after a save): Unsaved compares with it from here.
void MarkSaved();
// Whether the recorded mission is byte for byte the file's as last opened or saved (a new
// mission: the template it began as, until its first save).
bool AtSavedState();
// The one unsaved mark: whether the mission as shown (a change not yet committed and a record
// being set up included) differs from its file's bytes. False with no mission (no history).
bool Unsaved();

size_t StepCount();    // steps held, done and undone
size_t MemoryUsed();   // bytes held by the steps (the recorded state not included)

// Called after every change that Commit, Undo or Redo made (the journal notes it, to write).
void SetChangeListener(void (*listener)());

// The changes that take one mission image (in file order, as PiecesAsShown has it) to another,
// as one block in the form of a step: what a writer that keeps the mission as changes (the
// journal) appends. Empty when the images are the same or either is not laid out as a mission.
std::vector<uint8_t> EncodeChanges(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to);
// Makes the changes of such a block on *image; false (image untouched) when the block does not
// fit the image: bytes of any kind are checked before anything is changed.
bool ReplayChanges(const uint8_t* block, size_t size, std::vector<uint8_t>* image);

// A screen open on one record names it for as long as it is open: an undo or redo that moves
// the record in its array (an add or delete before it) points the screen's pointer at its new
// place, and one that would remove it is refused.
class GroupOnScreen {
 public:
  explicit GroupOnScreen(GROUP** g);
  ~GroupOnScreen();
  GroupOnScreen(const GroupOnScreen&) = delete;
  GroupOnScreen& operator=(const GroupOnScreen&) = delete;

 private:
  GROUP** g_;
};
class MessageOnScreen {
 public:
  explicit MessageOnScreen(MESSAGE** m);
  ~MessageOnScreen();
  MessageOnScreen(const MessageOnScreen&) = delete;
  MessageOnScreen& operator=(const MessageOnScreen&) = delete;

 private:
  MESSAGE** m_;
};

}  // namespace history
