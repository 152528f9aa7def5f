// What the radio message list and the radio message editor draw alike.
#pragma once
#include "mission/message.h"
#include "mission/wording.h"

// The message frame: kFrameRows rows from row across the screen, a single-line frame around five
// blank lines, all in attr. It blanks whatever the rows held.
constexpr int kFrameRows = 7;
void DrawMessageFrame(int row, int attr);

// The text of a send condition as both screens show it ("ALWAYS", "FG 4 Destroyed", ...).
class SendText {
 public:
  explicit SendText(const SEND& s) { ConditionText(s, text_, sizeof text_); }
  const char* c_str() const { return text_; }

 private:
  char text_[kConditionTextSize];
};
