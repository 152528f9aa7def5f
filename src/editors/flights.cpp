// Adding and deleting groups, and browsing them with the chooser.
#include "editors/flights.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "editors/regroup.h"
#include "mission/arrays.h"
#include "mission/tieclass.h"
#include "scrn/dialog.h"
#include "state/history.h"
#include "state/state.h"

namespace {

const char kNewGroupName[] = "NEW Flight";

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
  // Leaving the screen always adds the group, so the mission has changed from here on. The group
  // joins the array only then (trigger targets can name only the groups that exist), but a
  // hangup meanwhile keeps it with the rest.
  cfg.unsaved = 1;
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
    const int i = SelectFlights(-1);
    if (i == -1) return;
    if (tie.groups <= 1) continue;  // the last group stays, without a word
    if (!MayDeleteGroup(i)) continue;
    DeleteGroup(i);  // every reference keeps naming its group
    cfg.unsaved = 1;
    history::Commit();  // each group deleted is a step of its own
  }
}

int SelectFlights(int start, int mode) {
  if (mode == 0) return SelectFlights(start);
  DrawSelectWindow();
  ChooserPlace place;
  while (RunChooser(&place)) {
    GroupView(&gp[place.sel]);
    // The same group stays highlighted; an undo on its screen may have taken groups away.
    place.sel = std::max(0, std::min(place.sel, tie.groups - 1));
    place.top = std::min(place.top, place.sel);
    DrawSelectWindow();
  }
  return -1;
}
