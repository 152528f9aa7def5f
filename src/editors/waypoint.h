// The waypoint editor: the fourteen points of a flight group, one coordinate or flag at a time.
#pragma once
#include "mission/group.h"

// The fourteen points the editor shows (slot 14 is not shown) and the range it accepts.
constexpr int kShownSlots = 14;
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
