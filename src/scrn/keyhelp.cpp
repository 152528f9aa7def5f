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
    {"Up/Down/PgUp/PgDn/Home/End", "move"}, {"letters", "find"}, {"Enter", "choose"},
    {"Esc", "keep the old value"},
};
const KeyUse kChooserKeys[] = {
    {"Up/Down/PgUp/PgDn/Home/End", "group"}, {"number/name", "find"}, {"Enter", "choose"},
    {"Esc", "cancel"},                       {"F1", "keys"},
};
const KeyUse kBrowseKeys[] = {
    {"Shift-Up/Down or -/+", "move the group"}, {"F5", "copy"}, {"F6", "paste as the last"},
    {"Ctrl-U/Ctrl-R", "undo/redo"},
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
    {"Shift-Up/Down or -/+", "move the message"}, {"F5", "copy"}, {"F6", "paste as the last"},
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
const KeyUse kUndoKeys[] = {
    {"Ctrl-U", "undo the last change"}, {"Ctrl-R", "redo it"},
};
const KeyUse kBriefingKeys[] = {
    {"Enter", "choose who is present"}, {"Esc", "leave"},
};

// In the order of KeyScreen first.
const ScreenKeys kScreens[] = {
    {"Menu bar", kMenuBarKeys},
    {"Open list", kOpenKeys},
    {"Group chooser", kChooserKeys},  // from here on, only on the help screen
    {"Browsing groups", kBrowseKeys},  // the chooser of Edit Flight Groups, besides its own keys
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
    {"Every screen", kUndoKeys},  // but in a field edit or a pick list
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

namespace {

// One key and what it does, placed on a row of the help screen.
struct PlacedKey {
  int col;
  const KeyUse* key;
};
// A row of the help screen: a screen's name (or none, where its keys go on) and keys.
struct HelpRow {
  const char* screen = nullptr;
  std::vector<PlacedKey> keys;
};

// Every screen's keys laid out in rows: a screen's keys behind its name, going on in the rows
// under the first where they do not fit.
std::vector<HelpRow> HelpRows() {
  std::vector<HelpRow> rows;
  for (const ScreenKeys& s : kScreens) {
    rows.push_back({s.screen, {}});
    int col = kKeysCol;
    for (const KeyUse& k : s.keys) {
      const int width = static_cast<int>(std::strlen(k.keys) + 1 + std::strlen(k.does));
      if (col > kKeysCol && col + width - 1 > kScreenCols) {
        rows.push_back({});
        col = kKeysCol;
      }
      rows.back().keys.push_back({col, &k});
      col += width + static_cast<int>(std::strlen(kGap));
    }
  }
  return rows;
}

constexpr int kPageRows = kLastRow - kFirstRow + 1;

int PagesOf(const std::vector<HelpRow>& rows) {
  return (static_cast<int>(rows.size()) + kPageRows - 1) / kPageRows;
}

}  // namespace

int KeysHelpPages() { return PagesOf(HelpRows()); }

void ShowKeysHelp() {
  text_info before;
  gettextinfo(&before);
  const int shape = cursor_shape();
  std::vector<char> screen(platform::kScreenBytes);
  SaveScreen(screen.data());

  // As many pages as the rows need; any key shows the next one, and after the last goes back.
  const std::vector<HelpRow> rows = HelpRows();
  const int pages = PagesOf(rows);
  for (int page = 0; page < pages; ++page) {
    FullScreen();
    _setcursortype(NOCURSOR);
    textattr(kScreenAttr);
    clrscr();
    gotoxy(1, kTitleRow);
    textcolor(kTitleColor);
    cprintf("%s", kTitle);
    char close[48];
    if (page + 1 < pages)
      std::snprintf(close, sizeof close, "Page %d of %d: any key for more", page + 1, pages);
    else
      std::snprintf(close, sizeof close, "%s", kClose);
    gotoxy(kScreenCols - static_cast<int>(std::strlen(close)), kTitleRow);
    cprintf("%s", close);
    for (int r = 0; r < kPageRows && page * kPageRows + r < static_cast<int>(rows.size()); ++r) {
      const HelpRow& row = rows[page * kPageRows + r];
      if (row.screen) {
        gotoxy(1, kFirstRow + r);
        textcolor(kNameColor);
        cprintf("%s", row.screen);
      }
      for (const PlacedKey& k : row.keys) {
        gotoxy(k.col, kFirstRow + r);
        textcolor(kKeyColor);
        cprintf("%s ", k.key->keys);
        textcolor(kDoesColor);
        cprintf("%s", k.key->does);
      }
    }
    ReadKey();
  }

  RestoreScreen(screen.data());
  window(before.winleft, before.wintop, before.winright, before.winbottom);
  gotoxy(before.curx, before.cury);
  textattr(before.attribute);
  _setcursortype(shape);
}
