// The screens of the Mission menu: adding and deleting groups, browsing them with the chooser,
// the flight-group screen and its field editing.
#pragma once
#include "editors/chooser.h"
#include "scrn/console.h"
#include "mission/grouplabel.h"
#include "mission/group.h"

// "Add a Flight Group": sets up a new group on the flight-group screen and appends it. Returns 1
// when a group was appended, 0 when there was no room for one (a box has said so).
int AddFlightGroup();
// "Delete a Flight Group": removes the groups chosen one after another, until Esc.
void DeleteFlightGroups();
// "Briefing Personnel": chooses who is in the briefing room, until Esc.
void AlterBriefPeople();
// "Choose Players Flight": chooses the player's group and craft; on Esc only that group keeps a
// player value.
void AlterPersonalShip();

// The flight-group chooser. Pick mode (mode 0) is SelectFlights(start); browse mode (any other
// mode) opens the flight-group screen on Enter, comes back to the chooser on the same group, and
// returns -1 on Esc.
int SelectFlights(int start, int mode);

// The flight-group screen on a record, edited in place; returns 1 when left with Esc.
int GroupView(GROUP* g);
// Clears the screen and draws the title bar, the frame and the three windows without highlight.
void subFlightsGroupViewClearScreen(GROUP* g);
// Draws window 1, 2 or 3 with the given field highlighted and returns the next input, a key or a
// mouse action; with field -1 draws no highlight, reads nothing and returns key 0.
Input DisplayWindow(int window, int field, GROUP* g);
// Enter on a field of the flight-group screen: edits that field of the record.
void DoWindowAction(int window, int field, GROUP* g);
