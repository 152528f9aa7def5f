/*
 * Shows the fixed About text through the shared dialog code, and holds two text helpers that touch
 * neither screen nor mission; the file picker uses them to fit names and sizes into its rows.
 */
#include "shell/files.h"

#include "scrn/dialog.h"

namespace {

// The About box, WHITE on BLUE.
const TextLine kAboutLines[] = {
    {.x = 13, .y = 4, .text = "Special Thanks to:"},
    {.x = 18, .y = 5, .text = "The mission authors"},
    {.x = 18, .y = 6, .text = "The beta testers"},
    {.x = 18, .y = 7, .text = "The bug reporters"},
    {.x = 45, .y = 5, .text = "The format researchers"},
    {.x = 45, .y = 6, .text = "The documentation writers"},
    {.x = 45, .y = 7, .text = "The game's fan community"},
    {.x = 13, .y = 10, .text = "QAV DEV TEAM MEMBERS"},
    {.x = 18, .y = 11, .text = "Console and terminal layer"},
    {.x = 18, .y = 12, .text = "Mission file reading and writing"},
    {.x = 18, .y = 13, .text = "Flight group and message editors"},
    {.x = 18, .y = 14, .text = "Testing and release"},
    {.x = 13, .y = 16, .text = "Author"},
    {.x = 18, .y = 17, .text = "The QAV project"},
    {.x = 52, .y = 18, .text = "<Wait for Keypress>"},
};
const Dialog kAbout = {.at = {10, 3, 72, 19}, .lines = kAboutLines};

}  // namespace

void Info() { ShowDialog(kAbout); }

std::string CutInMiddle(const std::string& name, int width) {
  if (width <= 0) return "";
  if (name.size() <= static_cast<size_t>(width)) return name;
  // The end takes the odd cell and the "~" comes out of the front half: width 13 gives 7 at the
  // end and 6 - 1 = 5 in front. Width 1 has no room for the mark and keeps just the last
  // character.
  const size_t end = static_cast<size_t>(width - width / 2);
  const size_t start = static_cast<size_t>(width / 2 - (width > 1 ? 1 : 0));
  return name.substr(0, start) + (width > 1 ? "~" : "") + name.substr(name.size() - end);
}

// Commas go in from the right, so an insertion never shifts the places still to come: 1234567 gets
// one at 4, then at 1. Stopping at 0 keeps 804 from becoming ",804".
std::string GroupedNumber(unsigned long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, 1, ',');
  return digits;
}
