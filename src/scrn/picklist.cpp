#include "scrn/picklist.h"

#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/listkeys.h"
#include "scrn/twclass.h"

namespace {
constexpr int kVisibleRows = 6;

// A typed find over a list's own texts.
ListFinder::Matches TextMatches(const char* const* list) {
  // The function holds only the pointer, so the list has to outlive it.
  return [list](int i, const std::string& typed) { return StartsWithTyped(list[i], typed); };
}
}  // namespace

int ListLength(const char* const* list) {
  int n = 0;
  while (list[n][0] != '\0') ++n;
  return n;
}

void TWIN::DrawPullDown() {
  FullScreen();
  // The shade goes down first, two columns right and one row lower, because the box then covers
  // all of it but the right and bottom edges.
  fill(x1 + 2, y1 + 1, x2 + 2, y2 + 1, static_cast<char>(SHADE), LIGHTGRAY);
  box(x1, y1, x2, y2, SINGLE_LINE, board);
  // The window reaches the frame's right column and bottom row, so the line feed after the
  // last entry does not scroll it.
  window(x1 + 1, y1 + 1, x2, y2);
}

void TWIN::DrawEntries(const char* const* items, int sel) {
  gotoxy(1, 1);
  const int count = ListLength(items);
  for (int i = 0; i < count; ++i) {
    textcolor(i == sel ? int{YELLOW} : tcolor);
    textbackground(i == sel ? bcolor : int{BLACK});
    cprintf(" %s \n\r", items[i]);
  }
}

int TWIN::PickList(const char* const* items, int current,
                   const std::function<Input()>& read_key) {
  DrawPullDown();
  const int count = ListLength(items);
  // Every entry shows: a page is the whole menu.
  ListView v{.sel = current, .top = 0, .count = count, .rows = count > 0 ? count : 1};
  const Rect entries = {x1 + 1, y1 + 1, x2 - 1, y1 + count};
  const ListRules rules{.screen = KeyScreen::menu_bar, .wrap = true, .read = read_key};
  ListFinder finder;
  for (;;) {
    DrawEntries(items, v.sel);
    highlighted = v.sel;
    Input in;
    switch (ReadListInput(&v, &finder, entries, TextMatches(items), rules, &in)) {
      case ListInput::kChoose: return v.sel;
      case ListInput::kCancel: return keys::kEsc;
      case ListInput::kClickedOutside:
        clicked = in.mouse;
        return kClickedOutside;
      case ListInput::kOwnKey:
        if (KeyAction(KeyScreen::menu_bar, in.key) != Act::kKeysHelp) return in.key;
        ShowKeysHelp();
        break;
      case ListInput::kGoOn: break;
    }
  }
}

int GetPickList(int x, int y, int w, const char* const* list, int current, const char* title) {
  text_info caller;
  gettextinfo(&caller);
  FullScreen();
  textcolor(LIGHTCYAN);
  textbackground(BLACK);
  frame(x, y, x + w, y + 7, DOUBLE_LINE, ATTR(LIGHTCYAN, BLACK));
  textcolor(LIGHTGREEN);
  gotoxy(x + 1, y);
  cprintf("%s", title);
  window(x + 1, y + 1, x + w - 1, y + 6);
  clrscr();

  const int count = ListLength(list);
  const int rows = count < kVisibleRows ? count : kVisibleRows;
  ListView v{.sel = 0, .top = 0, .count = count, .rows = kVisibleRows};
  if (current >= 0 && current < count) ListShow(&v, current);  // opens on the value stored
  const Rect shown = {x + 1, y + 1, x + w - 1, y + rows};
  ListFinder finder;
  int result = current;
  for (;;) {
    for (int j = v.top; j < v.top + rows; ++j) {
      textcolor(j == v.sel ? YELLOW : WHITE);
      textbackground(j == v.sel ? BLUE : BLACK);
      gotoxy(2, j - v.top + 1);
      cprintf(" %.2d %-*s", j, w - 7, list[j]);
    }
    Input read;
    const ListInput in =
        ReadListInput(&v, &finder, shown, TextMatches(list), {.own = IsUndoKey}, &read);
    if (in == ListInput::kOwnKey) {
      // A choice for a field being edited: its record stays as it is while the list is open.
      if (IsUndoKey(read.key))
        RefuseUndoInList();
      else
        ShowKeysHelp(KeyScreen::pick_lists);  // F1, its only other one
    }
    if (in == ListInput::kChoose) {
      result = v.sel;
      break;
    }
    if (in == ListInput::kCancel) break;
  }
  window(caller.winleft, caller.wintop, caller.winright, caller.winbottom);
  return result;
}
