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
// IFF codes apart (light green, light red, light blue, light cyan, light magenta) and active
// from inactive waypoints (light cyan, dark grey). A terminal that lacks one shows the cell
// without it.
unsigned MonoAttributes(uint8_t attribute);

}  // namespace platform
