// What the waypoint editor and its map show alike: the slots and their names and colours, the
// accepted range, the background and the title bar.
#pragma once
#include "mission/group.h"
#include "mission/wording.h"

// The fourteen points the editor shows (slot 14 is not shown) and the range it accepts.
constexpr int kShownSlots = kShownPoints;
constexpr int kCoordinateMin = -8000, kCoordinateMax = 8000;

// A shown slot's name, "Arrival Point 1" .. "Departure Point".
const char* SlotLabel(int slot);
// The colour of a slot's values: LIGHTCYAN when it is active, DARKGRAY when not.
int SlotColour(const GROUP& g, int slot);
// The slot after (step 1) or before (step -1) a shown slot, from the last back to the first.
int StepSlot(int slot, int step);
// The background of the editor's screens: rows 1 to 24 shaded, WHITE on BLACK.
void WaypointBackground();
// The title bar of the editor's screens: the open file's name, the title at column 30, the
// group's name ending at column 79, YELLOW on BLUE.
void WaypointTitleBar(const GROUP& g, const char* title);
