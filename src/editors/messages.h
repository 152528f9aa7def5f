// The screens of the Messages menu: the end-of-mission text editor, the radio message list and
// the radio message editor.
#pragma once
#include "mission/message.h"
#include "mission/tieclass.h"

// The six end-of-mission lines of hdr, edited in place until Esc; returns 1.
int MissionMessages();
// The editor's whole screen, with line `selected` (0..5) highlighted.
void DisplayMissionMessageScreen(const HEADER& h, int selected);

// The radio message list, three messages at a time, until Esc; returns 1. Ins adds a message
// (edited first, then appended), Del removes the selected one, Enter edits it in place.
int RadioMessages();
// The whole list screen: the title with the selection and the count, three boxes from `top`,
// the box of `selected` highlighted, and the key help.
void DrawBox(int selected, int top);

// The radio message editor on one record, changed in place until Esc; returns 0.
int ModMessage(MESSAGE* m);
// The editor's frame and the five values; clears the screen below them. Returns 1.
int DisplayModMessage(const MESSAGE* m);
// The editor's five labels, field `selected` highlighted.
void Message(int selected);
// The record's bytes, one line per field, under the values; waits for one key.
void ShowRawMessageModData(const MESSAGE* m);
