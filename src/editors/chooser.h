// The flight-group chooser that every screen naming a flight group shows: a framed list of all
// groups of the mission, one line each in the colour of its IFF code. It opens no other screen.
#pragma once
#include <vector>

#include "mission/group.h"

// The chooser's empty frame, with title on its top edge (" FLIGHT GRPS " for nullptr), ending
// where that one ends, and keys, when given, on its bottom edge; leaves the console window on
// the list area.
void DrawSelectWindow(const char* title = nullptr, const char* keys = nullptr);

// Where the chooser stands: the highlighted group and the first group shown.
struct ChooserPlace {
  int sel = 0, top = 0;
};
// Keys that a caller of the chooser takes as its own, named as the lists name them (an ordinary
// key as its code, an extended key as its code in keys): owns says which; act does
// what such a key does, and may change the groups and place->sel (the list then shows it);
// whatever it draws outside the list it takes away again.
struct MoreKeys {
  bool (*owns)(int key);
  void (*act)(int key, ChooserPlace* place);
};
// Ctrl-U and Ctrl-R in a chooser over a screen that takes them: the step undone or redone, said
// until the next key. kChooserUndo gives them to a chooser.
void ChooserUndoKey(int key, ChooserPlace* place);
extern const MoreKeys kChooserUndo;

// The chooser's keys on the frame DrawSelectWindow left, from *place: Up and Down move through
// the list, PgUp and PgDn by its fifteen rows, Home and End to the first and last group; typing
// finds a group by its number, designator or craft; a click highlights a group and a second
// click chooses it, the wheel moves the highlight; the keys of more, when given, go to it first.
// Ctrl-U and Ctrl-R that more does not take are refused with a line: such a chooser is a choice
// for a field being edited. Returns 1 on Enter (or that second click) with place->sel on the
// group chosen, 0 on Esc. Enter on an empty list does nothing.
int RunChooser(ChooserPlace* place, const MoreKeys* more = nullptr);

// The chooser in marking mode, with its keys on the help line: Space marks or unmarks the
// highlighted group (a marked line starts with a check mark), Ctrl-U and Ctrl-R undo and redo
// as on the menu under it (the marks stay by place), Enter returns 1 with *marked
// holding the marked groups' indices in list order (empty when none is marked, or for an empty
// list), Esc returns 0.
int MarkFlights(std::vector<int>* marked);

// The chooser in pick mode, opened on group shown (highlighted and in view; the first group for
// one that is no group): returns the index chosen with Enter, or start on Esc. Its frame stays on
// the screen and its list area stays the console window.
int SelectFlightsOn(int shown, int start);
// The same opened on start, the value stored.
int SelectFlights(int start);

// Switching to another group from within a group's editor: the chooser in pick mode, opened
// on *g and taking Ctrl-U and Ctrl-R as the editor does; a group chosen becomes *g, Esc keeps *g
// (which the editor keeps on its record). Returns 1 when a group was chosen or an undo or redo
// changed the records, so that the editor draws them again.
int SwitchGroup(GROUP** g);

// The colour a group is shown in by its IFF code, or -1 for a code that has none.
int IffColour(int iff);
