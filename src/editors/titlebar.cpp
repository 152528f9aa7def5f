#include "editors/titlebar.h"

#include "platform/cp437.h"
#include "scrn/console.h"
#include "state/state.h"

void TitleBarFileName(int x, int title_x) {
  gotoxy(x, 1);
  cputs_fitted(cp437::FromUtf8(cfg.found.ff_name).c_str(), title_x - x - 1);
}
