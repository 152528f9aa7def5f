// Missions with radio messages in memory for the message editors' tests.
#pragma once
#include <cstring>
#include <string>

#include "mission/message.h"
#include "mission/tieclass.h"
#include "support/program_state.h"
#include "state/state.h"
#include "support/scripted_terminal.h"

namespace qavtest {

// Message i (0-based) of MakeMessages: "Text <i+1>", "ID <i+1>", both conditions Always, every
// byte the screens do not show, those behind the terminators included, a pattern.
inline MESSAGE NumberedMessage(int i) {
  MESSAGE m;
  uint8_t* p = reinterpret_cast<uint8_t*>(&m);
  for (size_t j = 0; j < sizeof m; ++j) p[j] = static_cast<uint8_t>((i * 90 + j) * 7 % 251 + 1);
  const std::string text = "Text " + std::to_string(i + 1), id = "ID " + std::to_string(i + 1);
  std::memcpy(m.text, text.c_str(), text.size() + 1);
  std::memcpy(m.short_id, id.c_str(), id.size() + 1);
  m.send1.condition = 0;
  m.send2.condition = 0;
  m.send_or = 0;
  return m;
}

// Fresh program state with `groups` groups and `messages` messages of NumberedMessage.
inline void MakeMessages(int groups, int messages) {
  MakeMission(groups);
  MissionFree(msg);
  msg = static_cast<MESSAGE*>(MissionAlloc(messages * sizeof(MESSAGE)));
  for (int i = 0; i < messages; ++i) msg[i] = NumberedMessage(i);
  SetMissionCounts(groups, messages);
}

inline std::string MessageBytes(int first, int count) {
  return std::string(reinterpret_cast<const char*>(msg + first), count * sizeof(MESSAGE));
}

inline std::string RecordBytes(const MESSAGE& m) {
  return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

}  // namespace qavtest
