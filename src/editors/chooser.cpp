// The flight-group chooser: its frame, its list and its keys.
#include "editors/chooser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mission/iffcolour.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/helpline.h"
#include "scrn/keyhelp.h"
#include "scrn/listkeys.h"
#include "scrn/twclass.h"
#include "state/history.h"

namespace {

// The chooser: its frame, its title on the top edge and the list area inside.
constexpr int kSelectLeft = 17, kSelectTop = 5, kSelectRight = 56, kSelectBottom = 21;
constexpr int kSelectTitleX = 43;
constexpr char kTitle[] = " FLIGHT GRPS ";
constexpr int kTitleEnd = kSelectTitleX + sizeof kTitle - 1;  // other titles end where it ends
constexpr int kListLeft = 18, kListTop = 6, kListRight = 55, kListBottom = 20;
constexpr int kListRows = kListBottom - kListTop + 1;
constexpr int kListWidth = kListRight - kListLeft + 1;
constexpr int kSelectBoxAttr = ATTR(WHITE, BLACK);  // the frame, and the blank cells inside

// The colours of the IFF codes are the mission layer's table, in the console's colour numbers;
// the list starts in its colour for a code without one.
static_assert(kIffColourNumberCount == 5 && kIffColourNumbers[0] == LIGHTGREEN &&
              kIffColourNumbers[1] == LIGHTRED && kIffColourNumbers[2] == LIGHTBLUE &&
              kIffColourNumbers[3] == LIGHTCYAN && kIffColourNumbers[4] == LIGHTMAGENTA);
static_assert(kListStartColourNumber == WHITE);

// The marking mode: Space marks or unmarks the highlighted group, a marked line starts with a
// check mark instead of its blank, and the help line tells the keys.
constexpr char kMarkGlyph = static_cast<char>(0xFB);  // √
constexpr char kMarkingHelp[] =
    "SPACE marks a group  ENTER prints the marked groups, or all  ESC prints nothing";

void DrawSelectList(int sel, int top, const std::vector<bool>* marks) {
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
    if (marks && (*marks)[i]) line[0] = kMarkGlyph;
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

void DrawSelectWindow(const char* title, const char* keys) {
  FullScreen();
  textcolor(WHITE);
  textbackground(BLACK);
  box(kSelectLeft, kSelectTop, kSelectRight, kSelectBottom, DOUBLE_LINE, kSelectBoxAttr);
  textcolor(YELLOW);
  textbackground(BLUE);
  const int title_x = title ? kTitleEnd - static_cast<int>(std::strlen(title)) : kSelectTitleX;
  gotoxy(std::max(title_x, kSelectLeft + 1), kSelectTop);
  cprintf("%s", title ? title : kTitle);
  if (keys) {
    textcolor(WHITE);
    textbackground(BLACK);
    gotoxy(kSelectLeft + 2, kSelectBottom);
    cprintf("%.*s", kSelectRight - kSelectLeft - 3, keys);
  }
  textbackground(BLACK);
  window(kListLeft, kListTop, kListRight, kListBottom);
  textcolor(kListStartColourNumber);
}

namespace {

// The chooser's keys; with marks, Space marks too and Enter ends also on an empty list; the keys
// of more go to its caller. F1 shows the keys of every screen.
int ChooserKeys(ChooserPlace* place, std::vector<bool>* marks, const MoreKeys* more) {
  ListView v{.sel = place->sel, .top = place->top, .count = tie.groups, .rows = kListRows};
  ListFinder finder;
  const auto marks_key = [marks](int key) {
    return marks && KeyAction(KeyScreen::marking, key) == Act::kMark;
  };
  const OwnKeys own = [marks_key, more](int key) {
    return marks_key(key) || (more && more->owns(key)) || IsUndoKey(key);
  };
  int result = -1;
  while (result < 0) {
    DrawSelectList(v.sel, v.top, marks);
    const Rect shown = {kListLeft, kListTop, kListRight,
                        kListTop + std::min(v.count, kListRows) - 1};
    Input in;
    switch (ReadListInput(&v, &finder, shown, GroupMatches, {.screen = KeyScreen::chooser, .own = own}, &in)) {
      case ListInput::kChoose:
        if (marks || v.count > 0) result = 1;  // an empty list has nothing to choose
        break;
      case ListInput::kCancel: result = 0; break;
      case ListInput::kOwnKey: {
        const int key = in.key;
        if (KeyAction(KeyScreen::chooser, key) == Act::kKeysHelp) {
          ShowKeysHelp(marks ? KeyScreen::marking : KeyScreen::chooser);
        } else if (marks_key(key)) {
          if (v.sel < v.count) (*marks)[v.sel] = !(*marks)[v.sel];
        } else if (!more || !more->owns(key)) {
          RefuseUndoInList();
        } else {
          // The caller's key may move the highlighted group or add one: the list follows.
          *place = {v.sel, v.top};
          const int before = v.count;
          more->act(key, place);
          v.count = tie.groups;
          if (marks) marks->resize(static_cast<size_t>(std::max(v.count, 0)), false);
          if (v.count < before) {  // an undone paste: the rows below the list are blank again
            window(kListLeft, kListTop, kListRight, kListBottom);
            textattr(kSelectBoxAttr);
            clrscr();
          }
          v.top = std::clamp(place->top, 0, std::max(v.count - 1, 0));
          ListShow(&v, std::clamp(place->sel, 0, std::max(v.count - 1, 0)));
        }
        break;
      }
      case ListInput::kGoOn:
      case ListInput::kClickedOutside: break;
    }
  }
  place->sel = v.sel;
  place->top = v.top;
  return result;
}

// The chooser on group shown (when there is one), scrolled as little as shows it.
ChooserPlace PlaceShowing(int shown) {
  ChooserPlace place;
  if (shown >= 0 && shown < tie.groups) {
    place.sel = shown;
    place.top = std::max(0, shown - kListRows + 1);
  }
  return place;
}

// How many undos and redos the choosers have done, for SwitchGroup to tell.
int undo_steps = 0;

}  // namespace

void ChooserUndoKey(int key, ChooserPlace*) {
  const bool undo = KeyAction(KeyScreen::every_screen, key) == Act::kUndo;
  const history::Outcome outcome = undo ? history::Undo() : history::Redo();
  if (outcome.kind == history::Outcome::kDone) ++undo_steps;
  ShowNoteUntilKey(outcome.text.c_str());
}

const MoreKeys kChooserUndo = {IsUndoKey, ChooserUndoKey};

int RunChooser(ChooserPlace* place, const MoreKeys* more) {
  return ChooserKeys(place, nullptr, more);
}

int MarkFlights(std::vector<int>* marked) {
  DrawSelectWindow();
  ShowHelpLine(kHelpLineRow, kMarkingHelp);
  window(kListLeft, kListTop, kListRight, kListBottom);  // the help line took the whole screen
  ChooserPlace place;
  std::vector<bool> marks(static_cast<size_t>(std::max<int>(tie.groups, 0)), false);
  if (!ChooserKeys(&place, &marks, &kChooserUndo)) return 0;
  marked->clear();
  for (int i = 0; i < static_cast<int>(marks.size()); ++i)
    if (marks[i]) marked->push_back(i);
  return 1;
}

int SelectFlightsOn(int shown, int start) {
  DrawSelectWindow();
  ChooserPlace place = PlaceShowing(shown);
  return RunChooser(&place) ? place.sel : start;
}

int SelectFlights(int start) { return SelectFlightsOn(start, start); }

int SwitchGroup(GROUP** g) {
  DrawSelectWindow();
  ChooserPlace place = PlaceShowing(static_cast<int>(*g - gp));
  const int steps = undo_steps;
  if (!RunChooser(&place, &kChooserUndo)) return undo_steps != steps;
  *g = &gp[place.sel];
  return 1;
}

int IffColour(int iff) { return IffColourNumber(iff); }
