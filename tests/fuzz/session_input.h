// The input of the session fuzz target: a mission file and a key script in one block of bytes,
//   [mission bytes][key bytes][key count, 2 bytes little-endian].
// The mission comes first so that a byte inserted into or dropped from the script only moves
// the end of the mission's trailing bytes, which the loader accepts, instead of breaking it.
//
// Each byte of the script is one key, or a macro that walks from the File menu, as it stands
// after start-up, straight to one screen:
//   0x00-0x1F and 0x7F-0xDF  a key of kKeys (byte % its size)
//   0x20-0x7E                that character typed ('/' typed as '_', so that a typed file name
//                            stays in the current directory)
//   0xE0-0xFF                a macro of kMacros (byte % its size)
// Two keys of kKeys take the next byte: kAnyKey types it as an ordinary key, kAnyScan sends it
// as the scan code of an extended key. kAnyClick takes the next two as a click's column and row,
// kAnyWheel the next one as a step of the wheel up (even) or down (odd).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/terminal.h"
#include "support/script_keys.h"

namespace fuzzsession {

using namespace qavtest::script_keys;

constexpr int kAnyKey = -1, kAnyScan = -2;     // take the next byte
constexpr int kAnyClick = -3, kAnyWheel = -4;  // take the next bytes

// A mouse report in a script: the flag, the action, the column and the row.
constexpr int kMouseFlag = 1 << 24;
constexpr int MouseKey(platform::MouseEvent::Action action, int col, int row) {
  return kMouseFlag | action << 16 | col << 8 | row;
}
inline platform::MouseEvent MouseOf(int key) {
  return {static_cast<platform::MouseEvent::Action>((key >> 16) & 0xFF), (key >> 8) & 0xFF,
          key & 0xFF};
}
inline bool IsWheel(int key) {
  if (!(key & kMouseFlag)) return false;
  const auto action = MouseOf(key).action;
  return action == platform::MouseEvent::kWheelUp || action == platform::MouseEvent::kWheelDown;
}

// Keys that only move a highlight, change window or open a view: a script of these, after a
// first macro that only opens a screen, must leave the mission as it was loaded.
// (F5 copies to the clipboard, which is no change to the mission.)
constexpr int kMoveKeys[] = {kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn,
                             kTab, kEsc, kF1, kF2, kF3, kF5};
constexpr int kKeys[] = {kUp,  kDown, kLeft, kRight, kHome,  kEnd,      kPgUp,   kPgDn,
                         kTab, kEsc,  kF1,   kF2,    kF3,    kEnter,    kEnter,  kBackspace,
                         kIns, kDel,  'Y',   'N',    ' ',    kAnyKey,   kAnyScan, kUp,
                         kDown, kDown, kEsc, kTab,   kEnter, '1',       '-',     '0',
                         kAnyClick, kAnyClick, kAnyWheel, kCtrlU, kCtrlU, kCtrlR,
                         kF5,  kF6,   kShiftUp, kShiftDown, '+'};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

struct Macro {
  const char* screen;
  std::vector<int> keys;
  bool writes;  // the walk itself may change the mission
};

// From the File menu on its first entry, a mission open (the session starts so).
inline const std::vector<Macro>& Macros() {
  static const std::vector<Macro> macros = {
      {"Global Goals & IFF's", {kRight, kEnter}, false},
      {"flight-group chooser", {kRight, kDown, kEnter}, false},
      {"flight-group screen", {kRight, kDown, kEnter, kEnter}, false},
      {"its second window", {kRight, kDown, kEnter, kEnter, kTab}, false},
      {"waypoints", {kRight, kDown, kEnter, kEnter, kTab, kTab, kEnter}, false},
      {"waypoint map", {kRight, kDown, kEnter, kEnter, kTab, kTab, kEnter, kF3}, false},
      {"orders", {kRight, kDown, kEnter, kEnter, kTab, kTab, kDown, kEnter}, false},
      {"arrival and departure", {kRight, kDown, kEnter, kEnter, kTab, kTab, kDown, kDown, kEnter},
       false},
      {"add a flight group", {kRight, kDown, kDown, kEnter}, true},
      {"delete a flight group", {kRight, kDown, kDown, kDown, kEnter}, true},
      {"briefing personnel", {kRight, kDown, kDown, kDown, kDown, kEnter}, false},
      {"player's flight group", {kRight, kDown, kDown, kDown, kDown, kDown, kEnter}, true},
      {"end-of-mission texts", {kLeft, kEnter}, false},
      {"radio message list", {kLeft, kDown, kEnter}, false},
      {"radio message editor", {kLeft, kDown, kEnter, kEnter}, false},
      {"new radio message", {kLeft, kDown, kEnter, kIns}, true},
      {"About box", {kDown, kDown, kDown, kDown, kDown, kEnter}, false},
      {"Save Mission", {kDown, kEnter}, false},
      {"Save As prompt", {kDown, kDown, kEnter}, false},
      {"New Mission", {kDown, kDown, kDown, kEnter}, true},
      {"Open Mission picker", {kEnter}, false},
  };
  return macros;
}

constexpr uint8_t kFirstMacroByte = 0xE0;

// The byte that stands for a macro.
inline uint8_t MacroByte(size_t macro) { return static_cast<uint8_t>(kFirstMacroByte + macro); }

struct Input {
  const uint8_t* mission;
  size_t mission_size;
  std::vector<int> keys;
  bool moves_only;  // keys that must leave the mission as it was loaded
};

// The wheel only moves highlights; a click may edit.
inline bool IsMoveKey(int key) {
  if (IsWheel(key)) return true;
  for (int k : kMoveKeys)
    if (k == key) return true;
  return false;
}

inline Input SplitInput(const uint8_t* data, size_t size, size_t max_keys) {
  Input in{data, size, {}, true};
  if (size < 2) return in;
  size_t count = data[size - 2] | (data[size - 1] << 8);
  if (count > size - 2) count = size - 2;
  in.mission_size = size - 2 - count;
  const uint8_t* script = data + in.mission_size;
  const std::vector<Macro>& macros = Macros();
  for (size_t i = 0; i < count && in.keys.size() < max_keys; ++i) {
    const uint8_t b = script[i];
    if (b >= 0x20 && b < 0x7F) {
      in.keys.push_back(b == '/' ? '_' : b);
      in.moves_only = false;
      continue;
    }
    if (b >= kFirstMacroByte) {
      const Macro& m = macros[(b - kFirstMacroByte) % macros.size()];
      // Only the first key starts from the File menu; elsewhere a macro's Enter may edit.
      if (m.writes || i > 0) in.moves_only = false;
      in.keys.insert(in.keys.end(), m.keys.begin(), m.keys.end());
      continue;
    }
    int key = kKeys[b % kKeyCount];
    if (key == kAnyClick) {
      const int col = i + 1 < count ? script[++i] : 0;
      const int row = i + 1 < count ? script[++i] : 0;
      key = MouseKey(platform::MouseEvent::kClick, 1 + col % platform::kScreenCols,
                     1 + row % platform::kScreenRows);
    } else if (key == kAnyWheel) {
      const int next = i + 1 < count ? script[++i] : 0;
      key = MouseKey(next % 2 ? platform::MouseEvent::kWheelDown : platform::MouseEvent::kWheelUp,
                     1, 1);
    } else if (key == kAnyKey || key == kAnyScan) {
      const int next = i + 1 < count ? script[++i] : 0;
      if (key == kAnyScan) {
        key = Ext(next);
      } else {
        // 0 would read as the start of an extended key; '/' would leave the directory.
        key = next == 0 ? ' ' : next == '/' ? '_' : next;
      }
    }
    if (!IsMoveKey(key)) in.moves_only = false;
    in.keys.push_back(key);
  }
  return in;
}

// The inverse, for the seeds: a mission and script bytes as one input.
inline std::vector<uint8_t> JoinInput(const std::vector<uint8_t>& mission,
                                      const std::vector<uint8_t>& script) {
  std::vector<uint8_t> out = mission;
  out.insert(out.end(), script.begin(), script.end());
  out.push_back(static_cast<uint8_t>(script.size() & 0xFF));
  out.push_back(static_cast<uint8_t>(script.size() >> 8));
  return out;
}

}  // namespace fuzzsession
