#include "editors/undo_keys.h"

#include <string>

#include "scrn/console.h"
#include "scrn/helpline.h"
#include "state/history.h"
#include "state/journal.h"

Input ScreenKey(const std::function<void()>& redraw, InputFrom from) {
  for (;;) {
    history::Commit();
    if (const std::string warning = journal::TakeWarning(); !warning.empty())
      ShowNoteUntilKey(warning.c_str());
    const Input in = ReadInput(from);
    if (!in.IsKey(keys::kCtrlU) && !in.IsKey(keys::kCtrlR)) return in;
    const history::Outcome outcome = in.key == keys::kCtrlU ? history::Undo() : history::Redo();
    if (outcome.kind == history::Outcome::kDone) redraw();
    ShowNoteUntilKey(outcome.text.c_str());
  }
}
