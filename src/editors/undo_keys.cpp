#include "editors/undo_keys.h"

#include <string>

#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "state/history.h"
#include "state/journal.h"

namespace {

constexpr char kNoJournalKept[] = "The changes are kept in memory only, until they are saved.";

}  // namespace

int ScreenKey(const std::function<void()>& redraw, MouseEvent* mouse) {
  for (;;) {
    history::Commit();
    if (const std::string warning = journal::TakeWarning(); !warning.empty()) {
      // Said once, whole, in a box over the screen, which then comes back as it was.
      OverScreen([&warning] { MessageBox("WARNING:", warning.c_str(), kNoJournalKept); });
    }
    const int key = getch_or_mouse(mouse);
    if (key != keys::kCtrlU && key != keys::kCtrlR) return key;
    const history::Outcome outcome = key == keys::kCtrlU ? history::Undo() : history::Redo();
    if (outcome.kind == history::Outcome::kDone) redraw();
    ShowNoteUntilKey(outcome.text.c_str());
  }
}
