// The keys of every screen, in one table: the main screen's bottom row names the menu bar's keys
// from it, and F1 on the menu bar, in a pull-down, the Open list and the chooser shows all of it
// on a help screen.
#pragma once
#include <span>
#include <string>

// A key, or keys that work alike, and what it does on its screen ("Enter", "open").
struct KeyUse {
  const char* keys;
  const char* does;
};

// A screen and its keys.
struct ScreenKeys {
  const char* screen;
  std::span<const KeyUse> keys;
};

// The screens that name their keys on their own bottom row too.
enum class KeyScreen { menu_bar, open_list };

// Every screen's keys, in the order a user meets the screens.
std::span<const ScreenKeys> AllScreenKeys();
const ScreenKeys& KeysOf(KeyScreen screen);

// The keys of a screen on one line: "Left/Right menu  Enter choose  ...".
std::string KeysLine(const ScreenKeys& screen);

// The help screen: every screen's keys on the whole screen, until any key; then the screen, the
// console window, the colours, the cursor and its shape are as they were before.
void ShowKeysHelp();
// How many pages ShowKeysHelp shows: how many keys it takes to go back.
int KeysHelpPages();
