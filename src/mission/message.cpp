#include "mission/message.h"

#include <cstdio>
#include <cstring>

#include "mission/grouplabel.h"
#include "mission/names.h"

void ClearMessage(MESSAGE* m) {
  std::memset(m, 0, sizeof *m);
  m->send1.target_type = kTargetFlightGroup;
  m->send2.target_type = kTargetFlightGroup;
}

void TemplateMessage(MESSAGE* m) {
  std::memset(m, 0, sizeof *m);
  std::strcpy(m->text, "New Mission Message");
  std::strcpy(m->short_id, "NEW MSG");
}

char* ConditionText(const SEND& s, char* buf, size_t size) {
  if (size == 0) return buf;
  if (s.condition == kConditionAlways) {
    std::snprintf(buf, size, "ALWAYS");
    return buf;
  }
  const CodeName act = NameOf(action, s.condition);
  const char* what = act.c_str();
  switch (s.target_type) {
    case kTargetFlightGroup:
      std::snprintf(buf, size, "FG %s %s", GroupNumberOf(s.target).c_str(), what);
      break;
    case kTargetShipType:
      std::snprintf(buf, size, "%s %s", NameOf(DepShip, s.target).c_str(), what);
      break;
    case kTargetIff:
      std::snprintf(buf, size, "IFF: %s %s", NameOf(IFF, s.target).c_str(), what);
      break;
    default:
      std::snprintf(buf, size, "%s", what);
      break;
  }
  return buf;
}

const char* OperatorText(int8_t send_or, bool padded) {
  if (send_or == 0) return "AND";
  return padded ? "OR " : "OR";
}
