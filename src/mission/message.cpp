/*
 * Fills message records with one of two sets of defaults and words their send conditions.
 */
#include "mission/message.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "mission/names.h"
#include "mission/target.h"

void ClearMessage(MESSAGE* m) {
  std::memset(m, 0, sizeof *m);
  m->send1.target_type = kTargetFlightGroup;
  m->send2.target_type = kTargetFlightGroup;
}

// Both target types stay 0 here, unlike in ClearMessage.
void TemplateMessage(MESSAGE* m) {
  std::memset(m, 0, sizeof *m);
  std::strcpy(m->text, "New Mission Message");
  std::strcpy(m->short_id, "NEW MSG");
}

char* ConditionText(const SEND& s, char* buf, size_t size) {
  // No room even for the terminator: buf is left untouched.
  if (size == 0) return buf;
  // Always takes no target, so no prefix is built.
  if (s.condition == kConditionAlways) {
    std::snprintf(buf, size, "ALWAYS");
    return buf;
  }
  const std::string target = TargetPrefix(s.target_type, s.target, kMessageTarget);
  std::snprintf(buf, size, "%s%s", target.c_str(), NameOf(action, s.condition).c_str());
  return buf;
}

const char* OperatorText(int8_t send_or, bool padded) {
  if (send_or == 0) return "AND";
  return padded ? "OR " : "OR";
}
