/*
 * Turns an IFF code into a row of fixed looks, and a colour number into its CSS value or name.
 * IffClass gives the row in kIffLooks, and that row's colour is what CssColour and ColourName
 * take.
 */
#include "report/look.h"

#include "mission/iffcolour.h"
#include "mission/names.h"

namespace report {
namespace {

// The PC text screen's sixteen colours in CSS, by colour number, and their names.
const char* const kCssColours[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};
const char* const kColourNames[16] = {
    "black",     "blue",       "green",       "cyan",       "red",        "magenta",
    "brown",     "light gray", "dark gray",   "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow", "white",
};

constexpr int kYellow = 14, kLightGray = 7;
static_assert(kIffColourNumberCount == 5, "the looks below follow the chooser's five colours");

}  // namespace

// The hollow square's inner path runs against its outer one, so SVG's default nonzero fill leaves
// the hole open.
const IffLook kIffLooks[] = {
    {IffColourNumber(0), "\u25CF", "circle", "m-3.5 0a3.5 3.5 0 1 0 7 0a3.5 3.5 0 1 0-7 0z"},
    {IffColourNumber(1), "\u25A0", "square", "m-3.2-3.2h6.4v6.4h-6.4z"},
    {IffColourNumber(2), "\u25B2", "triangle", "m0-4.4l4.4 7.4h-8.8z"},
    {IffColourNumber(3), "\u25C6", "diamond", "m0-4.6l4.6 4.6-4.6 4.6-4.6-4.6z"},
    {IffColourNumber(4), "\u25BC", "triangle pointing down", "m0 4.4l4.4-7.4h-8.8z"},
    {kYellow, "\u271A", "cross", "m-1.4-4.6h2.8v3.2h3.2v2.8h-3.2v3.2h-2.8v-3.2h-3.2v-2.8h3.2z"},
    {kLightGray, "\u25A1", "hollow square", "m-3.6-3.6h7.2v7.2h-7.2zm1.6 1.6v4h4v-4z"},
};
const int kIffLookCount = sizeof kIffLooks / sizeof kIffLooks[0];
// Without a row for each name and one more, IffClass could index past the end.
static_assert(sizeof kIffLooks / sizeof kIffLooks[0] == kIffNames + 1);

// With seven rows, 5 stays 5, while -1 and 6 both give 6, the last row.
int IffClass(int iff) { return iff >= 0 && iff < kIffNames ? iff : kIffNames; }
// The mask keeps the index in the table: 16 wraps to 0, black.
const char* CssColour(int number) { return kCssColours[number & 15]; }
const char* ColourName(int number) { return kColourNames[number & 15]; }

}  // namespace report
