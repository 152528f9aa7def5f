// The arrival and departure editor of a flight group: hyperspace or a mother ship for each of
// its four transport entries.
#pragma once
#include "mission/group.h"

// Runs the editor on g's transport entries until Esc. The caller redraws its own screen
// afterwards.
void MotherShips(GROUP* g);
// The editor's box and title.
void MotherBox();
// The four labels, the given entry highlighted with its help line.
void MotherSelect(int entry);
// The four entries' values.
void MotherShow(GROUP* g);
// Enter on an entry: its method, then for a mother ship the group from the chooser.
void MotherDoAction(GROUP* g, int entry);
