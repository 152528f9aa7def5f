// Adding and deleting groups, and browsing them with the chooser.
#include "editors/flights.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editors/regroup.h"
#include "mission/arrays.h"
#include "mission/tieclass.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "scrn/keyhelp.h"
#include "scrn/listkeys.h"
#include "state/state.h"

namespace {

const char kNewGroupName[] = "NEW Flight";

// The chooser of Delete a Flight Group says what Enter does there.
const char kDeleteTitle[] = " DELETE FLIGHT GROUP ";
// The keys of the browsing chooser beyond Enter, on the bottom edge of its frame.
const char kBrowseKeys[] = " F5 Copy  F6 Paste  Shift\x18\x19 -+ Move ";

// The Delete chooser takes back a delete (or any other step) where it was made.
const MoreKeys& kDeleteMore = kChooserUndo;

bool BrowseOwns(int key) { return KeyAction(KeyScreen::browse, key) != Act::kNone; }

// Moving, copying and pasting in the browsing chooser, and undoing and redoing there what was
// done; the highlight goes with the group moved and to the group pasted.
void BrowseAct(int key, ChooserPlace* place) {
  const bool any = tie.groups > 0;
  std::string note;
  const Act action = KeyAction(KeyScreen::browse, key);
  if (IsUndoKey(key)) {
    ChooserUndoKey(key, place);
  } else if (any && action == Act::kMoveEarlier) {
    MoveGroup(&place->sel, -1);
  } else if (any && action == Act::kMoveLater) {
    MoveGroup(&place->sel, 1);
  } else if (any && action == Act::kCopy) {
    note = CopyGroup(place->sel);
  } else if (action == Act::kPaste) {
    int pasted = -1;
    note = PasteGroup(&pasted);
    if (pasted >= 0) place->sel = pasted;
  }
  if (!note.empty()) ShowNoteUntilKey(note.c_str());
}

const MoreKeys kBrowseMore = {BrowseOwns, BrowseAct};

}  // namespace

int AddFlightGroup() {
  // Refused before anything changes: the mission must stay one that can be saved and read back.
  if (!MissionHasRoomFor(1, 0)) {
    Notice(kNoRoomForGroup);
    return 0;
  }
  // The larger array is taken before the user sets the group up, so that a failure loses no work.
  const int old_count = std::max<int>(tie.groups, 0);
  std::unique_ptr<GROUP, void (*)(void*)> grown(
      static_cast<GROUP*>(MissionAlloc((old_count + 1) * sizeof(GROUP))), MissionFree);
  if (!grown) {
    Notice(kNoMemoryForGroup);
    return 0;
  }
  GROUP fresh;
  ClearGroup(&fresh);
  std::snprintf(fresh.name, sizeof fresh.name, "%s", kNewGroupName);
  // The group joins the array only when the screen is left (trigger targets can name only the
  // groups that exist); meanwhile the mission as shown, which a hangup keeps, holds it.
  {
    const PendingGroup pending(&fresh);
    GroupView(&fresh);
  }
  if (old_count) std::memcpy(grown.get(), gp, old_count * sizeof(GROUP));
  grown.get()[old_count] = fresh;
  MissionFree(gp);
  gp = grown.release();
  SetMissionCounts(old_count + 1, tie.messages);
  return 1;
}

void DeleteFlightGroups() {
  for (;;) {
    DrawSelectWindow(kDeleteTitle);
    ChooserPlace place;
    if (!RunChooser(&place, &kDeleteMore)) return;
    const int i = place.sel;
    if (tie.groups <= 1) continue;  // the last group stays, without a word
    if (!MayDeleteGroup(i)) continue;
    // Each group deleted is a step of its own; the line shows over the chooser drawn again.
    ShowNoteAtNextKey(DeleteGroupStep(i).c_str());
  }
}

int SelectFlights(int start, int mode) {
  if (mode == 0) return SelectFlights(start);
  DrawSelectWindow(nullptr, kBrowseKeys);
  ChooserPlace place;
  while (RunChooser(&place, &kBrowseMore)) {
    GroupView(&gp[place.sel]);
    // The same group stays highlighted; an undo on its screen may have taken groups away.
    place.sel = std::max(0, std::min(place.sel, tie.groups - 1));
    place.top = std::min(place.top, place.sel);
    DrawSelectWindow(nullptr, kBrowseKeys);
  }
  return -1;
}
