#include "shell/dialogs.h"

#include "scrn/console.h"
#include "scrn/dialog.h"
#include "shell/mainscreen.h"
#include "state/history.h"

namespace {

constexpr Rect kMustOpenFirstBox = {14, 7, 45, 11};
constexpr int kMustOpenFirstTitleX = 15;
constexpr Pos kMustOpenFirstText = {16, 9};

// The unsaved-changes box; its question is filled in.
constexpr Rect kSaveChangesBox = {22, 7, 55, 14};
constexpr TextLine kSaveChangesWarning = {.x = 22, .y = 6, .text = "WARNING:", .color = YELLOW};
constexpr TextLine kSaveChangesText = {.x = 28, .y = 9, .text = "Information Not Saved!"};
constexpr Pos kSaveChangesQuestion = {26, 11};
constexpr Pos kSaveChangesEscLine = {26, 13};  // the box's last free row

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
  ReadKey();
}

int AskSaveChanges(const char* question, bool esc_cancels, const char* esc_line) {
  const TextLine lines[] = {
      kSaveChangesWarning, kSaveChangesText,
      {.x = kSaveChangesQuestion.x, .y = kSaveChangesQuestion.y, .text = question},
      {.x = kSaveChangesEscLine.x, .y = kSaveChangesEscLine.y, .text = esc_line}};
  DrawDialog({.at = kSaveChangesBox, .attr = ATTR(LIGHTGREEN, BLUE), .color = LIGHTCYAN,
              .lines = std::span(lines, esc_line ? 4 : 3)});
  return WaitForYesNo(esc_cancels);
}

void AllocationFailed(AllocFailure which) {
  // What was in memory is gone: neither a hangup while the message waits for its key nor the
  // exit may save it.
  history::Stop();
  FullScreen();
  clrscr();
  cprintf("%s", kAllocMessages[which]);
  ReadKey();
  QuitProgram();
}
