// What the flight-group chooser and the radio message list do to whole records besides adding
// them: the question before a flight group named elsewhere is deleted, moving a record one
// place, and copying and pasting records through the clipboard, in this mission or another.
// Each returns the one line to show until the next key ("" for none); each change is one step
// of the undo history.
#pragma once
#include <string>

// The boxes of a record that cannot be added, by Add and Ins as by a paste.
constexpr char kNoRoomForGroup[] = "NO ROOM FOR ANOTHER FLIGHT GROUP";
constexpr char kNoMemoryForGroup[] = "NOT ENOUGH MEMORY FOR A NEW GROUP";
constexpr char kNoRoomForMessage[] = "NO ROOM FOR ANOTHER MESSAGE";
constexpr char kNoMemoryForMessage[] = "NOT ENOUGH MEMORY FOR A NEW MESSAGE";

// Whether group i may be deleted: true when nothing outside it names it, else the answer to a
// question that lists where it is named (a screenful at most).
bool MayDeleteGroup(int i);
// The text of that question, naming as many of the referrers as fit.
std::string DeleteQuestion(int i);

// Deletes group i (every reference keeps naming its group) or message i (the last message stays),
// as one step of the history; returns the line that says what went and that Ctrl-U brings it
// back ("" when nothing was removed).
std::string DeleteGroupStep(int i);
std::string DeleteMessageStep(int i);

// Moves group (or message) *i one place, up for by < 0 and down otherwise; *i follows it.
// Every reference follows its group. Nothing happens at the ends of the list.
void MoveGroup(int* i, int by);
void MoveMessage(int* i, int by);

// F5: keeps a copy of group (message) i on the clipboard.
std::string CopyGroup(int i);
std::string CopyMessage(int i);
// F6: appends the clipboard's group (message) as the last one, as Add (Ins) would: a box says
// so when there is no room. *pasted receives its index, or -1 when nothing was pasted.
std::string PasteGroup(int* pasted);
std::string PasteMessage(int* pasted);
