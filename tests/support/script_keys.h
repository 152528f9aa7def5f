// The keys of a test script, as the terminal delivers them: ordinary keys as their code, extended
// keys as the scan code marked extended. Shared by the scripted terminal and the session fuzzer,
// so it needs nothing but the key codes.
#pragma once
#include "platform/keys.h"
#include "platform/terminal.h"

namespace qavtest {
inline namespace script_keys {

constexpr int Ext(int scan) { return platform::kExtendedKey | scan; }
constexpr int kUp = Ext(keys::kUp), kDown = Ext(keys::kDown), kLeft = Ext(keys::kLeft),
              kRight = Ext(keys::kRight), kHome = Ext(keys::kHome), kEnd = Ext(keys::kEnd),
              kPgUp = Ext(keys::kPgUp), kPgDn = Ext(keys::kPgDn), kIns = Ext(keys::kIns),
              kDel = Ext(keys::kDel), kF1 = Ext(keys::kF1), kF2 = Ext(keys::kF2),
              kF3 = Ext(keys::kF3), kF5 = Ext(keys::kF5), kF6 = Ext(keys::kF6),
              kShiftUp = Ext(keys::kShiftUp), kShiftDown = Ext(keys::kShiftDown),
              kShiftTab = Ext(keys::kShiftTab);
constexpr int kEnter = keys::kEnter, kEsc = keys::kEsc, kTab = keys::kTab,
              kBackspace = keys::kBackspace, kCtrlU = keys::kCtrlU, kCtrlR = keys::kCtrlR;

}  // namespace script_keys
}  // namespace qavtest
