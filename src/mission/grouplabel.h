// How a flight group named by a stored index is shown on every screen: triggers, orders,
// message conditions, goals, transports. Indices are 0-based positions in gp; screens show
// index + 1.
#pragma once

// A group's name, craft or number, or, for an index that names no group of the mission (negative,
// or at or past the last group after a deletion), the group's number (index + 1) in angle
// brackets, e.g. "<6>". gp is never read past its end.
class GroupLabel {
 public:
  const char* c_str() const { return text_; }
  bool named() const { return named_; }

 private:
  friend GroupLabel GroupNameOf(long index);
  friend GroupLabel GroupCraftOf(long index);
  friend GroupLabel GroupNumberOf(long index);
  char text_[24] = {};  // a name of up to 11 characters, or a number
  bool named_ = false;
};
GroupLabel GroupNameOf(long index);    // "Red", or "<6>"
GroupLabel GroupCraftOf(long index);   // "T/F", or "<6>"
GroupLabel GroupNumberOf(long index);  // "6", or "<6>": the form of "FG 6" in every screen
