// How the editor's screens word a record's values, for the screens themselves and for the
// mission report, which describes a mission in the same words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "mission/goals.h"
#include "mission/group.h"
#include "mission/message.h"

// The fourteen points of a group that the screens show (slot 14 is not shown): their names, and
// the marks the waypoint map draws them with.
constexpr int kShownPoints = 14;
inline constexpr const char* kPointLabels[kShownPoints] = {
    "Arrival Point 1", "Arrival Point 2", "Arrival Point 3", "Arrival Point 4",
    "Waypoint 1",      "Waypoint 2",      "Waypoint 3",      "Waypoint 4",
    "Waypoint 5",      "Waypoint 6",      "Waypoint 7",      "Waypoint 8",
    "Rendezvous Point", "Departure Point",
};
inline constexpr char kPointMarks[] = "abcd12345678RD";
static_assert(sizeof kPointMarks - 1 == kShownPoints);

// The headings of the six end-of-mission texts, which come in pairs.
constexpr int kEndMessagePairs = 3;
inline constexpr const char* kEndMessageHeadings[kEndMessagePairs] = {
    "Primary Mission Complete",
    "Secondary Mission Complete",
    "Primary Mission Failed",
};

// A flight group's start or departure condition: always for condition Always ("ALWAYS" or
// "Always", as the screen has it), "NONE", or the target and the condition, "(3) FG 4 Destroyed".
std::string TriggerText(const TRIGGER& t, const char* always);
// The two forms the screens use: a start condition ("ALWAYS") and a departure ("Always").
std::string StartText(const TRIGGER& t);
std::string DepartText(const TRIGGER& t);
// A flight group's goal: "None", or "Destroyed, 100 %".
std::string GoalText(const GOAL& goal);
// The special craft of a group: "Random", "None" or its number, "02".
std::string SpecialShipText(const GROUP& g);
// A target of an order: "[...]" for none, "FG 4", "Any X-W", "Any Imperial", "GLOBAL Special",
// or "" for a type without meaning.
std::string OrderTargetText(int type, int target);
// A transport entry: "HyperSpace", or the mother ship, "FG (03) ISD Red", or for an index that
// names no group "FG (07) <8>".
std::string TransportText(const TRANSPORT& t);
// A part of a mission goal: "Always", "None", or "FG 2 Destroyed [ 100% ]" in the trigger form.
std::string GoalPartText(const TRIGGER& t);
// The operator between a mission goal's parts: "And" for 1, "Or" for 0, else the number.
std::string GoalOperatorText(int op);
// An extra IFF code's state: "On", "Off" or the number in angle brackets.
std::string IffStateText(int state);

// The text of a send condition, e.g. "ALWAYS", "FG 4 Destroyed", "IFF: Imperial Created",
// written into buf (at most size bytes, always terminated). Returns buf.
char* ConditionText(const SEND& s, char* buf, size_t size);
constexpr size_t kConditionTextSize = 64;  // room for the longest condition text

// The operator between two conditions of a group's start or a message: "AND" for 0, "OR"
// otherwise. padded gives "OR " so that it covers an "AND" drawn before.
const char* OperatorText(int op, bool padded);
// A group's Talk: "OFF" for 0, else "ON".
const char* OnOffText(int talk);
// A group's delay: "02:30".
std::string DelayText(int minutes, int seconds);
// An order's speed: "70% Pwr".
std::string SpeedText(int throttle);
// A group's bonus: its points, "-150".
std::string BonusText(int bonus_points);
