#include "editors/undo_keys.h"

#include <string>

#include "editors/titlebar.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "scrn/keyhelp.h"
#include "state/history.h"
#include "state/journal.h"

namespace {

constexpr char kNoJournalKept[] = "The changes are kept in memory only, until they are saved.";

}  // namespace

Input ScreenKey(const std::function<void()>& redraw, InputFrom from) {
  for (;;) {
    history::Commit();
    RefreshUnsavedMarks();  // the name's mark as the last key left the mission
    if (const std::string warning = journal::TakeWarning(); !warning.empty()) {
      // Said once, whole, in a box over the screen, which then comes back as it was.
      OverScreen([&warning] { MessageBox("WARNING:", warning.c_str(), kNoJournalKept); });
    }
    const Input in = ReadInput(from);
    const Act action = in.IsMouse() ? Act::kNone : KeyAction(KeyScreen::every_screen, in.key);
    if (action != Act::kUndo && action != Act::kRedo) return in;
    const history::Outcome outcome = action == Act::kUndo ? history::Undo() : history::Redo();
    if (outcome.kind == history::Outcome::kDone) redraw();
    ShowNoteUntilKey(outcome.text.c_str());
  }
}
