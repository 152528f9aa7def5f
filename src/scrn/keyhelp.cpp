#include "scrn/keyhelp.h"

#include <cstring>
#include <vector>

#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {

const KeyUse kMenuBarKeys[] = {
    {"Left/Right", "menu"}, {"Up/Down", "entry"}, {"Enter", "choose"},
    {"Esc", "exit"},        {"F1", "keys"},
};
const KeyUse kExitKeys[] = {
    {"Y", "save and exit"}, {"N", "exit without saving"}, {"Esc", "back to the editor"},
};
const KeyUse kOpenKeys[] = {
    {"Up/Down", "name"}, {"Left/Right", "column"}, {"Enter", "open"},
    {"Esc", "back"},     {"F1", "keys"},
};
const KeyUse kSaveAsKeys[] = {
    {"Enter", "save under the name"}, {"Esc", "save nothing"},
};
const KeyUse kFieldKeys[] = {
    {"Left/Right/Home/End", "cursor"}, {"Bksp/Del", "delete"}, {"Ins", "overwrite"},
    {"Enter", "take"},                 {"Esc", "keep"},
};
const KeyUse kPickListKeys[] = {
    {"Up/Down", "move"}, {"Enter", "choose"}, {"Esc", "keep the old value"},
};
const KeyUse kChooserKeys[] = {
    {"Up/Down", "group"}, {"Home/End", "ends"}, {"Enter", "choose"},
    {"Esc", "cancel"},    {"F1", "keys"},
};
const KeyUse kGroupKeys[] = {
    {"Tab", "window"}, {"Up/Down", "field"}, {"Enter", "edit"}, {"Esc", "leave"},
};
const KeyUse kWaypointKeys[] = {
    {"Up/Down/Home/End", "point"}, {"PgUp/PgDn", "kind"}, {"Left/Right", "X Y Z or on"},
    {"Enter", "edit"},             {"F1", "help"},        {"F2", "group"},
    {"F3", "map"},                 {"Esc", "leave"},
};
const KeyUse kMapKeys[] = {
    {"Arrows/Home/End", "point"}, {"Tab", "plane"}, {"F2", "group"},
    {"Enter", "back on that point"},  {"Esc", "back"},
};
const KeyUse kOrdersKeys[] = {
    {"Tab", "order"}, {"Arrows/Home/End", "field"}, {"Enter", "edit"},
    {"F1", "group"},  {"Esc", "back"},
};
const KeyUse kArrivalKeys[] = {
    {"Up/Down/Home/End", "move"}, {"Enter", "choose"}, {"Esc", "leave"},
};
const KeyUse kEndTextKeys[] = {
    {"Up/Down", "line"}, {"Enter", "edit"}, {"Esc", "leave"},
};
const KeyUse kRadioListKeys[] = {
    {"Up/Down/Home/End", "move"}, {"PgUp/PgDn", "by three"}, {"Enter", "edit"},
    {"Ins", "add"},               {"Del", "remove"},         {"Esc", "leave"},
};
const KeyUse kRadioEditKeys[] = {
    {"Up/Down", "field"}, {"Enter", "edit"}, {"F1", "raw bytes"}, {"Esc", "leave"},
};
const KeyUse kGoalsKeys[] = {
    {"Up/Down/Home/End", "row"}, {"Enter", "edit"}, {"Esc", "leave"},
};
const KeyUse kPlayerKeys[] = {
    {"Up/Down", "FG or SHIP"}, {"Enter", "choose"}, {"Esc", "take and leave"},
};
const KeyUse kBriefingKeys[] = {
    {"Enter", "choose who is present"}, {"Esc", "leave"},
};

// In the order of KeyScreen first.
const ScreenKeys kScreens[] = {
    {"Menu bar", kMenuBarKeys},
    {"Open list", kOpenKeys},
    {"Group chooser", kChooserKeys},  // from here on, only on the help screen
    {"Exit question", kExitKeys},
    {"Save As name", kSaveAsKeys},
    {"Text fields", kFieldKeys},
    {"Pick lists", kPickListKeys},
    {"Flight group", kGroupKeys},
    {"Waypoints", kWaypointKeys},
    {"Waypoint map", kMapKeys},
    {"Orders", kOrdersKeys},
    {"Motherships", kArrivalKeys},
    {"Mission texts", kEndTextKeys},
    {"Radio messages", kRadioListKeys},
    {"Radio message", kRadioEditKeys},
    {"Mission goals", kGoalsKeys},
    {"Player's flight", kPlayerKeys},
    {"Briefing", kBriefingKeys},
};

constexpr int kTitleRow = 1;
constexpr int kFirstRow = 2;
constexpr int kLastRow = kScreenRows - 1;
constexpr int kKeysCol = 17;  // where the keys of a screen start, behind its name
constexpr const char* kTitle = "QAV keys";
constexpr const char* kClose = "Any key goes back";
constexpr int kScreenAttr = ATTR(LIGHTGRAY, BLACK);
constexpr int kTitleColor = YELLOW;
constexpr int kNameColor = LIGHTCYAN;
constexpr int kKeyColor = YELLOW;
constexpr int kDoesColor = WHITE;
constexpr const char* kGap = "  ";

}  // namespace

std::span<const ScreenKeys> AllScreenKeys() { return kScreens; }

const ScreenKeys& KeysOf(KeyScreen screen) { return kScreens[static_cast<int>(screen)]; }

std::string KeysLine(const ScreenKeys& screen) {
  std::string line;
  for (const KeyUse& k : screen.keys) {
    if (!line.empty()) line += kGap;
    line += k.keys;
    line += ' ';
    line += k.does;
  }
  return line;
}

void ShowKeysHelp() {
  text_info before;
  gettextinfo(&before);
  const int shape = cursor_shape();
  std::vector<char> screen(platform::kScreenBytes);
  SaveScreen(screen.data());

  FullScreen();
  _setcursortype(NOCURSOR);
  textattr(kScreenAttr);
  clrscr();
  gotoxy(1, kTitleRow);
  textcolor(kTitleColor);
  cprintf("%s", kTitle);
  gotoxy(kScreenCols - static_cast<int>(std::strlen(kClose)), kTitleRow);
  cprintf("%s", kClose);
  int row = kFirstRow;
  for (const ScreenKeys& s : kScreens) {
    if (row > kLastRow) break;
    gotoxy(1, row);
    textcolor(kNameColor);
    cprintf("%s", s.screen);
    int col = kKeysCol;
    for (const KeyUse& k : s.keys) {
      const int width = static_cast<int>(std::strlen(k.keys) + 1 + std::strlen(k.does));
      if (col > kKeysCol && col + width - 1 > kScreenCols) {  // on the next row, under the first
        if (++row > kLastRow) break;
        col = kKeysCol;
      }
      gotoxy(col, row);
      textcolor(kKeyColor);
      cprintf("%s ", k.keys);
      textcolor(kDoesColor);
      cprintf("%s", k.does);
      col += width + static_cast<int>(std::strlen(kGap));
    }
    ++row;
  }
  WaitForKey();

  RestoreScreen(screen.data());
  window(before.winleft, before.wintop, before.winright, before.winbottom);
  gotoxy(before.curx, before.cury);
  textattr(before.attribute);
  _setcursortype(shape);
}
