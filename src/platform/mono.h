// How a cell shows on a terminal without colours (vt100): the attributes that keep apart what
// the colours mean. A pure table, kept apart from the terminal so that it is tested without one.
#pragma once
#include <cstdint>

namespace platform {

enum MonoAttribute : unsigned {
  kMonoPlain = 0,
  kMonoBold = 1,
  kMonoUnderline = 2,
  kMonoDim = 4,
  kMonoReverse = 8,
};

// The attributes of a cell of this DOS attribute. Any background shows as reverse video, which
// is every highlight bar of the program; a foreground on black as the attributes that tell the
// IFF codes apart (light green, light red, light blue, light cyan, light magenta: each its own)
// and active from inactive waypoints (light cyan, dark grey). A terminal that lacks one shows
// the cell without it: with bold and underline alone, IFF 4 and IFF 5 look alike.
unsigned MonoAttributes(uint8_t attribute);

// A cell on a terminal of eight colours: a DOS colour 0-7 for each side, a bright foreground
// as bold. Many such terminals draw bold in the same colour, not a brighter one; a bright
// foreground whose dark form is the background would then vanish. Dark grey on black shows
// as dim light grey (still apart from light grey where the terminal draws dim), any other as
// bold light grey (bold black on light grey).
struct EightColourCell {
  int fg = 7, bg = 0;
  unsigned mono = kMonoPlain;  // kMonoBold and kMonoDim only
};
EightColourCell EightColourForm(uint8_t attribute);

}  // namespace platform
