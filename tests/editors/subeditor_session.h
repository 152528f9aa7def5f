// Whole-program sessions that open a mission file, edit a group through one of the editors of
// the flight-group screen's third window, save, and hand back the saved bytes.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/main.h"
#include "support/session.h"

namespace qavtest {

using Bytes = std::vector<uint8_t>;

constexpr size_t kGroupsAt = 456;  // the header's size
constexpr size_t kRecord = 292;    // one flight group
constexpr int kFixtureGroups = 3;

// The items of the flight-group screen's third window.
enum { ITEM_WAYPOINTS, ITEM_ORDERS, ITEM_MOTHERSHIPS };

constexpr size_t GroupByte(int group, size_t offset) { return kGroupsAt + group * kRecord + offset; }

// Three groups, one message and five trailing bytes; every byte not fixed by the header follows
// a pattern, so that a stray write shows.
inline Bytes SubeditorFixture() {
  Bytes b(kGroupsAt + kFixtureGroups * kRecord + 90 + 84 + 818 + 5);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
  b[0] = b[1] = 0xFF;
  b[2] = kFixtureGroups, b[3] = 0;
  b[4] = 1, b[5] = 0;
  return b;
}

inline void PutWord(Bytes& b, size_t at, int value) {
  b[at] = static_cast<uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Clears a number field of up to six characters, types text and Enter.
inline std::vector<int> Retype(const std::string& text) {
  std::vector<int> keys(6, kBackspace);
  for (char c : text) keys.push_back(static_cast<unsigned char>(c));
  keys.push_back(kEnter);
  return keys;
}

inline std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
  return keys;
}

// A private current directory for one session.
class SessionDir {
 public:
  SessionDir() {
    char pattern[] = "/tmp/qav_subeditor_XXXXXX";
    path_ = mkdtemp(pattern);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~SessionDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(path_);
  }
  SessionDir(const SessionDir&) = delete;
  SessionDir& operator=(const SessionDir&) = delete;

 private:
  std::filesystem::path path_, old_;
};

// Opens FIX.TIE holding original, then the flight-group screen of group (0-based), Enter on the
// item, the keys; then Esc out of the editor, the screen and the chooser, "Save Mission" and the
// exit. Returns the saved file.
inline Bytes EditThroughItem(const Bytes& original, int group, int item,
                             const std::vector<int>& keys) {
  SessionDir dir;
  std::ofstream("FIX.TIE", std::ios::binary)
      .write(reinterpret_cast<const char*>(original.data()),
             static_cast<std::streamsize>(original.size()));
  ScriptedTerminal t;
  t.Keys({' ', kEnter, kEnter});     // banner; "Open Mission", the only file
  t.Keys({kRight, kDown, kEnter});   // Mission menu, "Edit Flight Groups"
  for (int i = 0; i < group; ++i) t.Key(kDown);
  t.Keys({kEnter, kTab, kTab});      // the group's screen, its third window
  for (int i = 0; i < item; ++i) t.Key(kDown);
  t.Key(kEnter);
  for (int k : keys) t.Key(k);
  t.Keys({kEsc, kEsc, kEsc});        // the editor, the flight-group screen, the chooser
  t.Check([] { EXPECT_EQ(cfg.unsaved, 1); });
  t.Keys({kLeft, kDown, kEnter});    // File menu, "Save Mission"
  t.Check([] { EXPECT_EQ(cfg.unsaved, 0); });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
  std::ifstream in("FIX.TIE", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every byte of saved equals expected.
inline void ExpectSameBytes(const Bytes& saved, const Bytes& expected) {
  ASSERT_EQ(saved.size(), expected.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i], expected[i]) << "byte " << i;
}

}  // namespace qavtest
