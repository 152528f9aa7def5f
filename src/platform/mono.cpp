#include "platform/mono.h"

namespace platform {
namespace {

// By foreground colour, on a black background.
constexpr unsigned kOnBlack[16] = {
    kMonoPlain,                  // black
    kMonoPlain,                  // blue
    kMonoPlain,                  // green
    kMonoPlain,                  // cyan
    kMonoUnderline,              // red
    kMonoPlain,                  // magenta
    kMonoPlain,                  // brown
    kMonoPlain,                  // light grey
    kMonoDim,                    // dark grey: an inactive waypoint
    kMonoPlain,                  // light blue: IFF 3 (the frames of the screens, too)
    kMonoBold,                   // light green: the Rebels
    kMonoBold,                   // light cyan: IFF 4, an active waypoint
    kMonoBold | kMonoUnderline,  // light red: the Imperials
    kMonoUnderline,              // light magenta: IFF 5
    kMonoBold,                   // yellow
    kMonoBold,                   // white
};

}  // namespace

unsigned MonoAttributes(uint8_t attribute) {
  const int fg = attribute & 15;
  if ((attribute >> 4) & 7) return kMonoReverse | (fg & 8 ? kMonoBold : kMonoPlain);
  return kOnBlack[fg];
}

}  // namespace platform
