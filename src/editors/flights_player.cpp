// Two small dialogs of the Mission menu: the briefing-room personnel (a word of the header) and
// the player's flight group and craft (the player byte of the group records).
#include <cstdio>

#include "editors/flights.h"
#include "editors/undo_keys.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "scrn/dialog.h"
#include "scrn/fieldclick.h"
#include "scrn/picklist.h"
#include "scrn/twclass.h"
#include "state/state.h"

namespace {

// Both dialogs: LIGHTBLUE single lines over the main screen, WHITE text on BLACK.
constexpr Dialog DialogAt(Rect at, std::span<const TextLine> lines) {
  return {.at = at, .attr = ATTR(LIGHTBLUE, BLACK), .color = WHITE, .background = BLACK,
          .lines = lines};
}

// The briefing dialog: its box and title, the value line and the pick list over the choices.
const TextLine kBriefTitle[] = {{.x = 29, .y = 8, .text = "BRIEFING ROOM MEMBERS"}};
constexpr Pos kBriefValueAt = {30, 10};
constexpr Pos kBriefListAt = {28, 9};
constexpr int kBriefListWidth = 30;

// The player dialog: its box and title, the two labels and their values.
const TextLine kPlayerTitle[] = {{.x = 32, .y = 8, .text = "PERSONAL FLIGHT GROUP"}};
enum PlayerLine { LINE_GROUP, LINE_CRAFT, kPlayerLines };
const TextLine kPlayerLabels[kPlayerLines] = {{.x = 26, .y = 10, .text = "FG:"},
                                              {.x = 26, .y = 11, .text = "SHIP:"}};
constexpr Pos kGroupValueAt = {30, 10};
constexpr Pos kCraftValueAt = {32, 11};
constexpr int kPlayerRight = 60;  // the last column inside the box

void DrawBriefing() {
  DrawDialog(DialogAt({25, 7, 57, 11}, kBriefTitle));
  textbackground(BLUE);
  gotoxy(kBriefValueAt.x, kBriefValueAt.y);
  // A stored value that names no entry shows as its number; the list is never read past its end.
  cprintf(" %-20s", NameOf(briefing, hdr.brief_people).c_str());
  textbackground(BLACK);
}

bool HasGroups() { return tie.groups > 0; }

void DrawPlayerLabels(int line) {
  textcolor(WHITE);
  for (int i = 0; i < kPlayerLines; ++i) {
    textbackground(i == line ? BLUE : BLACK);
    gotoxy(kPlayerLabels[i].x, kPlayerLabels[i].y);
    cprintf("%s", kPlayerLabels[i].text);
  }
  textbackground(BLACK);
}

void DrawCraft(int fg, int ship_no) {
  if (!HasGroups()) return;
  textcolor(YELLOW);
  textbackground(BLACK);
  gotoxy(kCraftValueAt.x, kCraftValueAt.y);
  cprintf("%.02d OF %.02d", ship_no, gp[fg].number);
}

// With no groups in the mission the lines stay empty.
void DrawPlayerValues(int fg, int ship_no) {
  if (!HasGroups()) return;
  textcolor(YELLOW);
  textbackground(BLACK);
  gotoxy(kGroupValueAt.x, kGroupValueAt.y);
  cprintf("%.02d %-12.*s", fg + 1, kNameSize, gp[fg].name);
  DrawCraft(fg, ship_no);
}

// The player's group and ship number (0 and 0 when no group carries a player value).
void FindPlayer(int* fg, int* ship_no) {
  const int player = PlayersGroup();
  *fg = player < 0 ? 0 : player;
  *ship_no = player < 0 ? 0 : gp[player].player;
}

// Only group fg keeps a player value: ship_no.
void WritePlayer(int fg, int ship_no) {
  if (!HasGroups()) return;
  for (int i = 0; i < tie.groups; ++i) gp[i].player = 0;
  gp[fg].player = static_cast<uint8_t>(ship_no);
}

}  // namespace

void AlterBriefPeople() {
  DrawBriefing();
  for (;;) {
    const Act action = KeyAction(KeyScreen::briefing, ScreenKey(DrawBriefing).key);
    if (action == Act::kCancel) {
      return;
    } else if (action == Act::kKeysHelp) {
      ShowKeysHelp(KeyScreen::briefing);
    } else if (action == Act::kChoose) {
      hdr.brief_people = static_cast<int16_t>(GetPickList(
          kBriefListAt.x, kBriefListAt.y, kBriefListWidth, briefing, hdr.brief_people,
          "Peoples"));
      DrawBriefing();
    }
  }
}

void AlterPersonalShip() {
  int fg = 0, ship_no = 0;
  FindPlayer(&fg, &ship_no);
  int line = LINE_GROUP;
  auto draw = [&] {
    DrawDialog(DialogAt({24, 7, 61, 13}, kPlayerTitle));
    DrawPlayerLabels(line);
    DrawPlayerValues(fg, ship_no);
  };
  draw();
  for (;;) {
    // An undo or redo changes the records under the screen: the choice shown follows them.
    const Input in = ScreenKey([&] {
      FindPlayer(&fg, &ship_no);
      draw();
    }, InputFrom::kKeysAndMouse);
    int key = in.key;
    if (in.IsMouse()) {
      const int hit = FieldUnder(
          in.mouse, kPlayerLines,
          [](int i) { return Pos{kPlayerLabels[i].x, kPlayerLabels[i].y}; }, kPlayerRight);
      key = ClickField(hit, &line);
      DrawPlayerLabels(line);
    }
    const Act action = KeyAction(KeyScreen::player, key);
    if (keys::IsExtended(key)) {
      if (action == Act::kUp || action == Act::kDown)
        line = line == LINE_GROUP ? LINE_CRAFT : LINE_GROUP;
      if (action == Act::kKeysHelp) ShowKeysHelp(KeyScreen::player);
      DrawPlayerLabels(line);
    } else if (action == Act::kCancel) {
      break;
    } else if (action == Act::kChoose && HasGroups()) {
      if (line == LINE_GROUP) {
        SaveScreen(vbuff);
        const int chosen = SelectFlightsOn(fg, -1);
        FullScreen();
        if (chosen != -1) fg = chosen;
        RestoreScreen(vbuff);
        ship_no = 1;  // a new choice of group, or none, starts on its first craft
        DrawPlayerValues(fg, ship_no);
      } else {
        ship_no = ship_no < gp[fg].number ? ship_no + 1 : 1;
        DrawCraft(fg, ship_no);
      }
      // Kept in the records at once as well, so that a hangup's recovery file holds the choice
      // on the screen; the records end the same as when it is written on the way out alone.
      WritePlayer(fg, ship_no);
    }
  }
  WritePlayer(fg, ship_no);  // on every way out, also without a change
}
