// DOS key codes as the program reads them: ordinary keys as their code, extended keys as 0
// followed by a scan code.
#pragma once

namespace keys {

// Ordinary keys.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kCtrlR = 18;  // redo
constexpr int kCtrlU = 21;  // undo

// Scan codes of extended keys.
constexpr int kF1 = 59;
constexpr int kF2 = 60;
constexpr int kF3 = 61;
constexpr int kF5 = 63;
constexpr int kF6 = 64;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;
constexpr int kIns = 82;
constexpr int kDel = 83;
// The PC gives Shift-Up and Shift-Down the codes of Up and Down; these codes are the program's.
constexpr int kShiftUp = 0xB0;
constexpr int kShiftDown = 0xB1;

}  // namespace keys
