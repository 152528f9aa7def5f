/*
 * Defines the three pull-downs as tables and runs them all through RunPullDown. An entry's
 * position in its table is also the choice that the list returns and the number kept in cfg, so
 * text, action and remembered highlight stay together. A chosen action runs inside the loop, and
 * the menu is then drawn afresh with whatever the action changed. Control goes back to the caller
 * only for a key or click that leaves the menu.
 */
#include "shell/menus.h"

#include <vector>

#include "editors/flights.h"
#include "editors/messages.h"
#include "editors/options.h"
#include "editors/print.h"
#include "editors/undo_keys.h"
#include "scrn/dialog.h"
#include "shell/files.h"
#include "shell/mainscreen.h"

namespace {

// The lambdas capture nothing, so they convert to plain function pointers; they drop results and
// supply arguments where a function does not fit void().
const MenuEntry kFileEntries[] = {
    {"Open Mission", [] { SelectMission(); }},
    {"Save Mission", [] { Save(); }},
    {"Save As", [] { SaveAs(); }},
    {"New Mission", NewMission},
    {"Preferences", FeatureNotEnabled},
    {"About QAV", Info},
    {"Exit", EndProgram},
};

const MenuEntry kMissionEntries[] = {
    {"Global Goals & IFF's", Options},
    {"Edit Flight Groups", [] { SelectFlights(0, 1); }},
    {"Add a Flight Group", [] { AddFlightGroup(); }},
    {"Delete a Flight Group", DeleteFlightGroups},
    {"Briefing Personnel", AlterBriefPeople},
    {"Choose Players Flight", AlterPersonalShip},
    {"Print Selection Menu", [] { PrintSelection(); }},
};

const MenuEntry kMessagesEntries[] = {
    {"Edit Mission Msgs ", [] { MissionMessages(); }},
    {"Edit Radio Msgs ", [] { RadioMessages(); }},
};

// The frame takes the first and last row and each entry one between: rows 2 and 10 leave 3 to 9
// for seven entries. A new entry needs y2 one larger.
const PullDown kFileMenu = {{6, 2, 22, 10}, kFileEntries, &CONFIG::file_choice};
const PullDown kMissionMenu = {{23, 2, 47, 10}, kMissionEntries, &CONFIG::mission_choice};
const PullDown kMessagesMenu = {{45, 2, 70, 5}, kMessagesEntries, &CONFIG::messages_choice, true};

}  // namespace

int RunPullDown(const PullDown& menu, bool (*may_leave)()) {
  std::vector<const char*> names;
  for (const MenuEntry& e : menu.entries) names.push_back(e.text);
  names.push_back("");
  // Counted from the table, as names holds one more item, the closing empty one.
  const int count = static_cast<int>(menu.entries.size());

  TWIN window(menu.at.x1, menu.at.y1, menu.at.x2, menu.at.y2);
  window.SetBoardColor(ATTR(LIGHTCYAN, BLACK));
  window.SetTcolor(CYAN);
  window.SetBcolor(BLUE);
  // A reference into cfg, so the choice outlives this call and the menu reopens on it.
  uint8_t& remembered = cfg.*menu.remembered;
  if (menu.from_top) remembered = 0;
  int current = remembered;
  for (;;) {
    NewMainChoice();
    ClearMainMenu();
    // Undo and redo here draw the main screen and the pull-down again, the panel's counts as
    // they now are.
    const int choice = window.PickList(names.data(), current, [&window, &names] {
      // The redraw uses window.highlighted, not current, because the highlight may have moved
      // since the list was opened.
      return ScreenKey(
          [&window, &names] {
            NewMainChoice();
            ClearMainMenu();
            window.DrawPullDown();
            window.DrawEntries(names.data(), window.highlighted);
          },
          InputFrom::kKeysAndMouse);
    });
    if (choice == TWIN::kClickedOutside) {
      // A click on the title of another menu that can be reached opens it; any other click
      // leaves the menu as it was.
      current = window.highlighted;
      const int title = MenuTitleAt(window.clicked.col, window.clicked.row);
      // The open menu's own title does not count as a change, and without a mission only File can
      // be reached.
      if (title >= 0 && title != cfg.menu && (cfg.file_open || title == MENU_FILE)) {
        cfg.menu = static_cast<uint8_t>(title);
        return kMenuClicked;
      }
      continue;
    }
    if (choice == keys::kEsc && may_leave && !may_leave()) {
      current = window.highlighted;  // back to the menu as it was when Esc was pressed
      continue;
    }
    // Keys and entry numbers share one int, so keys are told apart by being outside 0 to count -
    // 1: with seven entries, 75 and 77 leave the menu and 0 to 6 choose. A table long enough to
    // reach 27 would clash with Esc.
    if (choice == keys::kEsc || choice < 0 || choice >= count) return choice;
    // Stored before the action runs, so the loop comes back to this entry; after Exit is
    // cancelled, for instance, the highlight is still on Exit.
    remembered = static_cast<uint8_t>(choice);
    current = choice;
    ClearKeysRow();  // the keys named there are the menu bar's
    if (menu.entries[choice].action) menu.entries[choice].action();
  }
}

int FileMenu(bool (*may_leave)()) { return RunPullDown(kFileMenu, may_leave); }
int FlightsMenu(bool (*may_leave)()) { return RunPullDown(kMissionMenu, may_leave); }
int MessagesMenu(bool (*may_leave)()) { return RunPullDown(kMessagesMenu, may_leave); }
