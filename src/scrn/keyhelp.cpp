/*
 * Binds key codes to actions in constant tables, one per screen, and prints the same rows as help.
 * KeyAction goes from a KeyScreen through KeysOf to that screen's rows and returns the action
 * bound to a key; KeysLine joins the rows' texts on one line. ShowKeysHelp has HelpRows lay the
 * tables out in rows, splits these into pages and shows them one after another, saving the
 * console's state before and putting it back after. Since lookup and help read the same rows, a
 * binding and its description are changed together here.
 */
#include "scrn/keyhelp.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {

using keys::kDown, keys::kEnd, keys::kEnter, keys::kEsc, keys::kHome, keys::kLeft, keys::kPgDn,
    keys::kPgUp, keys::kRight, keys::kTab, keys::kUp;

// The bindings that many rows share.
#define UP_DOWN {kUp, Act::kUp}, {kDown, Act::kDown}
#define LEFT_RIGHT {kLeft, Act::kLeft}, {kRight, Act::kRight}
#define HOME_END {kHome, Act::kFirst}, {kEnd, Act::kLast}
#define PAGES {kPgUp, Act::kPageUp}, {kPgDn, Act::kPageDown}
// ENTER and ESC bring their own outer braces and stand as a whole list of bindings; the macros
// above are bare entries, so that several can be joined inside one pair of braces.
#define ENTER {{kEnter, Act::kChoose}}
#define ESC {{kEsc, Act::kCancel}}
// F1 where the screen gives it no meaning of its own.
#define KEYS_HELP {"F1", "keys", {{keys::kF1, Act::kKeysHelp}}}
#define MOVE_RECORD                                                                  \
  {keys::kShiftUp, Act::kMoveEarlier}, {keys::kShiftDown, Act::kMoveLater},          \
      {'-', Act::kMoveEarlier}, {'+', Act::kMoveLater}

const KeyUse kMenuBarKeys[] = {
    {"Left/Right", "menu", {LEFT_RIGHT}}, {"Up/Down", "entry", {UP_DOWN}},
    {"Enter", "choose", ENTER},           {"Esc", "exit", ESC},
    {"F1", "keys", {{keys::kF1, Act::kKeysHelp}}},
};
// KeyAction compares codes exactly, so both cases of a letter need a binding. WaitForYesNo reads
// its answers from this table too, so a change here also changes what AskYesNoEsc accepts.
const KeyUse kExitKeys[] = {
    {"Y", "save and exit", {{'Y', Act::kYes}, {'y', Act::kYes}}},
    {"N", "exit without saving", {{'N', Act::kNo}, {'n', Act::kNo}}},
    {"Esc", "back to the editor", ESC},
};
const KeyUse kOpenKeys[] = {
    {"Up/Down", "name", {UP_DOWN}}, {"Left/Right", "column", {LEFT_RIGHT}},
    {"Enter", "open", ENTER},       {"Esc", "back", ESC},
    {"F1", "keys", {{keys::kF1, Act::kKeysHelp}}},
};
const KeyUse kSaveAsKeys[] = {
    {"Enter", "save under the name", ENTER}, {"Esc", "save nothing", ESC},
};
// The letter/digit row binds nothing: its first code is 0, so KeyAction passes over it and the row
// serves only the help text.
const KeyUse kFieldKeys[] = {
    {"Left/Right/Home/End", "cursor", {LEFT_RIGHT, HOME_END}},
    {"Bksp/Del", "delete", {{keys::kBackspace, Act::kBackspace}, {keys::kDel, Act::kDelete}}},
    {"Ins", "overwrite", {{keys::kIns, Act::kOverwrite}}},
    {"letter/digit", "typed on a field: edits it from that key"},
    {"Enter", "take", ENTER},
    {"Esc", "keep", ESC},
    KEYS_HELP,
};
// The keys of the one list routine, which every list takes.
const KeyUse kPickListKeys[] = {
    {"Up/Down/PgUp/PgDn/Home/End", "move", {UP_DOWN, PAGES, HOME_END}},
    {"letters", "find"},
    {"letter/digit", "typed on a field: opens its list there"},
    {"Enter", "choose", ENTER},
    {"Esc", "keep the old value", ESC},
    KEYS_HELP,
};
const KeyUse kChooserKeys[] = {
    {"Up/Down/PgUp/PgDn/Home/End", "group", {UP_DOWN, PAGES, HOME_END}},
    {"number/name", "find"},
    {"Enter", "choose", ENTER},
    {"Esc", "cancel", ESC},
    {"F1", "keys", {{keys::kF1, Act::kKeysHelp}}},
};
// Enter, Esc and the moving keys are not repeated here: ListAct looks in the pick list's table for
// a key that its own screen leaves unbound. Because - and + are bound, a list run with this screen
// hands them to its caller and does not type them into the search.
const KeyUse kBrowseKeys[] = {
    {"Shift-Up/Down or -/+", "move the group", {MOVE_RECORD}},
    {"F5", "copy", {{keys::kF5, Act::kCopy}}},
    {"F6", "paste as the last", {{keys::kF6, Act::kPaste}}},
    {"Ctrl-U/Ctrl-R", "undo/redo", {{keys::kCtrlU, Act::kUndo}, {keys::kCtrlR, Act::kRedo}}},
};
// Space is bound, so a list run by ListAct with this screen returns it as the caller's own key and
// never searches for it.
const KeyUse kMarkingKeys[] = {
    {"Space", "mark a group", {{' ', Act::kMark}}},
    {"Enter", "print the marked groups, or all", ENTER},
    {"Esc", "print nothing", ESC},
};
const KeyUse kGroupKeys[] = {
    {"Tab/Shift-Tab", "window", {{kTab, Act::kNextWindow}, {keys::kShiftTab, Act::kPrevWindow}}},
    {"Arrows/Home/End", "field", {UP_DOWN, LEFT_RIGHT, HOME_END}},
    {"Enter/type", "edit", ENTER},
    {"Esc", "back", ESC},
    KEYS_HELP,
};
// F1 gives kHelp here, the screen's own help, so the shared KEYS_HELP row is left out; a second F1
// row would never be reached, as the first match wins.
const KeyUse kWaypointKeys[] = {
    {"Up/Down/Home/End", "point", {UP_DOWN, HOME_END}},
    {"PgUp/PgDn", "kind", {PAGES}},
    {"Left/Right", "X Y Z or on", {LEFT_RIGHT}},
    {"Enter", "edit on to Z, or on/off", ENTER},
    {"digit/-", "edit on to Z from that key"},
    {"Tab", "in a coordinate: take it, on to the next", {{kTab, Act::kNextWindow}}},
    {"Space", "point on/off", {{' ', Act::kToggle}}},
    {"F1", "help", {{keys::kF1, Act::kHelp}}},
    {"F2", "group", {{keys::kF2, Act::kSwitchGroup}}},
    {"F3", "map", {{keys::kF3, Act::kMap}}},
    {"Esc", "leave", ESC},
};
// Left acts as Up and Right as Down, so the four arrows step through the points in one order. With
// Home and End the row uses six bindings, the most that KeyUse holds.
const KeyUse kMapKeys[] = {
    {"Arrows/Home/End", "point",
     {{kUp, Act::kUp}, {kLeft, Act::kUp}, {kDown, Act::kDown}, {kRight, Act::kDown}, HOME_END}},
    {"Tab", "plane", {{kTab, Act::kNextWindow}}},
    {"F2", "group", {{keys::kF2, Act::kSwitchGroup}}},
    {"Enter", "back on that point", ENTER},
    {"Esc", "back", ESC},
    KEYS_HELP,
};
// F1 switches the group here, so the help of keys moves to the question mark, as it does on the
// radio message screen, where F1 shows raw bytes.
const KeyUse kOrdersKeys[] = {
    {"Tab", "order", {{kTab, Act::kNextWindow}}},
    {"Arrows/Home/End", "field", {UP_DOWN, LEFT_RIGHT, HOME_END}},
    {"Enter/typing", "edit", ENTER},
    {"F1", "group", {{keys::kF1, Act::kSwitchGroup}}},
    {"Esc", "back", ESC},
    {"?", "keys", {{'?', Act::kKeysHelp}}},
};
const KeyUse kArrivalKeys[] = {
    {"Up/Down/Home/End", "move", {UP_DOWN, HOME_END}}, {"Enter", "choose", ENTER},
    {"Esc", "leave", ESC}, KEYS_HELP,
};
const KeyUse kEndTextKeys[] = {
    {"Up/Down", "line", {UP_DOWN}}, {"Enter", "edit", ENTER}, {"Esc", "leave", ESC},
    KEYS_HELP,
};
const KeyUse kRadioListKeys[] = {
    {"Up/Down/Home/End", "move", {UP_DOWN, HOME_END}},
    {"PgUp/PgDn", "by three", {PAGES}},
    {"Enter", "edit", ENTER},
    {"Ins", "add", {{keys::kIns, Act::kAdd}}},
    {"Del", "remove", {{keys::kDel, Act::kRemove}}},
    {"Esc", "leave", ESC},
    {"Shift-Up/Down or -/+", "move the message", {MOVE_RECORD}},
    {"F5", "copy", {{keys::kF5, Act::kCopy}}},
    {"F6", "paste as the last", {{keys::kF6, Act::kPaste}}},
    KEYS_HELP,
};
const KeyUse kRadioEditKeys[] = {
    {"Up/Down", "field", {UP_DOWN}}, {"Enter/typing", "edit", ENTER},
    {"F1", "raw bytes", {{keys::kF1, Act::kRawBytes}}}, {"Esc", "leave", ESC},
    {"?", "keys", {{'?', Act::kKeysHelp}}},
};
const KeyUse kGoalsKeys[] = {
    {"Up/Down/Home/End", "row", {UP_DOWN, HOME_END}}, {"Enter/typing", "edit", ENTER},
    {"Esc", "leave", ESC}, KEYS_HELP,
};
// Esc is bound to kCancel as elsewhere, though its text says that it takes the choice: the action
// names the key's role, and the screen decides what becomes of the values.
const KeyUse kPlayerKeys[] = {
    {"Up/Down", "FG or SHIP", {UP_DOWN}}, {"Enter", "choose", ENTER},
    {"Esc", "take and leave", ESC}, KEYS_HELP,
};
// IsUndoKey asks for this table by KeyScreen::every_screen. KeyAction does not add these rows to
// other screens, so a screen that wants them has to look them up separately.
const KeyUse kUndoKeys[] = {
    {"Ctrl-U", "undo the last change", {{keys::kCtrlU, Act::kUndo}}},
    {"Ctrl-R", "redo it", {{keys::kCtrlR, Act::kRedo}}},
};
const KeyUse kBriefingKeys[] = {
    {"Enter", "choose who is present", ENTER}, {"Esc", "leave", ESC}, KEYS_HELP,
};

#undef UP_DOWN
#undef LEFT_RIGHT
#undef HOME_END
#undef PAGES
#undef ENTER
#undef ESC
#undef KEYS_HELP
#undef MOVE_RECORD

// In the order of KeyScreen.
const ScreenKeys kScreens[] = {
    {"Menu bar", kMenuBarKeys},
    {"Open list", kOpenKeys},
    {"Group chooser", kChooserKeys},  // from here on, only on the help screen
    {"Browsing groups", kBrowseKeys},  // the chooser of Edit Flight Groups, besides its own keys
    {"Print Selection", kMarkingKeys},  // the chooser of Print, besides its own keys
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
// Checks the number of rows, not their order: two swapped rows would still compile, and KeysOf
// would return the wrong screen's keys. every_screen has to stay the last name in the enum for the
// count to hold.
static_assert(std::size(kScreens) == static_cast<size_t>(KeyScreen::every_screen) + 1);

constexpr int kTitleRow = 1;
constexpr int kFirstRow = 2;
constexpr int kLastRow = kScreenRows - 1;
// The longest names, such as "Browsing groups", have 15 characters and so leave column 16 blank. A
// name of 17 or more would be overwritten by the first key.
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

// The enum value is used as the index into kScreens without a range check.
const ScreenKeys& KeysOf(KeyScreen screen) { return kScreens[static_cast<int>(screen)]; }

Act KeyAction(KeyScreen screen, int key) {
  for (const KeyUse& use : KeysOf(screen).keys)
    for (const KeyBinding& b : use.bind) {
      // A row with six bindings, such as the pick list's move row, has no 0 entry and ends at the
      // array's bound. Stopping at 0 also means that a key of 0 matches no unused entry and gives
      // kNone.
      if (b.code == 0) break;
      if (b.code == key) return b.action;
    }
  return Act::kNone;
}

bool TypesNumber(int key, bool minus) {
  return (key >= '0' && key <= '9') || (minus && key == '-');
}

bool TypesText(int key) {
  return TypesNumber(key, false) || (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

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
  // Null marks a row that continues the screen above; ShowKeysHelp then prints no name.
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
      // col + width - 1 is the last column the entry needs. On the menu bar "F1 keys" starts at 73
      // and is 7 wide, so it ends at 79 and stays on the row of an 80-column screen. The first
      // entry of a row is placed however wide it is, since a new row would give it no more room.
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

// Rounds up: with 23 rows a page, 23 rows make (23 + 22) / 23 = 1 page and 24 make 2.
int PagesOf(const std::vector<HelpRow>& rows) {
  return (static_cast<int>(rows.size()) + kPageRows - 1) / kPageRows;
}

}  // namespace

int KeysHelpPages() { return PagesOf(HelpRows()); }

void ShowKeysHelp(KeyScreen first) {
  text_info before;
  gettextinfo(&before);
  const int shape = cursor_shape();
  std::vector<char> screen(platform::kScreenBytes);
  SaveScreen(screen.data());

  // As many pages as the rows need, from the one of the first screen on; any key shows the next
  // one (after the last the first), and after every page has been shown goes back.
  const std::vector<HelpRow> rows = HelpRows();
  const int pages = PagesOf(rows);
  int start = 0;
  // Compares the pointers, not the texts: both come from the same kScreens entry, and the null of
  // a continued row never matches. Dividing the row number by kPageRows gives its page, so the
  // screen's name may stand anywhere on the first page shown.
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].screen == KeysOf(first).screen) start = static_cast<int>(r) / kPageRows;
  for (int shown = 0; shown < pages; ++shown) {
    // Wraps round, so that each page is shown once: starting at page 1 of 3, the order is 1, 2, 0.
    // The title counts from one and names the page's place in the whole help, not how many have
    // been shown.
    const int page = (start + shown) % pages;
    FullScreen();
    _setcursortype(NOCURSOR);
    textattr(kScreenAttr);
    clrscr();
    gotoxy(1, kTitleRow);
    textcolor(kTitleColor);
    cprintf("%s", kTitle);
    const std::string close = shown + 1 < pages ? "Page " + std::to_string(page + 1) + " of " +
                                                      std::to_string(pages) + ": any key for more"
                                                : std::string(kClose);
    // Ends one column before the right edge: the 17 characters of kClose take columns 63 to 79 of
    // 80.
    gotoxy(kScreenCols - static_cast<int>(close.size()), kTitleRow);
    cprintf("%s", close.c_str());
    // The second condition ends the last page early when the rows do not fill it.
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
  // The window is set before the cursor, because gotoxy counts from the window's top-left corner.
  window(before.winleft, before.wintop, before.winright, before.winbottom);
  gotoxy(before.curx, before.cury);
  textattr(before.attribute);
  _setcursortype(shape);
}
