// The flight-group chooser: its frame, its list and its keys.
#include "editors/chooser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "mission/names.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/listkeys.h"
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

// A typed find: digits find a group by its number, as the list shows it ("4" or "04" finds
// group 4 and, typed on, "47" group 47); other text its designator or its craft.
bool GroupMatches(int i, const std::string& typed) {
  if (typed[0] >= '0' && typed[0] <= '9') {
    char number[16], two_digits[16];
    std::snprintf(number, sizeof number, "%d", i + 1);
    std::snprintf(two_digits, sizeof two_digits, "%.2d", i + 1);
    return StartsWithTyped(number, typed) || StartsWithTyped(two_digits, typed);
  }
  char name[kNameSize + 1];
  std::snprintf(name, sizeof name, "%.*s", kNameSize, gp[i].name);
  return StartsWithTyped(name, typed) || StartsWithTyped(NameOf(ship, gp[i].craft).c_str(), typed);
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
  ListView v{.sel = place->sel, .top = place->top, .count = tie.groups, .rows = kListRows};
  ListFinder finder;
  int result = -1;
  while (result < 0) {
    DrawSelectList(v.sel, v.top);
    const Rect shown = {kListLeft, kListTop, kListRight,
                        kListTop + std::min(v.count, kListRows) - 1};
    switch (ReadListInput(&v, &finder, shown, GroupMatches)) {
      case ListInput::kChoose:
        if (v.count > 0) result = 1;  // an empty list has nothing to choose
        break;
      case ListInput::kCancel: result = 0; break;
      case ListInput::kGoOn: break;
    }
  }
  place->sel = v.sel;
  place->top = v.top;
  return result;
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
