// The key tables against the manual: every key a screen's table binds is named, in bold, in the
// manual's part on that screen, so that the manual, the help screen and the screens keep to one
// set of keys.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "scrn/keyhelp.h"

namespace {

// How the manual names a key in bold.
std::string ManName(int code) {
  struct Named {
    int code;
    const char* name;
  };
  static const Named kNames[] = {
      {keys::kUp, "Up"},         {keys::kDown, "Down"},         {keys::kLeft, "Left"},
      {keys::kRight, "Right"},   {keys::kHome, "Home"},         {keys::kEnd, "End"},
      {keys::kPgUp, "PgUp"},     {keys::kPgDn, "PgDn"},         {keys::kEnter, "Enter"},
      {keys::kEsc, "Esc"},       {keys::kTab, "Tab"},           {keys::kF1, "F1"},
      {keys::kF2, "F2"},         {keys::kF3, "F3"},             {keys::kF5, "F5"},
      {keys::kF6, "F6"},         {keys::kIns, "Ins"},           {keys::kDel, "Del"},
      {keys::kBackspace, "Backspace"}, {keys::kShiftUp, "Shift\\-Up"},
      {keys::kShiftDown, "Shift\\-Down"},
      {keys::kShiftTab, "Shift\\-Tab"}, {keys::kCtrlU, "Ctrl\\-U"}, {keys::kCtrlR, "Ctrl\\-R"},
      {'-', "\\-"},              {'+', "+"},                    {' ', "Space"},
  };
  for (const Named& n : kNames)
    if (n.code == code) return n.name;
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';  // a letter in either case
  return std::string(1, static_cast<char>(code));
}

// The lines of the manual's part headed by a line that starts with heading: up to the next
// part (.SS, .SH) or, for an entry of a list (.TP), the next entry.
std::vector<std::string> Part(const std::vector<std::string>& man, const std::string& heading) {
  std::vector<std::string> part;
  bool in = false, entry = false;
  for (size_t i = 0; i < man.size(); ++i) {
    const std::string& line = man[i];
    if (!in) {
      if (line.rfind(heading, 0) == 0) {
        in = true;
        entry = i > 0 && man[i - 1] == ".TP";
      }
      continue;
    }
    if (line.rfind(".SS", 0) == 0 || line.rfind(".SH", 0) == 0 || (entry && line == ".TP")) break;
    part.push_back(line);
  }
  return part;
}

bool NamesInBold(const std::vector<std::string>& part, const std::string& name) {
  for (const std::string& line : part) {
    std::istringstream words(line);
    std::string macro, first;
    words >> macro >> first;
    if ((macro == ".B" || macro == ".BR") && first == name) return true;
  }
  return false;
}

TEST(KeysAndManual, EveryKeyAScreenBindsIsInItsPartOfTheManual) {
  std::ifstream in(QAV_MAN_PAGE);
  ASSERT_TRUE(in) << QAV_MAN_PAGE;
  std::vector<std::string> man;
  for (std::string line; std::getline(in, line);) man.push_back(line);

  struct Where {
    KeyScreen screen;
    const char* heading;
  } parts[] = {
      {KeyScreen::menu_bar, ".SS Menu bar and pull-down menus"},
      {KeyScreen::open_list, ".B Open Mission"},
      {KeyScreen::chooser, ".SS Flight-group chooser"},
      {KeyScreen::browse, ".B Edit Flight Groups"},
      {KeyScreen::marking, ".B Print Selection Menu"},
      {KeyScreen::exit_question, ".B Exit"},
      {KeyScreen::save_as, ".B Save As"},
      {KeyScreen::fields, ".SS Field editors"},
      {KeyScreen::pick_lists, ".SS Pick lists"},
      {KeyScreen::group, ".SS Flight-group screen"},
      {KeyScreen::waypoints, ".SS Waypoint editor"},
      {KeyScreen::map, ".SS Waypoint map"},
      {KeyScreen::orders, ".SS Orders editor"},
      {KeyScreen::arrival, ".SS Arrival and departure editor"},
      {KeyScreen::end_texts, ".B Edit Mission Msgs"},
      {KeyScreen::radio_list, ".B Edit Radio Msgs"},
      {KeyScreen::radio_message, ".SS Radio message editor"},
      {KeyScreen::goals, ".SS Mission goals screen"},
      {KeyScreen::player, ".B Choose Players Flight"},
      {KeyScreen::briefing, ".B Briefing Personnel"},
      {KeyScreen::every_screen, ".SS Undo and redo"},
  };
  ASSERT_EQ(std::size(parts), AllScreenKeys().size());  // every screen has its part
  for (const Where& w : parts) {
    const std::vector<std::string> part = Part(man, w.heading);
    ASSERT_FALSE(part.empty()) << w.heading;
    for (const KeyUse& use : KeysOf(w.screen).keys)
      for (const KeyBinding& b : use.bind) {
        if (b.code == 0) break;
        EXPECT_TRUE(NamesInBold(part, ManName(b.code)))
            << KeysOf(w.screen).screen << ": " << ManName(b.code) << " is not in " << w.heading;
      }
  }
}

}  // namespace
