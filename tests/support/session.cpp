#include "support/session.h"

#include "platform/dirsearch.h"
#include "platform/terminal.h"
#include "shell/files.h"
#include "shell/main.h"

namespace qavtest {

int RunSession(ScriptedTerminal& t) {
  ResetProgramState();
  TerminalScope scope(t);
  try {
    RunProgram();
  } catch (const SessionEnded& end) {
    return end.status;
  }
  return -1;  // RunProgram never returns
}

void HangUpHere() {
  platform::set_hangup_handler(+[] {
    platform::set_hangup_handler(nullptr);
    SaveOnHangup();
  });
  platform::hangup();
}

int PickerIndex(const std::string& name) {
  ffblk rec;
  int i = 0;
  for (int r = findfirst("*.tie", &rec); r == 0; r = findnext(&rec), ++i)
    if (name == rec.ff_name) return i;
  return -1;
}

void PickKeys(ScriptedTerminal& t, const std::string& name) {
  const int index = PickerIndex(name);
  for (int i = 0; i < index; ++i) t.Key(kDown);
  t.Key(kEnter);
}

int OpenMission(const std::string& name) {
  ScriptedTerminal t;
  PickKeys(t, name);
  TerminalScope scope(t);
  return SelectMission();
}

}  // namespace qavtest
