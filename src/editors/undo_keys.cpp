#include "editors/undo_keys.h"

#include <string>

#include "scrn/console.h"
#include "scrn/helpline.h"
#include "scrn/keyhelp.h"
#include "state/history.h"
#include "state/journal.h"

Input ScreenKey(const std::function<void()>& redraw, InputFrom from) {
  for (;;) {
    history::Commit();
    if (const std::string warning = journal::TakeWarning(); !warning.empty())
      ShowNoteUntilKey(warning.c_str());
    const Input in = ReadInput(from);
    const Act action = in.IsMouse() ? Act::kNone : KeyAction(KeyScreen::every_screen, in.key);
    if (action != Act::kUndo && action != Act::kRedo) return in;
    const history::Outcome outcome = action == Act::kUndo ? history::Undo() : history::Redo();
    if (outcome.kind == history::Outcome::kDone) redraw();
    ShowNoteUntilKey(outcome.text.c_str());
  }
}
