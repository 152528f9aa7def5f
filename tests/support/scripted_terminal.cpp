/*
 * Plays a script of keys and checks to the program in place of a real terminal, and reads the
 * screen's cells back for assertions. The builder calls append steps stamped from a running clock;
 * nothing runs until the program asks for input. Then read_key consumes the steps while
 * wait_for_key only looks ahead in them, and both move the simulated time forward. TerminalScope
 * connects a script to the platform layer and must be alive while the program runs.
 */
#include "support/scripted_terminal.h"

#include <algorithm>
#include <cstring>

#include "scrn/console.h"

namespace qavtest {

ScriptedTerminal& ScriptedTerminal::Key(int key) {
  // The gap is added before the stamp: the first key is at 100 ms, and after Pause(500) the next
  // is at 700.
  clock_ += kKeyGapMs;
  steps_.push_back({key, nullptr, clock_});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Pause(long long ms) {
  clock_ += ms;
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Mouse(platform::MouseEvent::Action action, int col, int row) {
  Key(platform::kMouseKey);
  // Key has just appended the step, so back() is the one that needs the event.
  steps_.back().mouse = {action, col, row};
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Click(int col, int row) {
  return Mouse(platform::MouseEvent::kClick, col, row);
}
ScriptedTerminal& ScriptedTerminal::WheelUp(int col, int row) {
  return Mouse(platform::MouseEvent::kWheelUp, col, row);
}
ScriptedTerminal& ScriptedTerminal::WheelDown(int col, int row) {
  return Mouse(platform::MouseEvent::kWheelDown, col, row);
}

ScriptedTerminal& ScriptedTerminal::Keys(std::initializer_list<int> keys) {
  for (int k : keys) Key(k);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Type(const std::string& text) {
  // Unsigned, so that bytes from 0x80 up stay positive; a negative key would be taken for a check.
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
  // Checks at the end of the script have run by now, so they count even when no key follows them.
  if (next_ >= steps_.size()) throw OutOfKeys{};
  const Step& step = steps_[next_++];
  time_ = step.time;
  // An earlier wait may have passed the key's scripted time; the clock must not run backwards.
  now_ = std::max(now_, time_);
  mouse_ = step.mouse;
  return step.key;
}

bool ScriptedTerminal::wait_for_key(int timeout_ms) {
  // Looks ahead with a local index, leaving the checks in between for read_key to run at the
  // prompt.
  size_t k = next_;
  while (k < steps_.size() && steps_[k].key < 0) ++k;
  if (k >= steps_.size()) return true;  // read_key ends the script
  const long long next = std::max(steps_[k].time, now_);
  // With now_ at 100, the next key at 700 and a timeout of 250, two calls return false (350, 600)
  // and the third returns true at 700.
  if (next <= now_ + timeout_ms) {
    now_ = next;
    return true;
  }
  now_ += timeout_ms;
  return false;
}

namespace {
// Leaves the program by unwinding to the test, which reads the status from the exception.
void ThrowSessionEnded(int status) { throw SessionEnded{status}; }
}  // namespace

TerminalScope::TerminalScope(ScriptedTerminal& t) {
  platform::set_terminal(&t);
  platform::set_exit_handler(&ThrowSessionEnded);
}

TerminalScope::~TerminalScope() {
  // Clears rather than restores what was installed, so scopes must not be nested.
  platform::set_terminal(nullptr);
  platform::set_exit_handler(nullptr);
}

std::string ScreenText(int col, int row, int len) {
  std::string s;
  // Stops at the right edge: 5 characters from column 78 give 3.
  for (int i = 0; i < len && col + i <= kScreenCols; ++i)
    s.push_back(static_cast<char>(CharAt(col + i, row)));
  return s;
}

std::string ScreenRow(int row) { return ScreenText(1, row, kScreenCols); }

uint8_t AttrAt(int col, int row) { return cell(col, row)[1]; }
uint8_t CharAt(int col, int row) { return cell(col, row)[0]; }

bool ScreenHas(const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (ScreenRow(row).find(text) != std::string::npos) return true;
  return false;
}

::testing::AssertionResult FrameAt(const Rect& r, char style) {
  const uint8_t* f = style == SINGLE_LINE ? kSingleFrame : kDoubleFrame;
  const struct {
    int col, row;
    BoxPart part;
  } corners[] = {{r.x1, r.y1, TOP_LEFT}, {r.x2, r.y1, TOP_RIGHT}, {r.x2, r.y2, BOTTOM_RIGHT},
                 {r.x1, r.y2, BOTTOM_LEFT}};
  for (const auto& c : corners)
    if (CharAt(c.col, c.row) != f[c.part])
      return ::testing::AssertionFailure() << "(" << c.col << "," << c.row << ") holds "
                                           << int{CharAt(c.col, c.row)} << ", not the corner "
                                           << int{f[c.part]};
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowIs(const Rect& r) {
  text_info ti;
  gettextinfo(&ti);
  if (ti.winleft == r.x1 && ti.wintop == r.y1 && ti.winright == r.x2 && ti.winbottom == r.y2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window is (" << ti.winleft << "," << ti.wintop
                                       << ")-(" << ti.winright << "," << ti.winbottom << ")";
}

}  // namespace qavtest
