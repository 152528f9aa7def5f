#include "support/scripted_terminal.h"

#include <cstring>

#include "scrn/console.h"

namespace qavtest {

ScriptedTerminal& ScriptedTerminal::Key(int key) {
  steps_.push_back({key, nullptr});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Keys(std::initializer_list<int> keys) {
  for (int k : keys) Key(k);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Type(const std::string& text) {
  for (unsigned char c : text) Key(c);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Check(std::function<void()> check) {
  steps_.push_back({-1, std::move(check)});
  return *this;
}

int ScriptedTerminal::read_key(const platform::Frame& frame) {
  Screen s;
  std::memcpy(s.data(), frame.cells, s.size());
  frames_.push_back(s);
  last_ = frame;
  while (next_ < steps_.size() && steps_[next_].key < 0) steps_[next_++].check();
  if (next_ >= steps_.size()) throw OutOfKeys{};
  return steps_[next_++].key;
}

namespace {
void ThrowSessionEnded(int status) { throw SessionEnded{status}; }
}  // namespace

TerminalScope::TerminalScope(ScriptedTerminal& t) {
  platform::set_terminal(&t);
  platform::set_exit_handler(&ThrowSessionEnded);
}

TerminalScope::~TerminalScope() {
  platform::set_terminal(nullptr);
  platform::set_exit_handler(nullptr);
}

std::string ScreenText(int col, int row, int len) {
  std::string s;
  for (int i = 0; i < len && col + i <= 80; ++i) s.push_back(static_cast<char>(CharAt(col + i, row)));
  return s;
}

std::string ScreenRow(int row) { return ScreenText(1, row, 80); }

uint8_t AttrAt(int col, int row) { return cell(col, row)[1]; }
uint8_t CharAt(int col, int row) { return cell(col, row)[0]; }

}  // namespace qavtest
