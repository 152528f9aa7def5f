// The colour a flight group is shown in, by its IFF code: one rule for the chooser's list, the
// waypoint map and the report. Colours are the PC text screen's sixteen colour numbers (the
// console's colour constants, 0 black to 15 white).
#pragma once

// IFF codes 1 to 5 (Rebel, Imperial, IFF 3, IFF 4, IFF 5): light green, light red, light blue,
// light cyan, light magenta. IFF 6 has none.
inline constexpr int kIffColourNumbers[] = {10, 12, 9, 11, 13};
constexpr int kIffColourNumberCount = sizeof kIffColourNumbers / sizeof kIffColourNumbers[0];
// Where the chooser's list starts: white.
constexpr int kListStartColourNumber = 15;

// The colour of an IFF code, or -1 for a code that has none.
constexpr int IffColourNumber(int iff) {
  return iff >= 0 && iff < kIffColourNumberCount ? kIffColourNumbers[iff] : -1;
}

// The colour of group index of gp in the chooser's list: its IFF's, or for a code without one
// the colour of the group above it, the first group the colour the list starts in.
int GroupColourNumber(int index);
