// What every list does beyond Up, Down, Enter and Esc: PgUp and PgDn by a page, Home and End,
// finding an entry by typing the start of it, and the mouse. The lists keep their own drawing
// and their own Up and Down; this file only moves their highlight.
#pragma once
#include <functional>
#include <string>

#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/twclass.h"

// The highlight sel of a list of count entries, of which rows show, from entry top on.
struct ListView {
  int sel = 0, top = 0;
  int count = 0, rows = 1;
};

// The scroll-by-one rule of the scrolling lists: moves the highlight sel one entry up (step -1)
// or down (step 1) among count entries, when there is one, and keeps it among the rows shown from
// top.
void ScrollStep(int* sel, int* top, int count, int rows, int step);

// Moves the highlight to entry i, scrolling the view by as little as shows it.
void ListShow(ListView* v, int i);

// PgUp and PgDn (a page of rows, the view with it), Home and End, as the lists' actions: moves
// the highlight; false for any other action.
bool ListPageKey(ListView* v, Act action);

// Whether an ordinary key is one that a find takes: a printable character.
bool IsFindKey(int key);

// Whether text, its leading blanks passed over, starts with typed (lower case), case ignored.
bool StartsWithTyped(const char* text, const std::string& typed);

// Finding by typing. Characters typed less than kWindowMs apart make one text; the highlight
// goes to the next entry that starts with it: for a first character, the next one after the
// highlighted entry (round to the first), for a longer text the highlighted entry itself when it
// still matches, so that typing on narrows the find. The same letter typed again and again goes
// on to the next entry with that letter. A key that finds nothing changes nothing.
class ListFinder {
 public:
  static constexpr long long kWindowMs = 1000;
  // Whether entry starts with typed (lower case).
  using Matches = std::function<bool(int entry, const std::string& typed)>;
  // Takes the character ch, which came at time_ms; returns the entry to highlight, or -1.
  int Type(int ch, long long time_ms, int sel, int count, const Matches& matches);

 private:
  std::string typed_;
  long long last_ = 0;
};

// What a mouse action does to a list: the wheel moves the highlight up or down, a click on an
// entry highlights it, a second click on the highlighted entry chooses it; a click on no entry
// is kOutside; anything else does nothing. The entry under a click is entry_at's when given,
// else that of a list whose entries show one per row of area (screen cells), the first row
// holding entry v.top.
struct ListMouse {
  enum Action { kNothing, kUp, kDown, kHighlight, kChoose, kOutside };
  Action action = kNothing;
  int entry = -1;
};
using EntryAt = std::function<int(const MouseEvent& click)>;  // -1 for no entry
ListMouse ListMouseAt(const MouseEvent& m, const Rect& area, const ListView& v,
                      const EntryAt& entry_at = {});

// Whether key is one of the screens' undo and redo (Ctrl-U, Ctrl-R).
bool IsUndoKey(int key);
// What a list that is a choice in the middle of a field's edit says to Ctrl-U and Ctrl-R, which
// it does not take: the records under it must stay as the field found them until it is closed.
void RefuseUndoInList();

// Keys that the list's owner takes before the list does: own(key) says which.
using OwnKeys = std::function<bool(int key)>;

// How one list differs from the others; every part may stay as it is.
struct ListRules {
  // The screen whose key table the list acts from: the keys of every list (those of the pick
  // lists) that it does not bind itself go on working; a key it binds to an action that is no
  // list's is returned as kOwnKey, as is a key of own, and the list does nothing with it.
  KeyScreen screen = KeyScreen::pick_lists;
  OwnKeys own{};
  bool wrap = false;       // Up on the first entry goes to the last, Down on the last to the first
  // PgUp, PgDn, Home and End when the list moves by its own rule (false for any other key);
  // ListPageKey otherwise.
  std::function<bool(ListView* v, Act action)> page{};
  EntryAt entry_at{};      // the entry under a click, for a list that is not one entry a row
  std::function<Input()> read{};  // where the list reads from; ReadInput with the mouse otherwise
};

// What one input did to a list.
enum class ListInput { kGoOn, kChoose, kCancel, kOwnKey, kClickedOutside };

// The one list routine: acts on in for a list whose entries show in area (screen cells): Up and
// Down by one (scrolling, no wrap unless the rules say so), PgUp and PgDn, Home and End, typing
// (entries matched by matches), the wheel and clicks. kChoose for Enter or a second click on the
// highlighted entry, kCancel for Esc, kOwnKey for a key of rules.own, kClickedOutside for a click
// on no entry, kGoOn for anything else. The keys are those of rules.screen's table.
ListInput ListAct(ListView* v, ListFinder* finder, const Rect& area,
                  const ListFinder::Matches& matches, const ListRules& rules, const Input& in);

// Reads one input (from rules.read when given) and acts on it as ListAct does; the input read
// is left in *read when given, for an own key or a click outside.
ListInput ReadListInput(ListView* v, ListFinder* finder, const Rect& area,
                        const ListFinder::Matches& matches, const ListRules& rules = {},
                        Input* read = nullptr);
