// The order editor: the three orders of a flight group, in three panels on one screen.
#pragma once
#include "mission/group.h"

// Runs the editor on g until Esc; returns 1. F1 switches to another group of gp until the
// editor is left.
int Orders(GROUP* g);
// Clears the screen and draws the title row with the group's name, the key line and the labels
// of the three panels without highlight.
void ClearDisplayOrders(const char* name);
// Draws the 14 labels of the slot's panel and its number; with highlight 1 the label of field
// is highlighted and its help line written. Leaves the panel's window in force.
void DisplayOrders(int field, int slot, char highlight);
// Draws the 14 values of order slot of g; leaves the panel's window in force.
void ShowOrders(GROUP* g, int slot);
// Enter on a field: edits that field of order slot of g, then redraws the whole screen.
// Returns 1.
int DoOrdersAction(GROUP* g, int field, int slot);
