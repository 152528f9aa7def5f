// Session tests of the shell: banner, main screen, menu bar cycling, File menu, exit.
#include "shell/main.h"
#include "shell/mainscreen.h"
#include "shell/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "mission/tieclass.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"
#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

const std::string kMenuBar =
    "      FILE             Mission               Messages           Animation      ";

constexpr int kNewMissionEntry = 3;

// Keys that open New Mission from the File menu as it first opens (on "Open Mission").
void NewMissionKeys(ScriptedTerminal& t) {
  for (int i = 0; i < kNewMissionEntry; ++i) t.Key(kDown);
  t.Key(kEnter);
}

TEST(ShellSession, BannerThenMainScreenWithFileMenu) {
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(28, 5, 14), "KESTRAVEN 1.07");
    EXPECT_EQ(AttrAt(28, 5), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(28, 16, 25), "Press Any Key to Continue");
    EXPECT_EQ(AttrAt(28, 16), ATTR(WHITE, BLUE));
    EXPECT_TRUE(FrameAt({9, 4, 71, 18}, SINGLE_LINE));
    EXPECT_EQ(AttrAt(72, 10), ATTR(LIGHTGRAY, BLACK));  // shadow over the ▒ background
    EXPECT_EQ(ScreenText(1, 1, 79), kMenuBar.substr(0, 79));
  });
  t.Key(kDown);  // an extended key at the banner is consumed whole
  t.Check([] {
    EXPECT_EQ(ScreenRow(1).substr(0, 79), kMenuBar.substr(0, 79));
    EXPECT_EQ(ScreenText(6, 1, 6), " FILE ");
    EXPECT_EQ(AttrAt(6, 1), ATTR(LIGHTCYAN, BLUE));
    EXPECT_EQ(AttrAt(24, 1), ATTR(DARKGRAY, BLACK));  // no mission: other titles dark
    EXPECT_EQ(AttrAt(65, 1), ATTR(DARKGRAY, BLACK));
    EXPECT_EQ(ScreenRow(2).substr(30), std::string(50, '\xCD'));
    EXPECT_EQ(AttrAt(80, 2), ATTR(CYAN, BLACK));
    EXPECT_EQ(CharAt(1, 3), SHADE);
    EXPECT_EQ(CharAt(80, 24), SHADE);
    EXPECT_EQ(AttrAt(40, 12), ATTR(WHITE, BLACK));
    // Summary panel, labels dark and no values.
    EXPECT_TRUE(FrameAt({5, 16, 35, 20}, SINGLE_LINE));
    EXPECT_EQ(AttrAt(5, 16), ATTR(BLUE, BLUE));
    EXPECT_EQ(ScreenText(7, 17, 8), "MISSION:");
    EXPECT_EQ(ScreenText(7, 18, 8), " GROUPS:");
    EXPECT_EQ(ScreenText(6, 19, 9), "MESSAGES:");
    EXPECT_EQ(AttrAt(7, 17), ATTR(DARKGRAY, BLUE));
    EXPECT_EQ(ScreenText(16, 18, 5), "     ");
    // The File menu under its title.
    EXPECT_TRUE(FrameAt({6, 2, 22, 10}, SINGLE_LINE));
    EXPECT_EQ(ScreenText(7, 3, 14), " Open Mission ");
    EXPECT_EQ(AttrAt(7, 3), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(7, 9, 6), " Exit ");
    EXPECT_EQ(AttrAt(8, 9), ATTR(CYAN, BLACK));
    EXPECT_EQ(cursor_shape(), NOCURSOR);
  });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
  // The exit leaves a cleared screen with the normal cursor.
  EXPECT_EQ(ScreenRow(1), std::string(80, ' '));
  EXPECT_EQ(AttrAt(1, 1), ATTR(LIGHTGRAY, BLACK));
  EXPECT_EQ(cursor_shape(), NORMALCURSOR);
}

TEST(ShellSession, WithoutMissionLeftAndRightStayOnFile) {
  ScriptedTerminal t;
  t.Keys({' ', kLeft, kRight, kLeft});
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_FILE);
    EXPECT_EQ(AttrAt(6, 1), ATTR(LIGHTCYAN, BLUE));
    EXPECT_EQ(ScreenText(7, 3, 14), " Open Mission ");
  });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
}

TEST(ShellSession, WithMissionMenusCycleAndAnimationIsNeverSelected) {
  ScriptedTerminal t;
  t.Key(' ');
  NewMissionKeys(t);
  t.Check([] {
    EXPECT_EQ(cfg.file_open, 1);
    EXPECT_EQ(AttrAt(24, 1), ATTR(LIGHTCYAN, BLACK));  // titles lit once a mission is open
    EXPECT_EQ(ScreenText(16, 17, 11), "NEWFILE.TIE");
    EXPECT_EQ(AttrAt(16, 17), ATTR(LIGHTGREEN, BLUE));
    EXPECT_EQ(ScreenText(16, 18, 2), "1 ");
    EXPECT_EQ(ScreenText(16, 19, 2), "1 ");
    EXPECT_EQ(AttrAt(7, 17), ATTR(WHITE, BLUE));
    EXPECT_EQ(ScreenText(7, 6, 13), " New Mission ");  // the menu reopens on the entry chosen
    EXPECT_EQ(AttrAt(7, 6), ATTR(YELLOW, BLUE));
  });
  t.Key(kLeft);  // FILE -> Messages
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_MESSAGES);
    EXPECT_EQ(ScreenText(45, 1, 10), " Messages ");
    EXPECT_EQ(AttrAt(45, 1), ATTR(LIGHTCYAN, BLUE));
    EXPECT_EQ(AttrAt(6, 1), ATTR(LIGHTCYAN, BLACK));
  });
  t.Key(kRight);  // Messages -> FILE
  t.Check([] { EXPECT_EQ(cfg.menu, MENU_FILE); });
  t.Key(kRight);  // FILE -> Mission
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_MISSION);
    EXPECT_EQ(ScreenText(23, 1, 9), " Mission ");
    EXPECT_EQ(AttrAt(23, 1), ATTR(LIGHTCYAN, BLUE));
  });
  t.Key(kRight);  // Mission -> Messages
  t.Check([] { EXPECT_EQ(cfg.menu, MENU_MESSAGES); });
  t.Key(kRight);  // Messages -> FILE, never Animation
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_FILE);
    EXPECT_EQ(AttrAt(65, 1), ATTR(LIGHTCYAN, BLACK));
  });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
}

TEST(ShellSession, AClickOnAMenuTitleOpensThatMenu) {
  ScriptedTerminal t;
  t.Key(' ');
  t.Click(26, 1);  // Mission, with no mission open: nothing
  t.Check([] { EXPECT_EQ(cfg.menu, MENU_FILE); });
  NewMissionKeys(t);
  t.Click(26, 1);  // Mission
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_MISSION);
    EXPECT_EQ(AttrAt(23, 1), ATTR(LIGHTCYAN, BLUE));
    EXPECT_TRUE(FrameAt({23, 2, 47, 10}, SINGLE_LINE));
  });
  t.Click(24, 5);  // "Add a Flight Group" highlighted
  t.Click(66, 1);  // Animation: nothing
  t.Click(70, 20);  // the background: nothing
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_MISSION);
    EXPECT_EQ(ScreenText(24, 5, 20), " Add a Flight Group ");
    EXPECT_EQ(AttrAt(24, 5), ATTR(YELLOW, BLUE));
  });
  t.Click(50, 1);  // Messages
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_MESSAGES);
    EXPECT_TRUE(FrameAt({45, 2, 70, 5}, SINGLE_LINE));
  });
  t.Click(8, 1);  // FILE
  t.Check([] { EXPECT_EQ(cfg.menu, MENU_FILE); });
  t.Click(10, 9).Click(10, 9);  // Exit, twice: chosen as Enter chooses it
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST(ShellSession, MessagesMenuKeepsItsEntryOnlyWhileOpen) {
  ScriptedTerminal t;
  t.Key(' ');
  NewMissionKeys(t);
  t.Key(kLeft);  // FILE -> Messages
  t.Check([] {
    EXPECT_TRUE(FrameAt({45, 2, 70, 5}, SINGLE_LINE));
    EXPECT_EQ(AttrAt(45, 2), ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(ScreenText(46, 3, 20), " Edit Mission Msgs  ");
    EXPECT_EQ(AttrAt(46, 3), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(46, 4, 18), " Edit Radio Msgs  ");
    EXPECT_EQ(AttrAt(46, 4), ATTR(CYAN, BLACK));
  });
  t.Keys({kDown, kEnter});  // the radio message list
  t.Check([] { EXPECT_EQ(ScreenText(29, 1, 22), "RADIO MESSAGES BUILDER"); });
  t.Key(kEsc);  // back to the menu, on the entry just used
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_MESSAGES);
    EXPECT_EQ(AttrAt(46, 4), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(46, 3), ATTR(CYAN, BLACK));
  });
  t.Keys({kRight, kLeft});  // away and back: the first entry again
  t.Check([] {
    EXPECT_EQ(cfg.menu, MENU_MESSAGES);
    EXPECT_EQ(AttrAt(46, 3), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(46, 4), ATTR(CYAN, BLACK));
  });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST(ShellSession, EscInEveryMenuEndsTheProgram) {
  for (int rights = 0; rights < 3; ++rights) {
    ScriptedTerminal t;
    t.Key(' ');
    NewMissionKeys(t);
    for (int i = 0; i < rights; ++i) t.Key(kRight);
    t.Key(kEsc);
    EXPECT_EQ(RunSession(t), 1) << rights;
    EXPECT_EQ(t.keys_left(), 0u);
  }
}

TEST(ShellSession, FileMenuWrapsAndRemembersChoice) {
  ScriptedTerminal t;
  t.Keys({' ', kUp});
  t.Check([] { EXPECT_EQ(AttrAt(7, 9), ATTR(YELLOW, BLUE)); });  // Up on the first: Exit
  t.Key(kDown);
  t.Check([] { EXPECT_EQ(AttrAt(7, 3), ATTR(YELLOW, BLUE)); });  // Down on Exit: the first
  t.Keys({kUp, kUp, kEnter});                                    // About QAV
  t.Check([] {
    EXPECT_EQ(ScreenText(13, 4, 18), "Special Thanks to:");
    EXPECT_EQ(ScreenText(13, 10, 20), "QAV DEV TEAM MEMBERS");
    EXPECT_EQ(ScreenText(13, 16, 6), "Author");
    EXPECT_EQ(ScreenText(52, 18, 19), "<Wait for Keypress>");
    EXPECT_EQ(AttrAt(52, 18), ATTR(WHITE, BLUE));
    EXPECT_TRUE(FrameAt({10, 3, 72, 19}, SINGLE_LINE));
  });
  t.Key('q');
  t.Check([] {
    EXPECT_EQ(cfg.file_choice, 5);
    EXPECT_EQ(ScreenText(7, 8, 11), " About QAV ");
    EXPECT_EQ(AttrAt(7, 8), ATTR(YELLOW, BLUE));
  });
  t.Keys({kUp, kEnter});  // Preferences
  t.Check([] {
    EXPECT_EQ(ScreenText(22, 10, 35), "FEATURE NOT ENABLED IN THIS VERSION");
    EXPECT_EQ(AttrAt(22, 10), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(19, 8), ATTR(YELLOW, BLUE));
  });
  t.Key(kF1);
  t.Check([] { EXPECT_EQ(cfg.file_choice, 4); });
  t.Keys({kDown, kDown, kEnter});  // Exit
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST(ShellSession, ExitPromptAcceptsYesNoOrEsc) {
  TempDir dir;
  ScriptedTerminal t;
  t.Key(' ');
  t.Check([] {
    NewMissionNamed("MINE.TIE");
    ChangeMission();
  });
  t.Key(kEsc);
  t.Check([] {
    EXPECT_EQ(ScreenText(22, 6, 8), "WARNING:");
    EXPECT_EQ(AttrAt(22, 6), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(28, 9, 22), "Information Not Saved!");
    EXPECT_EQ(ScreenText(26, 11, 26), "Save before exiting (Y/N)?");
    EXPECT_EQ(AttrAt(26, 11), ATTR(LIGHTCYAN, BLUE));
    EXPECT_EQ(ScreenText(26, 13, 27), "Esc goes back to the editor");
    EXPECT_EQ(AttrAt(26, 13), ATTR(LIGHTCYAN, BLUE));
    EXPECT_TRUE(FrameAt({22, 7, 55, 14}, SINGLE_LINE));
    EXPECT_EQ(AttrAt(22, 7), ATTR(LIGHTGREEN, BLUE));
  });
  t.Keys({'x', kEnter, kDown});
  t.Check([] { EXPECT_EQ(ScreenText(26, 11, 26), "Save before exiting (Y/N)?"); });
  t.Key('n');
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

// Esc at the exit question goes back to where the question was asked from, with the screen as it
// was: nothing saved, nothing lost. Both ways out ask: Esc in a pull-down and the Exit entry.
TEST(ShellSession, EscAtTheExitQuestionGoesBackAsItWas) {
  TempDir dir;
  WriteBytes("MINE.TIE", MissionBytes(1, 1, 0));
  for (const bool by_exit_entry : {false, true}) {
    ScriptedTerminal t;
    Screen before{};
    t.Keys({' ', kEnter});  // File menu: Open Mission
    PickKeys(t, "MINE.TIE");
    t.Check(ChangeMission);
    if (by_exit_entry) {
      t.Key(kUp);  // Exit
    } else {
      t.Keys({kRight, kDown, kDown});  // the Mission menu, on its third entry
    }
    t.Check([&before] { std::copy(V, V + sizeof V, before.begin()); });
    t.Key(by_exit_entry ? kEnter : kEsc);
    t.Check([] { EXPECT_EQ(ScreenText(26, 11, 26), "Save before exiting (Y/N)?"); });
    t.Key(kEsc);
    t.Check([&before, by_exit_entry] {
      EXPECT_TRUE(std::equal(before.begin(), before.end(), V)) << by_exit_entry;
      EXPECT_EQ(cfg.unsaved(), 1);
    });
    // Asked again, the question still ends the program.
    t.Keys({by_exit_entry ? kEnter : kEsc, 'N'});
    EXPECT_EQ(RunSession(t), 1) << by_exit_entry;
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(ReadBytes("MINE.TIE"), MissionBytes(1, 1, 0));
  }
}

// The bottom row of the main screen names the menu bar's keys; F1 in a pull-down, in the Open
// list and in the chooser shows the keys of every screen until any key, which gives back the
// screen as it was and does nothing else.
TEST(ShellSession, F1ShowsTheKeysAndAnyKeyGivesBackTheScreen) {
  TempDir dir;
  WriteBytes("MINE.TIE", MissionBytes(3, 1, 0));
  ScriptedTerminal t;
  auto help_and_back = [&t](int close) {
    auto before = std::make_shared<Screen>();
    t.Check([before] { std::copy(V, V + sizeof V, before->begin()); });
    t.Key(kF1);
    t.Check([] {
      EXPECT_EQ(ScreenText(1, 1, 8), "QAV keys");
      EXPECT_TRUE(ScreenHas("Menu bar"));
    });
    for (int page = 1; page < KeysHelpPages(); ++page) t.Key(' ');
    t.Key(close);
    t.Check([before] { EXPECT_TRUE(std::equal(before->begin(), before->end(), V)); });
  };
  t.Key(' ');
  t.Check([] {
    EXPECT_EQ(ScreenRow(25).substr(0, 79),
              "Left/Right menu  Up/Down entry  Enter choose  Esc exit  F1 keys" + std::string(16, ' '));
    EXPECT_EQ(AttrAt(1, 25), ATTR(WHITE, BLUE));
  });
  help_and_back(kDown);  // the File menu; the Down closes the help and does not move
  t.Key(kEnter);         // Open Mission
  help_and_back(kEnter);  // the Open list; the Enter opens nothing
  t.Key(kEnter);          // MINE.TIE
  t.Keys({kRight, kDown, kEnter});  // Edit Flight Groups: the chooser
  t.Key(kDown);
  help_and_back(kEsc);  // the chooser, on the second group
  t.Keys({kEsc, kEsc});  // the chooser, then the program
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST(ShellSession, NoPromptWhenNothingIsUnsaved) {
  ScriptedTerminal t{' ', kUp, kEnter};  // Exit entry
  EXPECT_EQ(RunSession(t), 1);
}

TEST(ShellModSelect, CyclesOnlyWithMissionOpen) {
  ResetProgramState();
  struct Case { uint8_t open, menu; int key; uint8_t after; } cases[] = {
      {0, MENU_FILE, keys::kLeft, MENU_FILE},         {0, MENU_FILE, keys::kRight, MENU_FILE},
      {1, MENU_FILE, keys::kLeft, MENU_MESSAGES},     {1, MENU_MESSAGES, keys::kRight, MENU_FILE},
      {1, MENU_MISSION, keys::kLeft, MENU_FILE},      {1, MENU_MISSION, keys::kRight, MENU_MESSAGES},
      {1, MENU_MISSION, keys::kEsc, MENU_MISSION},    {1, MENU_FILE, 3, MENU_FILE},
  };
  for (const Case& c : cases) {
    cfg.file_open = c.open;
    cfg.menu = c.menu;
    EXPECT_EQ(ModSelect(c.key), c.key);
    EXPECT_EQ(cfg.menu, c.after);
  }
}

}  // namespace

namespace {

TEST(ShellPanel, LongMissionNameStaysInsidePanel) {
  struct Case { const char* name; const char* shown; } cases[] = {
      {"PATROL.TIE", "PATROL.TIE         "},
      {"Nineteen chars.tie", "Nineteen chars.tie "},
      {"Convoy Escort Long Name.tie", "Convoy Escort Long~"},
      {"\xC3\xA9t\xC3\xA9.tie", "\x82t\x82.tie            "},  // UTF-8: one cell a character
      {"\xC3\x89t\xC3\xA9 \xE2\x82\xAC Long Names.tie", "\x90t\x82 ? Long Names.t~"},
      {"Latin-1 \xE9t\xE9.tie", "Latin-1 ?t?.tie    "},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    cfg.file_open = 1;
    std::snprintf(cfg.found.ff_name, sizeof cfg.found.ff_name, "%s", c.name);
    ClearMainMenu();
    EXPECT_EQ(ScreenText(16, 17, 19), c.shown);
    EXPECT_EQ(CharAt(35, 17), 0xB3);  // the panel's right edge
  }
}

}  // namespace
