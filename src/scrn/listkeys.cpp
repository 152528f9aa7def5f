/*
 * Moves the highlight of a scrolling list by keys, typed letters and mouse. ReadListInput takes
 * one input and passes it to ListAct, which changes the ListView or returns a result for the
 * caller to handle: a choice, a cancel, a click outside or a key of its own. Letters go through
 * ListFinder, which keeps the text typed so far between calls. Moves go through ListShow or
 * ScrollStep, which keep the highlighted entry among the visible rows, unless the rules supply
 * their own paging.
 */
#include "scrn/listkeys.h"

#include <algorithm>

#include "scrn/helpline.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int Search(const std::string& typed, int start, int count, const ListFinder::Matches& matches) {
  for (int k = 0; k < count; ++k) {
    // Brings any start into range: with 5 entries, a start of 5 gives 0 and -1 gives 4. With no
    // entries the loop never divides.
    const int i = ((start + k) % count + count) % count;
    if (matches(i, typed)) return i;
  }
  return -1;
}

bool OneLetterRepeated(const std::string& s) {
  return s.size() > 1 && std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
}

}  // namespace

bool IsUndoKey(int key) {
  const Act action = KeyAction(KeyScreen::every_screen, key);
  return action == Act::kUndo || action == Act::kRedo;
}

void RefuseUndoInList() {
  ShowNoteUntilKey("Ctrl-U and Ctrl-R undo and redo once this list is closed (Enter or Esc)");
}

// The window scrolls only when the highlight stands on its first or last row; at either end of the
// list nothing moves.
void ScrollStep(int* sel, int* top, int count, int rows, int step) {
  if (step < 0 && *sel > 0) {
    if (*sel == *top) --*top;
    --*sel;
  } else if (step > 0 && *sel < count - 1) {
    if (*sel - *top == rows - 1) ++*top;
    ++*sel;
  }
}

void ListShow(ListView* v, int i) {
  if (v->count <= 0) return;
  // With 10 rows from top 0, entry 12 moves top to 3 and so appears on the last row.
  v->sel = std::clamp(i, 0, v->count - 1);
  if (v->sel < v->top) v->top = v->sel;
  if (v->sel >= v->top + v->rows) v->top = v->sel - v->rows + 1;
}

bool ListPageKey(ListView* v, Act action) {
  const int last_top = std::max(0, v->count - v->rows);
  switch (action) {
    case Act::kPageUp:
      v->top = std::max(0, v->top - v->rows);
      ListShow(v, v->sel - v->rows);
      return true;
    case Act::kPageDown:
      // top moves before the highlight, so that it keeps its row: with 30 entries and 10 rows, top
      // 0 and sel 3 become 10 and 13.
      v->top = std::min(last_top, v->top + v->rows);
      ListShow(v, v->sel + v->rows);
      return true;
    case Act::kFirst:
      ListShow(v, 0);
      return true;
    case Act::kLast:
      ListShow(v, v->count - 1);
      return true;
    default:
      return false;
  }
}

bool IsFindKey(int key) { return key >= ' ' && key <= '~'; }

bool StartsWithTyped(const char* text, const std::string& typed) {
  while (*text == ' ') ++text;
  // typed has to be in lower case already, as Type builds it; only the entry's letters are folded
  // here.
  for (size_t i = 0; i < typed.size(); ++i)
    if (text[i] == '\0' || Lower(text[i]) != typed[i]) return false;
  return true;
}

int ListFinder::Type(int ch, long long time_ms, int sel, int count, const Matches& matches) {
  if (count <= 0 || !IsFindKey(ch)) return -1;
  if (!typed_.empty() && time_ms - last_ >= kWindowMs) typed_.clear();
  if (typed_.empty() && ch == ' ') return -1;  // no entry starts with a blank
  const std::string text = typed_ + Lower(static_cast<char>(ch));
  // A first letter searches from the next entry, so it leaves the current one; a longer text
  // starts at the current entry and stays there while it still matches.
  int found = Search(text, text.size() == 1 ? sel + 1 : sel, count, matches);
  // Pressing S twice looks for "ss" first and, if nothing starts so, goes to the next entry with
  // "s".
  if (found < 0 && OneLetterRepeated(text))
    found = Search(text.substr(0, 1), sel + 1, count, matches);
  // A letter that finds nothing is not added to the text, nor does it extend the time.
  if (found < 0) return -1;
  typed_ = text;
  last_ = time_ms;
  return found;
}

ListMouse ListMouseAt(const MouseEvent& m, const Rect& area, const ListView& v,
                      const EntryAt& entry_at) {
  switch (m.action) {
    case MouseEvent::kWheelUp: return {ListMouse::kUp, -1};
    case MouseEvent::kWheelDown: return {ListMouse::kDown, -1};
    case MouseEvent::kClick: break;
    case MouseEvent::kNone: return {};
  }
  int entry = -1;
  if (entry_at) {
    entry = entry_at(m);
  } else if (m.col >= area.x1 && m.col <= area.x2 && m.row >= area.y1 && m.row <= area.y2) {
    entry = v.top + m.row - area.y1;
    // An area taller than the list's rows has cells that show no entry.
    if (entry >= v.top + v.rows) entry = -1;
  }
  if (entry < 0 || entry >= v.count) return {ListMouse::kOutside, -1};
  return {entry == v.sel ? ListMouse::kChoose : ListMouse::kHighlight, entry};
}

namespace {

void Step(ListView* v, int step, bool wrap) {
  if (v->count <= 0 || step == 0) return;
  if (wrap && step < 0 && v->sel == 0)
    ListShow(v, v->count - 1);
  else if (wrap && step > 0 && v->sel == v->count - 1)
    ListShow(v, 0);
  else
    ScrollStep(&v->sel, &v->top, v->count, v->rows, step);
}

}  // namespace

ListInput ListAct(ListView* v, ListFinder* finder, const Rect& area,
                  const ListFinder::Matches& matches, const ListRules& rules, const Input& in) {
  if (in.IsMouse()) {
    const ListMouse m = ListMouseAt(in.mouse, area, *v, rules.entry_at);
    switch (m.action) {
      case ListMouse::kChoose: return ListInput::kChoose;
      case ListMouse::kOutside: return ListInput::kClickedOutside;
      case ListMouse::kHighlight: ListShow(v, m.entry); break;
      case ListMouse::kUp: Step(v, -1, rules.wrap); break;
      case ListMouse::kDown: Step(v, 1, rules.wrap); break;
      case ListMouse::kNothing: break;
    }
    return ListInput::kGoOn;
  }
  const int key = in.key;
  // The caller's keys come first, then the screen's table, then the pick list's; what none of them
  // binds is tried as a letter to find.
  if (rules.own && rules.own(key)) return ListInput::kOwnKey;
  Act action = KeyAction(rules.screen, key);
  if (action == Act::kNone) action = KeyAction(KeyScreen::pick_lists, key);
  switch (action) {
    case Act::kChoose: return ListInput::kChoose;
    case Act::kCancel: return ListInput::kCancel;
    case Act::kUp: Step(v, -1, rules.wrap); break;
    case Act::kDown: Step(v, 1, rules.wrap); break;
    case Act::kNone:
      if (const int found = finder->Type(key, key_time_ms(), v->sel, v->count, matches);
          found >= 0)
        ListShow(v, found);
      break;
    case Act::kPageUp:
    case Act::kPageDown:
    case Act::kFirst:
    case Act::kLast:
      if (rules.page) rules.page(v, action);
      else ListPageKey(v, action);
      break;
    // Bound actions that do not move a list, such as F1's kKeysHelp, go back to the caller.
    default: return ListInput::kOwnKey;
  }
  return ListInput::kGoOn;
}

ListInput ReadListInput(ListView* v, ListFinder* finder, const Rect& area,
                        const ListFinder::Matches& matches, const ListRules& rules,
                        Input* read) {
  const Input in = rules.read ? rules.read() : ReadInput(InputFrom::kKeysAndMouse);
  // Stored before ListAct runs, so that on kOwnKey the caller can see which key it was.
  if (read) *read = in;
  return ListAct(v, finder, area, matches, rules, in);
}
