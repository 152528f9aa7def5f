#include "editors/messages.h"

#include "shell/main.h"

namespace {
const char* const kMessagesEntries[] = {"Edit Mission Msgs ", "Edit Radio Msgs ", ""};
}  // namespace

int MessagesMenu() {
  PullDown menu(45, 2, 70, 5, kMessagesEntries);
  cfg.messages_choice = 0;
  for (;;) {
    int key = 0;
    // The end-of-mission text editor and the radio message list come with the message editors:
    // until then their entries come back to the menu.
    if (PullDownChoice(menu, cfg.messages_choice, key) < 0) return key;
  }
}
