// The radio-message record (90 bytes, byte fields only) and its two sets of defaults.
#pragma once
#include <cstddef>
#include <cstdint>

#include "mission/codes.h"

// A send condition: the first three bytes of a TRIGGER.
struct SEND {
  int8_t condition;    // index into action; kConditionAlways "Always"
  int8_t target_type;  // index into depend
  int8_t target;       // by target_type: flight-group, DepShip or IFF index
};
static_assert(sizeof(SEND) == 3);
static_assert(offsetof(SEND, condition) == 0);
static_assert(offsetof(SEND, target_type) == 1);
static_assert(offsetof(SEND, target) == 2);

constexpr int kMessageTextSize = 64;
constexpr int kShortIdSize = 16;

struct MESSAGE {
  uint8_t byte_00;  // not interpreted
  uint8_t byte_01;  // not interpreted
  char text[kMessageTextSize];
  SEND send1;
  int8_t send_or;   // 0 AND, otherwise OR
  SEND send2;
  int8_t byte_73;   // not interpreted
  char short_id[kShortIdSize];
};
static_assert(sizeof(MESSAGE) == 90);
static_assert(offsetof(MESSAGE, byte_00) == 0);
static_assert(offsetof(MESSAGE, byte_01) == 1);
static_assert(offsetof(MESSAGE, text) == 2);
static_assert(offsetof(MESSAGE, send1) == 66);
static_assert(offsetof(MESSAGE, send_or) == 69);
static_assert(offsetof(MESSAGE, send2) == 70);
static_assert(offsetof(MESSAGE, byte_73) == 73);
static_assert(offsetof(MESSAGE, short_id) == 74);

// A message inserted from the message list: empty texts, both conditions "Always" on a flight
// group, operator AND, every other byte 0.
void ClearMessage(MESSAGE* m);
// The one message of a new mission: "New Mission Message" / "NEW MSG", every other byte 0.
void TemplateMessage(MESSAGE* m);
