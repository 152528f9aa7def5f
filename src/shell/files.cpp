#include "shell/files.h"

#include <cstring>

#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {

enum FileEntry { OPEN_MISSION, SAVE_MISSION, SAVE_AS, NEW_MISSION, PREFERENCES, ABOUT, EXIT };
const char* const kFileEntries[] = {"Open Mission", "Save Mission", "Save As",  "New Mission",
                                    "Preferences",  "About QAV",    "Exit",     ""};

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

void Notice(const char* text, int x) {
  window(1, 1, 80, 25);
  box(19, 8, 60, 12, SINGLE_LINE, ATTR(YELLOW, BLUE));
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(x > 0 ? x : 40 - static_cast<int>(std::strlen(text)) / 2, 10);
  cprintf("%s", text);
  WaitForKey();
  textbackground(BLACK);
}

void FeatureNotEnabled() { Notice("FEATURE NOT ENABLED IN THIS VERSION", 22); }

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
  PullDown menu(6, 2, 22, 10, kFileEntries);
  for (;;) {
    int key = 0;
    switch (PullDownChoice(menu, cfg.file_choice, key)) {
      case -1: return key;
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
