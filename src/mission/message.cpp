/*
 * Zeroes a radio message record first, then sets the few fields whose default is not 0.
 */
#include "mission/message.h"

#include <cstring>


void ClearMessage(MESSAGE* m) {
  std::memset(m, 0, sizeof *m);
  // Zeroing leaves target type 0, which depend names "Unknown-00", so both types are set here.
  m->send1.target_type = kTargetFlightGroup;
  m->send2.target_type = kTargetFlightGroup;
}

void TemplateMessage(MESSAGE* m) {
  std::memset(m, 0, sizeof *m);
  std::strcpy(m->text, "New Mission Message");
  std::strcpy(m->short_id, "NEW MSG");
}
