// The clipboard of flight groups and radio messages: the last copy of each kind, kept in a file
// of the state folder, so that every qav process of the user shares it and it outlives Open,
// New Mission and the process itself.
#pragma once
#include <string>

#include "mission/clip.h"

// The name the mission in memory goes by in a clip: its folder and file name ("" for a mission
// without a name).
std::string MissionSourceName();

// Keeps clip as the copy of its kind, written safely (a failed write leaves the last copy as it
// was). False, reason set, when it cannot be kept.
bool PutClip(const Clip& clip, std::string* reason);
// Removes the temporary files of copies that were killed before they were kept (the next start
// does, so that none stays until the next copy).
void RemoveLeftClipTemporaries();
// The copy of a kind. False when there is none (reason empty) or it cannot be read or is not a
// clip of that kind (reason says why).
bool GetClip(ClipKind kind, Clip* clip, std::string* reason);
