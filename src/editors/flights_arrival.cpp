// The arrival and departure editor: a box over the flight-group screen with the group's four
// transport entries.
#include "editors/flights_arrival.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "editors/chooser.h"
#include "editors/undo_keys.h"
#include "mission/fields.h"
#include "mission/group.h"
#include "mission/grouplabel.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "scrn/picklist.h"
#include "scrn/fieldclick.h"
#include "scrn/twclass.h"
#include "state/history.h"

namespace {

// The entries in the order of transport[], each labelled by the field table's name for it.
struct Entry {
  int row;
  const char* help;
};
const Entry kEntries[kTransports] = {
    {7, "How this ship will arrive. By HyperSpace or MotherShip."},
    {9, "How this ship will Depart the area. By HyperSpace or MotherShip."},
    {11, "Unknown usage at this point"},
    {13, "Unknown usage at this point"},
};
std::string EntryLabel(int e) {
  return fields::LabelAt(fields::kGroupRecord, offsetof(GROUP, transport) + e * sizeof(TRANSPORT)) +
         ":";
}
constexpr int kLastEntry = kTransports - 1;

constexpr int kMethodHyperspace = 0;
// A method's position here is the value kept in the record, so HyperSpace must stay first to agree
// with kMethodHyperspace.
const char* const kMethods[] = {"HyperSpace", "MotherShip", ""};

// The box over the flight-group screen, and its title.
const TextLine kTitle[] = {{.x = 26, .y = 5, .text = "Flight Group Transportation"}};
const Dialog kBox = {.at = {12, 4, 63, 14}, .attr = LIGHTBLUE, .color = YELLOW,
                     .background = BLACK, .lines = kTitle};

// The method list, over the box.
constexpr Pos kMethodListAt = {25, 6};
constexpr int kMethodListWidth = 20;

constexpr int kLabelX = 14;
constexpr int kValueX = 27;

// The mother ship's colour by its IFF; a code without a colour, or no group, shows in CYAN.
constexpr int kNoIffColour = CYAN;

int ColourOf(int iff) {
  const int colour = IffColour(iff);
  return colour >= 0 ? colour : kNoIffColour;
}

void ShowEntry(const TRANSPORT& t) {
  const std::string text = TransportText(t);
  if (t.method == kMethodHyperspace) {
    textcolor(CYAN);
    cprintf("%s%24s", text.c_str(), "");  // clears a longer value shown before
    return;
  }
  const int group = StoredGroup(t.group);
  const bool named = group >= 0 && group < tie.groups;  // never a read past gp
  textcolor(named ? ColourOf(gp[group].iff) : kNoIffColour);
  cprintf("%s", text.c_str());
}

}  // namespace

void MotherBox() { DrawDialog(kBox); }

void MotherSelect(int entry) {
  FullScreen();
  textcolor(WHITE);
  for (int e = 0; e < kTransports; ++e) {
    textbackground(e == entry ? BLUE : BLACK);
    gotoxy(kLabelX, kEntries[e].row);
    cprintf("%12s", EntryLabel(e).c_str());
    if (e == entry) ShowHelpLine(kHelpLineRow, kEntries[e].help);
  }
  textbackground(BLACK);
}

void MotherShow(GROUP* g) {
  FullScreen();
  textbackground(BLACK);
  for (int e = 0; e < kTransports; ++e) {
    gotoxy(kValueX, kEntries[e].row);
    ShowEntry(g->transport[e]);
  }
}

void MotherDoAction(GROUP* g, int entry) {
  if (entry < 0 || entry >= kTransports) return;
  TRANSPORT& t = g->transport[entry];
  t.method = static_cast<uint8_t>(GetPickList(kMethodListAt.x, kMethodListAt.y, kMethodListWidth,
                                               kMethods, t.method, "Transport Type"));
  if (t.method != kMethodHyperspace) {
    SaveScreen(vbuff);
    // Opened on the group stored, read as every screen reads it; Esc keeps the byte.
    t.group = static_cast<int8_t>(SelectFlightsOn(StoredGroup(t.group), t.group));
    RestoreScreen(vbuff);
  }
}

void MotherShips(GROUP* g) {
  const history::GroupOnScreen on_screen(&g);
  int entry = 0;
  MotherBox();
  MotherSelect(entry);
  for (;;) {
    MotherShow(g);
    const Input in = ScreenKey([&] {
      MotherBox();
      MotherSelect(entry);
      MotherShow(g);
    }, InputFrom::kKeysAndMouse);
    int key = in.key;
    if (in.IsMouse()) {
      const int before = entry;
      const int hit = FieldUnder(
          in.mouse, kTransports, [](int i) { return Pos{kLabelX, kEntries[i].row}; }, kBox.at.x2 - 1);
      key = ClickField(hit, &entry);
      if (entry != before) MotherSelect(entry);
    }
    const Act action = KeyAction(KeyScreen::arrival, key);
    if (action == Act::kCancel) return;
    if (keys::IsExtended(key)) {
      switch (action) {
        case Act::kUp: entry = entry > 0 ? entry - 1 : kLastEntry; break;
        case Act::kDown: entry = entry < kLastEntry ? entry + 1 : 0; break;
        case Act::kFirst: entry = 0; break;
        case Act::kLast: entry = kLastEntry; break;
        case Act::kKeysHelp: ShowKeysHelp(KeyScreen::arrival); break;
        default: break;
      }
      MotherSelect(entry);
    } else if (action == Act::kChoose) {
      MotherDoAction(g, entry);
      MotherBox();
      MotherSelect(entry);
    }
  }
}
