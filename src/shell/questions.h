// The questions of a mission's side files, asked as it is opened: another editor that has it
// open, and unsaved work that an editor killed or hung up left beside it.
#pragma once
#include <cstdint>
#include <vector>

// When another running editor has the mission named name open, says which process and since
// when and asks whether to open it anyway; true when it may be opened (no other editor, or Y).
bool MayOpenBesideOtherEditor(const char* name);

// After the mission named name was put in memory from file_bytes (empty for a new mission):
// starts its history and journal, and offers the newest unsaved work left beside it, with its
// time, saying what each answer does. Y puts that work in memory, marked unsaved, as one change
// that undo takes back to the file; N keeps it as a mission file of its own beside the mission.
// Older work is kept that way with either answer (or removed when the newer holds it), and the
// bottom row names what was kept and what was set aside.
void BeginMission(const char* name, const std::vector<uint8_t>& file_bytes);
