/*
 * Draws row 1 in a fixed order: blanks first, since they would wipe the texts, then file name and
 * title.
 */
#include "editors/titlebar.h"

#include "platform/cp437.h"
#include "scrn/console.h"
#include "state/state.h"

void TitleBarFileName(int x, int title_x) {
  gotoxy(x, 1);
  // With x 2 and title_x 30 the name gets 27 columns, 2 to 28.
  cputs_fitted(cp437::FromUtf8(cfg.found.ff_name).c_str(), title_x - x - 1);
}

void DrawTitleBar(int file_x, int title_x, const char* title) {
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(1, 1);
  cprintf("%*s", kScreenCols, "");
  TitleBarFileName(file_x, title_x);
  gotoxy(title_x, 1);
  cprintf("%s", title);
}
