// Whole-program sessions through the editors of the flight-group screen's third window: open a
// mission file, edit a group's waypoints, orders or transports through the keys, save, and
// compare the saved file with the original byte for byte.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "editors/subeditor_keys.h"
#include "state/state.h"
#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kGroups = 3;

// The items of the third window, in its order.
enum Item { ITEM_WAYPOINTS, ITEM_ORDERS, ITEM_MOTHERSHIPS };

constexpr size_t GroupByte(int group, size_t offset) { return kHdr + group * kGrp + offset; }

// One edit: the group whose screen opens, the keys in the editor, the fixture before the
// session and the changes expected in the saved file.
struct Case {
  const char* what;
  int group;
  std::function<void(Bytes&)> before;
  std::vector<int> keys;
  std::function<void(Bytes&)> after;
};

// Every byte of the saved file is the original's but those the case changes. Each case opens
// the flight-group screen of its group and the item's editor, types its keys, then Esc out of
// the editor, the screen and the chooser.
void RunCases(Item item, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes original = MissionBytes(kGroups, 1, 5);
    if (c.before) c.before(original);
    ExpectEditSaved(
        original,
        [&c, item, &original](ScriptedTerminal& t) {
          t.Keys({kRight, kDown, kEnter});  // Mission menu, "Edit Flight Groups"
          for (int i = 0; i < c.group; ++i) t.Key(kDown);
          t.Keys({kEnter, kTab, kTab});  // the group's screen, its third window
          for (int i = 0; i < item; ++i) t.Key(kDown);
          t.Key(kEnter);
          for (int k : c.keys) t.Key(k);
          t.Keys({kEsc, kEsc, kEsc});  // the editor, the flight-group screen, the chooser
          // marked exactly when a byte changed
          t.Check([original] { EXPECT_EQ(cfg.unsaved(), MissionImage() != original); });
        },
        kLeft, c.after);
  }
}

TEST(OrdersSession, EditsReachExactlyTheirBytes) {
  constexpr size_t kOrder = 0x6A, kSize = 18;
  RunCases(ITEM_ORDERS, {
      {"repeats of order 1 clamp to 255", 0, nullptr,
       Join({{kDown, kDown, kEnter}, Retype("300")}),
       [](Bytes& b) { b[GroupByte(0, kOrder + 2)] = 255; }},
      {"special repeats of order 2", 1, nullptr,
       Join({{kTab, kDown, kDown, kDown, kEnter}, Retype("7")}),
       [](Bytes& b) { b[GroupByte(1, kOrder + kSize + 3)] = 7; }},
      {"a throttle of 12 becomes 0", 2, [](Bytes& b) { b[GroupByte(2, kOrder + 1)] = 12; },
       {kDown, kEnter}, [](Bytes& b) { b[GroupByte(2, kOrder + 1)] = 0; }},
      {"order code of order 3", 0, nullptr, {kTab, kTab, kEnter, kDown, kDown, kDown, kEnter},
       [](Bytes& b) { b[GroupByte(0, kOrder + 2 * kSize)] = 3; }},
      {"A3.2 of order 3", 1, nullptr, Join({{kTab, kTab, kEnd, kEnter}, Retype("65")}),
       [](Bytes& b) { b[GroupByte(1, kOrder + 2 * kSize + 0x11)] = 65; }},
      {"Sub2 of order 1 on a craft type", 0, nullptr,
       {kDown, kDown, kDown, kDown, kDown, kEnter, kDown, kDown, kEnter, kDown, kEnter},
       [](Bytes& b) {
         b[GroupByte(0, kOrder + 0x0E)] = 2;
         b[GroupByte(0, kOrder + 0x0F)] = 1;
       }},
      {"Sub3 of order 2 on group 3", 2, nullptr,
       {kTab, kRight, kDown, kDown, kEnter, kDown, kEnter, kDown, kDown, kEnter},
       [](Bytes& b) {
         b[GroupByte(2, kOrder + kSize + 0x06)] = 1;
         b[GroupByte(2, kOrder + kSize + 0x08)] = 2;
       }},
      {"F1 to group 2, its A1.1", 0, nullptr,
       Join({{kF1, kDown, kEnter, kRight, kRight, kEnter}, Retype("1")}),
       [](Bytes& b) { b[GroupByte(1, kOrder + 4)] = 1; }},
      {"F1 and Esc, then Esc in a field", 0, nullptr, {kF1, kEsc, kDown, kDown, kEnter, kEsc},
       [](Bytes&) {}},
  });
}

TEST(WaypointSession, EditsReachExactlyTheirBytes) {
  constexpr size_t kX = 0xAA, kY = 0xC8, kZ = 0xE6, kOn = 0x104, kHidden = 2 * 14;
  RunCases(ITEM_WAYPOINTS, {
      {"X of Waypoint 3 clamps to 8000", 0, nullptr,
       Join({{kDown, kDown, kDown, kDown, kDown, kDown, kEnter}, Retype("9000"), {kEsc}}),
       [](Bytes& b) { PutWord(b, GroupByte(0, kX + 2 * 6), 8000); }},
      {"Y of the departure point clamps to -8000", 1, nullptr,
       Join({{kUp, kRight, kEnter}, Retype("-9000"), {kEsc}}),
       [](Bytes& b) { PutWord(b, GroupByte(1, kY + 2 * 13), -8000); }},
      {"Z of Arrival Point 1, copied into slot 14 with X and Y", 2, nullptr,
       Join({{kLeft, kLeft, kEnter}, Retype("5")}),
       [](Bytes& b) {
         PutWord(b, GroupByte(2, kZ), 5);
         for (size_t a : {kX, kY, kZ}) {
           b[GroupByte(2, a + kHidden)] = b[GroupByte(2, a)];
           b[GroupByte(2, a + kHidden + 1)] = b[GroupByte(2, a + 1)];
         }
       }},
      {"flag 2 of Waypoint 1 becomes 1", 0,
       [](Bytes& b) { PutWord(b, GroupByte(0, kOn + 2 * 4), 2); }, {kPgDn, kLeft, kEnter},
       [](Bytes& b) { PutWord(b, GroupByte(0, kOn + 2 * 4), 1); }},
      {"Esc keeps a value outside the range", 1,
       [](Bytes& b) { PutWord(b, GroupByte(1, kX + 2), -20000); }, {kDown, kEnter, '1', kEsc},
       [](Bytes&) {}},
      {"F2 to group 3, X of Arrival Point 3", 0, nullptr,
       Join({{kF2, kDown, kDown, kEnter, kDown, kDown, kEnter}, Retype("-1"), {kEsc}}),
       [](Bytes& b) { PutWord(b, GroupByte(2, kX + 4), -1); }},
      {"Waypoint 2 in one go, X, Y and Z", 1, nullptr,
       {kPgDn, kDown, kEnter, '7', kEnter, '-', '8', kTab, '9', kEnter},
       [](Bytes& b) {
         PutWord(b, GroupByte(1, kX + 2 * 5), 7);
         PutWord(b, GroupByte(1, kY + 2 * 5), -8);
         PutWord(b, GroupByte(1, kZ + 2 * 5), 9);
       }},
      {"Space switches the rendezvous point on", 2, nullptr, {kPgDn, kPgDn, ' '},
       [](Bytes& b) { PutWord(b, GroupByte(2, kOn + 2 * 12), 1); }},
  });
}

// The map changes no byte; Enter leaves it on its group and point, where the next edit lands.
TEST(WaypointSession, TheMapChangesNoByteAndEnterLeavesOnItsPoint) {
  constexpr size_t kX = 0xAA;
  const std::vector<int> walk = {kDown, kTab, kEnd, kTab, kTab, kHome, kLeft, kRight, kUp,
                                 kF2, kDown, kEnter, kDown, kF2, kEsc};
  RunCases(ITEM_WAYPOINTS, {
      {"a walk through the map, left with Esc", 0, nullptr, Join({{kF3}, walk, {kEsc}}),
       [](Bytes&) {}},
      {"a walk through the map, left with Enter", 1, nullptr, Join({{kF3}, walk, {kEnter}}),
       [](Bytes&) {}},
      {"Enter on the map's point: X of Arrival Point 3", 0, nullptr,
       Join({{kF3, kDown, kDown, kEnter, kEnter}, Retype("77"), {kEsc}}),
       [](Bytes& b) { PutWord(b, GroupByte(0, kX + 2 * 2), 77); }},
      {"Esc: the editor's own point, X of Arrival Point 2", 0, nullptr,
       Join({{kDown, kF3, kDown, kDown, kEsc, kEnter}, Retype("77"), {kEsc}}),
       [](Bytes& b) { PutWord(b, GroupByte(0, kX + 2 * 1), 77); }},
      {"F2 in the map, Enter: the departure point of group 3", 0, nullptr,
       Join({{kF3, kF2, kDown, kDown, kEnter, kEnd, kEnter, kEnter}, Retype("5"), {kEsc}}),
       [](Bytes& b) { PutWord(b, GroupByte(2, kX + 2 * 13), 5); }},
      {"F2 in the map, Esc: the editor's own group", 0, nullptr,
       Join({{kDown, kF3, kF2, kDown, kEnter, kEsc, kEnter}, Retype("5"), {kEsc}}),
       [](Bytes& b) { PutWord(b, GroupByte(0, kX + 2 * 1), 5); }},
  });
}

TEST(MotherShipsSession, EditsReachExactlyTheirBytes) {
  constexpr size_t kTransport = 0x62;  // (group, method) for each of the four entries
  RunCases(ITEM_MOTHERSHIPS, {
      {"departure from the third group", 0, nullptr,
       {kDown, kEnter, kDown, kEnter, kDown, kDown, kEnter},
       [](Bytes& b) {
         b[GroupByte(0, kTransport + 2)] = 2;
         b[GroupByte(0, kTransport + 3)] = 1;
       }},
      {"arrival by hyperspace keeps the group", 1, nullptr, {kEnter, kEnter},
       [](Bytes& b) { b[GroupByte(1, kTransport + 1)] = 0; }},
      {"Esc in the chooser keeps the group", 2,
       [](Bytes& b) { b[GroupByte(2, kTransport + 7)] = 0; }, {kUp, kEnter, kDown, kEnter, kEsc},
       [](Bytes& b) { b[GroupByte(2, kTransport + 7)] = 1; }},
      {"Esc in the method list on hyperspace", 0,
       [](Bytes& b) { b[GroupByte(0, kTransport + 7)] = 0; }, {kEnd, kEnter, kEsc},
       [](Bytes&) {}},
      {"Esc in the method list on a mother ship, then in the chooser", 1,
       [](Bytes& b) { b[GroupByte(1, kTransport + 5)] = 3; }, {kDown, kDown, kEnter, kEsc, kEsc},
       [](Bytes&) {}},
  });
}

}  // namespace
