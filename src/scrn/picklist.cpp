#include "scrn/picklist.h"

#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/listkeys.h"
#include "scrn/twclass.h"

namespace {
constexpr int kVisibleRows = 6;

// A typed find over a list's own texts.
ListFinder::Matches TextMatches(const char* const* list) {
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
  ListFinder finder;
  for (;;) {
    DrawEntries(items, v.sel);
    highlighted = v.sel;
    const Input in = read_key ? read_key() : ReadInput(InputFrom::kKeysAndMouse);
    const int key = in.key;
    int step = 0;  // Up or Down, from the keys or the wheel
    if (in.IsMouse()) {
      const ListMouse m = ListMouseAt(in.mouse, entries, v);
      if (m.action == ListMouse::kChoose) return v.sel;
      if (m.action == ListMouse::kNothing && in.mouse.action == MouseEvent::kClick) {
        clicked = in.mouse;
        return kClickedOutside;
      }
      if (m.action == ListMouse::kHighlight) v.sel = m.entry;
      step = m.action == ListMouse::kUp ? -1 : m.action == ListMouse::kDown ? 1 : 0;
    } else if (keys::IsExtended(key)) {
      switch (key) {
        case keys::kUp:
          step = -1;
          break;
        case keys::kDown:
          step = 1;
          break;
        case keys::kLeft:
          return keys::kLeft;
        case keys::kRight:
          return keys::kRight;
        case keys::kF1:
          ShowKeysHelp();
          break;
        default:
          ListPageKey(&v, key);
          break;
      }
    } else if (key == keys::kEnter) {
      return v.sel;
    } else if (key == keys::kEsc) {
      return keys::kEsc;
    } else if (const int found =
                   finder.Type(key, key_time_ms(), v.sel, v.count, TextMatches(items));
               found >= 0) {
      v.sel = found;
    }
    if (step < 0) v.sel = v.sel > 0 ? v.sel - 1 : count - 1;
    if (step > 0) v.sel = v.sel < count - 1 ? v.sel + 1 : 0;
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
    const ListInput in = ReadListInput(&v, &finder, shown, TextMatches(list));
    if (in == ListInput::kChoose) {
      result = v.sel;
      break;
    }
    if (in == ListInput::kCancel) break;
  }
  window(caller.winleft, caller.wintop, caller.winright, caller.winbottom);
  return result;
}
