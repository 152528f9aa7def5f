#include "shell/dialogs.h"

#include "scrn/console.h"
#include "scrn/dialog.h"
#include "shell/files.h"
#include "shell/main.h"

namespace {

constexpr Rect kMustOpenFirstBox = {14, 7, 45, 11};
constexpr int kMustOpenFirstTitleX = 15;
constexpr Pos kMustOpenFirstText = {16, 9};

constexpr const char* kAllocMessages[] = {
    "",
    "ERROR: Could not allocate enough STACK for GRPS (..)",
    "ERROR: Could not allocate enough STACK for MSG (..)",
    "ERROR: Could not allocate enough STACK for BUFF (..)",
};

}  // namespace

void MustOpenFirst() {
  const char* const line[] = {"You must open a file first!"};
  DrawTitledBox(kMustOpenFirstBox, kMustOpenFirstTitleX, kMustOpenFirstText.x,
                kMustOpenFirstText.y, "WARNING:", line);
  textcolor(BLACK);
  WaitForKey();
}

bool MayReplaceMission() {
  if (!cfg.unsaved) return true;
  switch (AskSaveChanges("Save it first (Y/N/Esc)?", true)) {
    case 'Y':
      return Save() == 1;
    case 'N':
      return true;
    default:
      return false;
  }
}

void AllocationFailed(AllocFailure which) {
  // What was in memory is gone: neither the exit nor a hangup while the message waits for its
  // key may save it.
  cfg.unsaved = 0;
  FullScreen();
  clrscr();
  cprintf("%s", kAllocMessages[which]);
  WaitForKey();
  EndProgram();
}
