#include "support/session.h"

#include <cstring>

#include "mission/tieclass.h"
#include "scrn/console.h"
#include "shell/dialogs.h"
#include "shell/main.h"

namespace qavtest {

void ResetProgramState() {
  console_reset();
  std::memset(&cfg, 0, sizeof cfg);
  ReleaseMission();
  FailNthAllocation(0);
  tie = TIE();
  std::memset(&hdr, 0, sizeof hdr);
  std::memset(&gbl, 0, sizeof gbl);
  std::memset(anim, 0, sizeof anim);
  MissionOriginsClear();
}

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

}  // namespace qavtest
