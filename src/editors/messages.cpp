#include "editors/messages.h"

#include "scrn/console.h"
#include "shell/main.h"

namespace {
const char* const kMessagesEntries[] = {"Edit Mission Msgs ", "Edit Radio Msgs ", ""};
constexpr int kMessagesEntryCount = 2;
}  // namespace

int MessagesMenu() {
  TWIN menu(45, 2, 70, 5);
  menu.SetBoardColor(ATTR(LIGHTCYAN, BLACK));
  menu.SetTcolor(CYAN);
  menu.SetBcolor(BLUE);
  cfg.messages_choice = 0;
  for (;;) {
    NewMainChoice(cfg);
    ClearMainMenu();
    int choice = menu.PickList(kMessagesEntries, cfg.messages_choice);
    if (choice == keys::kEsc) return keys::kEsc;
    if (choice < 0 || choice >= kMessagesEntryCount) return choice;
    cfg.messages_choice = static_cast<uint8_t>(choice);
    // The end-of-mission text editor and the radio message list come with the message editors.
  }
}
