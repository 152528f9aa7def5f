// A terminal for tests: keys come from a script, every presented frame is kept, and checks can
// run at any prompt. Running out of keys throws OutOfKeys, so a test fails instead of hanging.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/terminal.h"
#include "scrn/twclass.h"
#include "support/script_keys.h"

namespace qavtest {

struct OutOfKeys {};
struct SessionEnded {
  int status;
};

using Screen = std::array<uint8_t, platform::kScreenBytes>;

class ScriptedTerminal : public platform::Terminal {
 public:
  ScriptedTerminal() = default;
  ScriptedTerminal(std::initializer_list<int> keys) { Keys(keys); }

  ScriptedTerminal& Key(int key);
  ScriptedTerminal& Keys(std::initializer_list<int> keys);
  ScriptedTerminal& Type(const std::string& text);  // ordinary keys, one per character
  // Runs check at the prompt where the next scripted key would be read.
  ScriptedTerminal& Check(std::function<void()> check);
  // Mouse reports: a click of the first button, a step of the wheel, over a cell (1-based).
  ScriptedTerminal& Click(int col, int row);
  ScriptedTerminal& WheelUp(int col = 1, int row = 1);
  ScriptedTerminal& WheelDown(int col = 1, int row = 1);
  // Keys come kKeyGapMs apart on the terminal's clock; a pause makes the gap before the next
  // key longer.
  static constexpr long long kKeyGapMs = 100;
  ScriptedTerminal& Pause(long long ms);

  int read_key(const platform::Frame& frame) override;
  platform::MouseEvent mouse() const override { return mouse_; }
  int64_t key_time_ms() const override { return time_; }
  // The clock runs on while the program waits without reading a key: a pause in the script is
  // time the program sees input idle.
  int64_t now_ms() const override { return now_; }
  bool wait_for_key(int timeout_ms) override;

  // Frames presented so far, one per prompt.
  const std::vector<Screen>& frames() const { return frames_; }
  const platform::Frame& last_frame() const { return last_; }
  size_t keys_left() const { return steps_.size() - next_; }

 private:
  struct Step {
    int key;  // -1 for a check
    std::function<void()> check;
    long long time = 0;
    platform::MouseEvent mouse{};
  };
  ScriptedTerminal& Mouse(platform::MouseEvent::Action action, int col, int row);
  std::vector<Step> steps_;
  size_t next_ = 0;
  long long clock_ = 0;  // the time of the last key scripted
  long long time_ = 0;   // the time of the last key read
  long long now_ = 0;    // the time now: the last key's, or later after a wait
  platform::MouseEvent mouse_{};
  std::vector<Screen> frames_;
  platform::Frame last_{};
};

// Installs a scripted terminal and an exit handler that throws SessionEnded for the lifetime
// of the object.
class TerminalScope {
 public:
  explicit TerminalScope(ScriptedTerminal& t);
  ~TerminalScope();
};

// Text of the current screen V: len characters from (col, row), as code page 437 bytes.
std::string ScreenText(int col, int row, int len);
// The whole row, 80 characters.
std::string ScreenRow(int row);
uint8_t AttrAt(int col, int row);
uint8_t CharAt(int col, int row);
// Whether text appears anywhere on the screen.
bool ScreenHas(const std::string& text);

// The four corners of a frame of this style (SINGLE_LINE or DOUBLE_LINE) are at the corners of
// r; use as EXPECT_TRUE(FrameAt(...)).
::testing::AssertionResult FrameAt(const Rect& r, char style);
// The console window is r (screen positions).
::testing::AssertionResult WindowIs(const Rect& r);

}  // namespace qavtest
