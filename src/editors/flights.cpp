// Adding and deleting groups, and the flight-group chooser.
#include "editors/flights.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "mission/names.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/picklist.h"
#include "scrn/twclass.h"
#include "state/state.h"

namespace {

const char kNewGroupName[] = "NEW Flight";

// The chooser: its frame, its title on the top edge and the list area inside.
constexpr int kSelectLeft = 17, kSelectTop = 5, kSelectRight = 56, kSelectBottom = 21;
constexpr int kSelectTitleX = 43;
constexpr int kListLeft = 18, kListTop = 6, kListRight = 55, kListBottom = 20;
constexpr int kListRows = kListBottom - kListTop + 1;
constexpr int kListWidth = kListRight - kListLeft + 1;
constexpr int kSelectBoxAttr = ATTR(WHITE, BLACK);  // the frame, and the blank cells inside

// The colours of the IFF codes that have one.
constexpr int kIffColours[] = {LIGHTGREEN, LIGHTRED, LIGHTBLUE, LIGHTCYAN, LIGHTMAGENTA};
constexpr int kIffColourCount = sizeof kIffColours / sizeof kIffColours[0];

void DrawSelectList(int sel, int top) {
  const int rows = std::min<int>(tie.groups, kListRows);
  gotoxy(1, 1);
  for (int i = top; i < top + rows; ++i) {
    const GROUP& g = gp[i];
    textbackground(i == sel ? BLUE : BLACK);
    if (const int colour = IffColour(g.iff); colour >= 0) textcolor(colour);  // else as before
    // A line is cut to the list's width (a three-digit number and a seven-letter craft would
    // make it one longer and wrap); what a longer line left on its row before is cleared.
    char line[64];
    std::snprintf(line, sizeof line, " %.2d  %-6s %-25.*s", i + 1, NameOf(ship, g.craft).c_str(),
                  kNameSize, g.name);
    cprintf("%.*s", kListWidth, line);
    textbackground(BLACK);
    if (static_cast<int>(std::strlen(line)) < kListWidth) {
      text_info in_force;
      gettextinfo(&in_force);
      textattr(kSelectBoxAttr);
      clreol();
      textattr(in_force.attribute);  // the next line may take its colour
    }
    if (i < top + rows - 1) cprintf("\n\r");
  }
}

}  // namespace

int AddFlightGroup() {
  // Refused before anything changes: the mission must stay one that can be saved and read back.
  if (!MissionHasRoomFor(1, 0)) {
    Notice("NO ROOM FOR ANOTHER FLIGHT GROUP");
    return 0;
  }
  // The larger array is taken before the user sets the group up, so that a failure loses no work.
  const int old_count = std::max<int>(tie.groups, 0);
  std::unique_ptr<GROUP, void (*)(void*)> grown(
      static_cast<GROUP*>(MissionAlloc((old_count + 1) * sizeof(GROUP))), MissionFree);
  if (!grown) {
    Notice("NOT ENOUGH MEMORY FOR A NEW GROUP");
    return 0;
  }
  GROUP fresh;
  ClearGroup(&fresh);
  std::snprintf(fresh.name, sizeof fresh.name, "%s", kNewGroupName);
  // Leaving the screen always adds the group, so the mission has changed from here on. The group
  // joins the array only then (trigger targets can name only the groups that exist), but a
  // hangup meanwhile keeps it with the rest.
  cfg.unsaved = 1;
  {
    const PendingGroup pending(&fresh);
    GroupView(&fresh, old_count);
  }
  if (old_count) std::memcpy(grown.get(), gp, old_count * sizeof(GROUP));
  grown.get()[old_count] = fresh;
  MissionFree(gp);
  gp = grown.release();
  SetMissionCounts(old_count + 1, tie.messages);
  return 1;
}

void DeleteFlightGroups() {
  for (;;) {
    const int i = SelectFlights(-1, 0);
    if (i == -1) return;
    if (tie.groups <= 1) continue;  // the last group stays, without a word
    // Stored flight-group indices elsewhere are left as they are.
    std::memmove(gp + i, gp + i + 1, (tie.groups - i - 1) * sizeof(GROUP));
    SetMissionCounts(tie.groups - 1, tie.messages);
    cfg.unsaved = 1;
  }
}

void DrawSelectWindow() {
  FullScreen();
  textcolor(WHITE);
  textbackground(BLACK);
  box(kSelectLeft, kSelectTop, kSelectRight, kSelectBottom, DOUBLE_LINE, kSelectBoxAttr);
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(kSelectTitleX, kSelectTop);
  cprintf(" FLIGHT GRPS ");
  textbackground(BLACK);
  window(kListLeft, kListTop, kListRight, kListBottom);
  textcolor(WHITE);
}

int SelectFlights(int start, int mode) {
  const bool pick = mode == 0;
  DrawSelectWindow();
  int sel = 0, top = 0;
  for (;;) {
    DrawSelectList(sel, top);
    const int key = getch();
    if (key == 0) {
      switch (getch()) {
        case keys::kUp:
          ScrollStep(&sel, &top, tie.groups, kListRows, -1);
          break;
        case keys::kDown:
          ScrollStep(&sel, &top, tie.groups, kListRows, 1);
          break;
        case keys::kHome:
          sel = top = 0;
          break;
        case keys::kEnd:
          if (tie.groups > kListRows) {
            sel = tie.groups - 1;
            top = tie.groups - kListRows;
          }
          break;
        default:
          break;
      }
    } else if (key == keys::kEnter) {
      if (tie.groups <= 0) continue;  // an empty list has nothing to choose or open
      if (pick) return sel;
      GroupView(&gp[sel], sel);
      DrawSelectWindow();
    } else if (key == keys::kEsc) {
      return pick ? start : -1;
    }
  }
}

int IffColour(int iff) { return iff >= 0 && iff < kIffColourCount ? kIffColours[iff] : -1; }
