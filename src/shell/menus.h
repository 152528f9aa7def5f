// The pull-downs of the menu bar: each a table of entries and the screens they open, run by
// one routine.
#pragma once
#include <cstdint>
#include <span>

#include "scrn/twclass.h"
#include "state/state.h"

// An entry and what choosing it does; without an action the choice comes back to the menu.
struct MenuEntry {
  const char* text;
  void (*action)();
};

// A pull-down: its frame (LIGHTCYAN on BLACK, entries CYAN, the highlighted one on BLUE), its
// entries, and the member of cfg that remembers the entry chosen last.
struct PullDown {
  Rect at;
  std::span<const MenuEntry> entries;
  uint8_t CONFIG::*remembered;
  bool from_top = false;  // the highlight starts on the first entry each time the menu opens
};

// What a pull-down returns when a click on another menu's title left it; cfg.menu names that
// menu then.
constexpr int kMenuClicked = -2;

// Runs a pull-down: redraws the menu bar and the main screen, shows the entries on the
// remembered one, runs the chosen entry's action and shows them again, until Esc, Left or
// Right, or a click on another menu's title; returns that key (27, 75 or 77), or kMenuClicked.
// With may_leave, Esc asks it first, and when it says no the menu goes on as it was, on the
// entry Esc was pressed on.
int RunPullDown(const PullDown& menu, bool (*may_leave)() = nullptr);

// The File, Mission and Messages pull-downs; each returns the key that left it.
int FileMenu(bool (*may_leave)() = nullptr);
int FlightsMenu(bool (*may_leave)() = nullptr);
int MessagesMenu(bool (*may_leave)() = nullptr);
