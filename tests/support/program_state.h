// The program state of the tests: console, cfg, the mission's origins and the mission in memory.
// Needs the state and console libraries.
#pragma once

namespace qavtest {

// Puts the console, cfg and the mission in memory back to their start-up state.
void ResetProgramState();

// A change to the mission in memory in a field no screen shows: its bytes now differ from its
// file's.
void ChangeMission();

// Fresh program state with a mission of `groups` default groups in memory, named "Grp1",
// "Grp2", ..., under the file name "TEST.TIE".
void MakeMission(int groups);

}  // namespace qavtest
