// The edits of the record arrays beyond one record's fields: appending a record, deleting a
// flight group and swapping neighbours, with every stored flight-group index kept naming the
// group it named.
#pragma once
#include "mission/group.h"
#include "mission/message.h"

// Appends a copy of the record as the last of its array (both counts grow by one). False, with
// nothing changed, when the larger array cannot be had. The caller has asked MissionHasRoomFor.
bool AppendGroup(const GROUP& g);
bool AppendMessage(const MESSAGE& m);

// Removes group i (0 <= i < tie.groups) from the array and the counts. Every reference to a later
// group is lowered by one, so that it names the same group; every reference to group i is set to
// kNoGroupRef. The array keeps its storage.
void DeleteGroup(int i);
// Swaps groups i and i + 1 (both must exist); every reference follows its group.
void SwapGroups(int i);
// Swaps radio messages i and i + 1 (both must exist). Nothing in a mission names a message.
void SwapMessages(int i);
