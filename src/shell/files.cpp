#include "shell/files.h"

#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {

enum FileEntry { OPEN_MISSION, SAVE_MISSION, SAVE_AS, NEW_MISSION, PREFERENCES, ABOUT, EXIT };
const char* const kFileEntries[] = {"Open Mission", "Save Mission", "Save As",  "New Mission",
                                    "Preferences",  "About QAV",    "Exit",     ""};
constexpr int kFileEntryCount = EXIT + 1;

struct Placed {
  int x, y;
  const char* text;
};

// The About box, WHITE on BLUE inside box (10,3)-(72,19).
const Placed kAboutLines[] = {
    {13, 4, "Special Thanks to:"},
    {18, 5, "The mission authors"},
    {18, 6, "The beta testers"},
    {18, 7, "The bug reporters"},
    {45, 5, "The format researchers"},
    {45, 6, "The documentation writers"},
    {45, 7, "The game's fan community"},
    {13, 10, "QAV DEV TEAM MEMBERS"},
    {18, 11, "Console and terminal layer"},
    {18, 12, "Mission file reading and writing"},
    {18, 13, "Flight group and message editors"},
    {18, 14, "Testing and release"},
    {13, 16, "Author"},
    {18, 17, "The QAV project"},
    {52, 18, "<Wait for Keypress>"},
};

}  // namespace

// The notice shown for features this version does not have.
void FeatureNotEnabled() {
  window(1, 1, 80, 25);
  box(19, 8, 60, 12, SINGLE_LINE, ATTR(YELLOW, BLUE));
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(22, 10);
  cprintf("FEATURE NOT ENABLED IN THIS VERSION");
  WaitForKey();
  textbackground(BLACK);
}

void Info() {
  window(1, 1, 80, 25);
  box(10, 3, 72, 19, SINGLE_LINE, ATTR(WHITE, BLUE));
  textcolor(WHITE);
  textbackground(BLUE);
  for (const Placed& line : kAboutLines) {
    gotoxy(line.x, line.y);
    cprintf("%s", line.text);
  }
  WaitForKey();
}

int FileMenu(CONFIG& cfg) {
  TWIN menu(6, 2, 22, 10);
  menu.SetBoardColor(ATTR(LIGHTCYAN, BLACK));
  menu.SetTcolor(CYAN);
  menu.SetBcolor(BLUE);
  for (;;) {
    NewMainChoice(cfg);
    ClearMainMenu();
    int choice = menu.PickList(kFileEntries, cfg.file_choice);
    if (choice == keys::kEsc) return keys::kEsc;
    if (choice < 0 || choice >= kFileEntryCount) return choice;
    cfg.file_choice = static_cast<uint8_t>(choice);
    switch (choice) {
      case OPEN_MISSION: SelectMission(tie, cfg); break;
      case SAVE_MISSION: Save(cfg); break;
      case SAVE_AS: SaveAs(cfg); break;
      case NEW_MISSION: NewMission(cfg); break;
      case PREFERENCES: FeatureNotEnabled(); break;
      case ABOUT: Info(); break;
      case EXIT: EndProgram();
    }
  }
}
