#include "shell/dialogs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scrn/console.h"
#include "scrn/twclass.h"
#include "shell/files.h"

namespace {

// Where a notice box and its texts go.
struct NoticeLayout {
  int x1, y1, x2, y2;
  int title_x;  // on the top edge
  int text_x, text_y;
};

constexpr NoticeLayout kMustOpenFirst = {14, 7, 45, 11, 15, 16, 9};
constexpr int kNoticeTop = 8;
constexpr int kNoticeMargin = 3;                        // from the frame to the text
constexpr int kNoticeMaxText = 80 - 2 - 2 * kNoticeMargin - 2;  // the shadow must fit too

void DrawNotice(const NoticeLayout& at, const char* title, const char* const* lines, int count) {
  window(1, 1, 80, 25);
  box(at.x1, at.y1, at.x2, at.y2, SINGLE_LINE, ATTR(WHITE, BLUE));
  textbackground(BLUE);
  textcolor(YELLOW);
  gotoxy(at.title_x, at.y1);
  cprintf("%s", title);
  textcolor(WHITE);
  const int room = at.x2 - at.text_x;
  for (int i = 0; i < count; ++i) {
    gotoxy(at.text_x, at.text_y + i);
    cprintf("%.*s", room, lines[i]);
  }
}

// A box sized to its texts, centred across the screen.
NoticeLayout CenteredLayout(const char* title, const char* const* lines, int count) {
  int width = static_cast<int>(std::strlen(title)) + 2;
  for (int i = 0; i < count; ++i) width = std::max(width, static_cast<int>(std::strlen(lines[i])));
  width = std::min(width, kNoticeMaxText);
  const int outer = width + 2 * kNoticeMargin;
  const int x1 = (80 - outer) / 2 + 1;
  return NoticeLayout{x1, kNoticeTop, x1 + outer - 1, kNoticeTop + 3 + count, x1 + 1,
                      x1 + kNoticeMargin, kNoticeTop + 2};
}

int Lines(const char* line1, const char* line2, const char* out[2]) {
  out[0] = line1;
  out[1] = line2;
  return line2 ? 2 : 1;
}

constexpr const char* kAllocMessages[] = {
    "",
    "ERROR: Could not allocate enough STACK for GRPS (..)",
    "ERROR: Could not allocate enough STACK for MSG (..)",
    "ERROR: Could not allocate enough STACK for BUFF (..)",
};

std::vector<platform::FileId> origins;

}  // namespace

void MessageBox(const char* title, const char* line1, const char* line2) {
  const char* lines[2];
  const int n = Lines(line1, line2, lines);
  DrawNotice(CenteredLayout(title, lines, n), title, lines, n);
  WaitForKey();
  textbackground(BLACK);
}

bool AskYesNo(const char* title, const char* line1, const char* question) {
  const char* lines[2];
  const int n = Lines(line1, question, lines);
  DrawNotice(CenteredLayout(title, lines, n), title, lines, n);
  const int key = WaitForKey();
  textbackground(BLACK);
  return key == 'Y' || key == 'y';
}

void MustOpenFirst() {
  const char* line = "You must open a file first!";
  DrawNotice(kMustOpenFirst, "WARNING:", &line, 1);
  textcolor(BLACK);
  WaitForKey();
}

bool MayReplaceMission(CONFIG& cfg) {
  if (!cfg.unsaved) return true;
  switch (AskSaveChanges("Save it first (Y/N/Esc)?", true)) {
    case 'Y':
      return Save(cfg) == 1;
    case 'N':
      return true;
    default:
      return false;
  }
}

void AllocationFailed(CONFIG& cfg, AllocFailure which) {
  // What was in memory is gone: neither the exit nor a hangup while the message waits for its
  // key may save it.
  cfg.unsaved = 0;
  window(1, 1, 80, 25);
  clrscr();
  cprintf("%s", kAllocMessages[which]);
  WaitForKey();
  EndProgram();
}

void MissionOriginsClear() { origins.clear(); }

void MissionOriginsAdd(const platform::FileId& id) {
  if (!MissionOriginsHas(id)) origins.push_back(id);
}

bool MissionOriginsHas(const platform::FileId& id) {
  return std::find(origins.begin(), origins.end(), id) != origins.end();
}
