// Key scripts and the run with keys that the tests of the order, waypoint and arrival/departure
// editors share.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/scripted_terminal.h"

namespace qavtest {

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

// Runs an editor with the keys, check at the prompt after them, then Esc; every key is read.
inline void RunWithKeys(const std::function<void()>& editor, const std::vector<int>& keys,
                        std::function<void()> check) {
  ScriptedTerminal t;
  for (int k : keys) t.Key(k);
  t.Check(std::move(check));
  t.Key(kEsc);
  TerminalScope scope(t);
  editor();
  EXPECT_EQ(t.keys_left(), 0u);
}

}  // namespace qavtest
