// Key scripts shared by the tests of the order, waypoint and arrival/departure editors.
#pragma once
#include <initializer_list>
#include <string>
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

}  // namespace qavtest
