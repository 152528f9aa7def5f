#include "editors/undo_keys.h"

#include <string>

#include "editors/titlebar.h"
#include "scrn/console.h"
#include "scrn/helpline.h"
#include "state/history.h"
#include "state/journal.h"

int ScreenKey(const std::function<void()>& redraw, MouseEvent* mouse) {
  for (;;) {
    history::Commit();
    RefreshUnsavedMarks();  // the name's mark as the last key left the mission
    if (const std::string warning = journal::TakeWarning(); !warning.empty())
      ShowNoteUntilKey(warning.c_str());
    const int key = getch_or_mouse(mouse);
    if (key != keys::kCtrlU && key != keys::kCtrlR) return key;
    const history::Outcome outcome = key == keys::kCtrlU ? history::Undo() : history::Redo();
    if (outcome.kind == history::Outcome::kDone) redraw();
    ShowNoteUntilKey(outcome.text.c_str());
  }
}
