// The keys of every screen, in one table: each screen acts on a key by the action its row binds,
// the main screen's bottom row names the menu bar's keys from it, and F1 on the menu bar, in a
// pull-down, the Open list and the chooser shows all of it on a help screen.
#pragma once
#include <span>
#include <string>

// What a key does, in the screens' one vocabulary; each screen gives the actions its meaning.
enum class Act {
  kNone,
  kUp, kDown, kLeft, kRight,       // move by one
  kPageUp, kPageDown,              // move by a page, or to the next kind of entry
  kFirst, kLast,                   // to the first or last entry
  kChoose,                         // Enter: take, edit, open
  kCancel,                         // Esc: leave, keep
  kNextWindow,                     // Tab: the next window, order or plane
  kPrevWindow,                     // Shift-Tab: the window before
  kHelp,                           // the screen's own help
  kKeysHelp,                       // the help screen of every screen's keys
  kSwitchGroup,                    // another flight group
  kMap,                            // the waypoint map
  kMoveEarlier, kMoveLater,        // move the record one place
  kCopy, kPaste,
  kAdd, kRemove,
  kMark,                           // mark or unmark the highlighted entry
  kToggle,                         // switch the highlighted entry on or off
  kRawBytes,                       // show the record's bytes
  kUndo, kRedo,
  kYes, kNo,                       // the answers of a question
  kBackspace, kDelete, kOverwrite, // in a field
};

// One key a row binds, and the action it has there.
struct KeyBinding {
  int code = 0;  // 0 ends a row's bindings
  Act action = Act::kNone;
};
constexpr int kMostBindings = 6;

// A key, or keys that work alike, and what it does on its screen ("Enter", "open"); the keys
// the row binds (none for one that only tells, such as typing to find).
struct KeyUse {
  const char* keys;
  const char* does;
  KeyBinding bind[kMostBindings] = {};
};

// A screen and its keys.
struct ScreenKeys {
  const char* screen;
  std::span<const KeyUse> keys;
};

// Every screen with keys of its own, in the order the help shows them.
enum class KeyScreen {
  menu_bar, open_list, chooser, browse, marking, exit_question, save_as, fields, pick_lists,
  group, waypoints, map, orders, arrival, end_texts, radio_list, radio_message, goals, player,
  briefing, every_screen,
};

// Every screen's keys, in the order a user meets the screens.
std::span<const ScreenKeys> AllScreenKeys();
const ScreenKeys& KeysOf(KeyScreen screen);
// What key does on screen: the action of the row that binds it, or Act::kNone.
Act KeyAction(KeyScreen screen, int key);

// Typing on a field screen: a key typed on the highlighted field that opens its editor or pick
// list as Enter does, the key being the editor's first (typing replaces the value shown) or the
// list's first letter to find. A text or a list takes a letter or digit, a number a digit (and
// a minus sign where the number takes one).
bool TypesText(int key);
bool TypesNumber(int key, bool minus);

// The keys of a screen on one line: "Left/Right menu  Up/Down entry  ...".
std::string KeysLine(const ScreenKeys& screen);

// The help screen: every screen's keys on the whole screen, from the page of first's keys on,
// until a key after each page; then the screen, the console window, the colours, the cursor
// and its shape are as they were before.
void ShowKeysHelp(KeyScreen first = KeyScreen::menu_bar);
// How many pages ShowKeysHelp shows: how many keys it takes to go back.
int KeysHelpPages();
