#include "scrn/picklist.h"

#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {
constexpr int kVisibleRows = 6;
}

int ListLength(const char* const* list) {
  int n = 0;
  while (list[n][0] != '\0') ++n;
  return n;
}

void ScrollStep(int* sel, int* top, int count, int rows, int step) {
  if (step < 0 && *sel > 0) {
    if (*sel == *top) --*top;
    --*sel;
  } else if (step > 0 && *sel < count - 1) {
    if (*sel - *top == rows - 1) ++*top;
    ++*sel;
  }
}

void TWIN::DrawPullDown() {
  FullScreen();
  fill(x1 + 2, y1 + 1, x2 + 2, y2 + 1, static_cast<char>(SHADE), LIGHTGRAY);
  box(x1, y1, x2, y2, SINGLE_LINE, board);
  // The window reaches the frame's right column and bottom row, so the line feed after the
  // last entry does not scroll it.
  window(x1 + 1, y1 + 1, x2, y2);
}

int TWIN::PickList(const char* const* items, int current, const std::function<int()>& read_key) {
  DrawPullDown();
  const int count = ListLength(items);
  int sel = current;
  for (;;) {
    gotoxy(1, 1);
    for (int i = 0; i < count; ++i) {
      textcolor(i == sel ? int{YELLOW} : tcolor);
      textbackground(i == sel ? bcolor : int{BLACK});
      cprintf(" %s \n\r", items[i]);
    }
    int key = read_key ? read_key() : getch();
    if (key == 0) {
      switch (getch()) {
        case keys::kUp:
          sel = sel > 0 ? sel - 1 : count - 1;
          break;
        case keys::kDown:
          sel = sel < count - 1 ? sel + 1 : 0;
          break;
        case keys::kLeft:
          return keys::kLeft;
        case keys::kRight:
          return keys::kRight;
        default:
          break;
      }
    } else if (key == keys::kEnter) {
      return sel;
    } else if (key == keys::kEsc) {
      return keys::kEsc;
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
  int sel = 0;
  int top = 0;
  int result = current;
  for (;;) {
    for (int j = top; j < top + rows; ++j) {
      textcolor(j == sel ? YELLOW : WHITE);
      textbackground(j == sel ? BLUE : BLACK);
      gotoxy(2, j - top + 1);
      cprintf(" %.2d %-*s", j, w - 7, list[j]);
    }
    int key = getch();
    if (key == 0) {
      const int scan = getch();
      if (scan == keys::kUp) ScrollStep(&sel, &top, count, kVisibleRows, -1);
      if (scan == keys::kDown) ScrollStep(&sel, &top, count, kVisibleRows, 1);
    } else if (key == keys::kEnter) {
      result = sel;
      break;
    } else if (key == keys::kEsc) {
      break;
    }
  }
  window(caller.winleft, caller.wintop, caller.winright, caller.winbottom);
  return result;
}
