// The flight-group chooser: its frame, its list and its keys.
#include "editors/chooser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mission/names.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/picklist.h"
#include "scrn/twclass.h"

namespace {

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

int RunChooser(ChooserPlace* place) {
  int& sel = place->sel;
  int& top = place->top;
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
        case keys::kF1:
          ShowKeysHelp();
          break;
        default:
          break;
      }
    } else if (key == keys::kEnter) {
      if (tie.groups > 0) return 1;  // an empty list has nothing to choose
    } else if (key == keys::kEsc) {
      return 0;
    }
  }
}

int SelectFlights(int start) {
  DrawSelectWindow();
  ChooserPlace place;
  return RunChooser(&place) ? place.sel : start;
}

int SwitchGroup(GROUP** g) {
  const int chosen = SelectFlights(-1);
  if (chosen == -1) return 0;
  *g = &gp[chosen];
  return 1;
}

int IffColour(int iff) { return iff >= 0 && iff < kIffColourCount ? kIffColours[iff] : -1; }
