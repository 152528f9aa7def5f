// Undo and redo on the screens: the one key reader of every screen where no field edit or pick
// list is open.
#pragma once
#include <functional>

#include "scrn/console.h"

// Reads the next key of a screen. Before it waits, the change the screen's last key made is
// recorded in the history (and so in the journal once the keys pause), and a warning that no
// journal can be kept is shown once. Ctrl-U and Ctrl-R undo or redo the last change: redraw then shows the records as
// they now are, the bottom row says what was undone or redone (or why not) until the next key,
// and the reader goes on to that key. Every other input is returned; mouse actions only when
// from takes them.
Input ScreenKey(const std::function<void()>& redraw, InputFrom from = InputFrom::kKeys);
