// The waypoint editor: the fourteen points of a flight group, a point's coordinates in one go.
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
// The coordinates of the fourteen slots, bright when active, and "on" or "off" beside them.
void WaypointShowInfo(GROUP* g);
// The four option labels, the current option highlighted.
void ChoiceBoxDrawTxt(int option);
// Enter on a slot: edits the option's coordinate and those after it up to Z (Enter or Tab takes
// one and goes on, Esc keeps it and ends), or toggles the active flag; an edit of slot 0 is
// copied into the hidden slot 14.
void ChoiceBox(GROUP* g, int slot, int option);
// The help screen; returns after a key.
void help();
