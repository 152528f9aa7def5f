// The waypoint editor: the fourteen points of a flight group, one coordinate or flag at a time.
#pragma once
#include "editors/waypoint_parts.h"
#include "mission/group.h"

// Runs the editor on g until Esc; returns 1. F2 switches to another group of gp until the
// editor is left.
int Waypoint(GROUP* g);
// The fixed parts of the screen, with the option list on the given option.
void WaypointDrawScreen(GROUP* g, int option);
// The fourteen slot labels, the current slot highlighted.
void WaypointDrawTxt(int slot);
// The coordinates of the fourteen slots, bright when active.
void WaypointShowInfo(GROUP* g);
// The four option labels, the current option highlighted.
void ChoiceBoxDrawTxt(int option);
// Edits one coordinate or toggles the active flag of a slot; an edit of slot 0 is copied into
// the hidden slot 14.
void ChoiceBox(GROUP* g, int slot, int option);
// The help screen; returns after a key.
void help();
