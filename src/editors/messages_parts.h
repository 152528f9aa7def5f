// What the radio message list and the radio message editor draw alike.
#pragma once
#include "mission/message.h"

// The message frame: seven lines of 80 characters from column 1 of `row`, a single-line frame
// around five blank lines, in the colours in force. It blanks whatever the rows held.
void DrawMessageFrame(int row);

// The text of a send condition as both screens show it ("ALWAYS", "FG 4 Destroyed", ...).
class SendText {
 public:
  explicit SendText(const SEND& s) { ConditionText(s, text_, sizeof text_); }
  const char* c_str() const { return text_; }

 private:
  char text_[kConditionTextSize];
};
