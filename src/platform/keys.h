// Key codes as the program reads them: an ordinary key as its code 0..255, an extended key as
// kExtended | its PC scan code, so that every key is one number.
#pragma once

namespace keys {

constexpr int kExtended = 0x100;
constexpr int Ext(int scan) { return kExtended | scan; }
constexpr bool IsExtended(int key) { return key >= 0 && (key & kExtended) != 0; }

// Ordinary keys.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kCtrlR = 18;  // redo
constexpr int kCtrlU = 21;  // undo

// No key: what a mouse action that only moved a highlight gives a screen's key switch.
constexpr int kNone = -1;

// Extended keys.
constexpr int kF1 = Ext(59);
constexpr int kF2 = Ext(60);
constexpr int kF3 = Ext(61);
constexpr int kF5 = Ext(63);
constexpr int kF6 = Ext(64);
constexpr int kHome = Ext(71);
constexpr int kUp = Ext(72);
constexpr int kPgUp = Ext(73);
constexpr int kLeft = Ext(75);
constexpr int kRight = Ext(77);
constexpr int kEnd = Ext(79);
constexpr int kDown = Ext(80);
constexpr int kPgDn = Ext(81);
constexpr int kIns = Ext(82);
constexpr int kDel = Ext(83);
constexpr int kShiftTab = Ext(15);
// The PC gives Shift-Up and Shift-Down the codes of Up and Down; these codes are the program's.
constexpr int kShiftUp = Ext(0xB0);
constexpr int kShiftDown = Ext(0xB1);

}  // namespace keys
