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
    kMonoUnderline,              // light cyan: IFF 4, an active waypoint
    kMonoBold | kMonoUnderline,  // light red: the Imperials
    kMonoDim | kMonoUnderline,   // light magenta: IFF 5
    kMonoBold,                   // yellow
    kMonoBold,                   // white
};

}  // namespace

unsigned MonoAttributes(uint8_t attribute) {
  const int fg = attribute & 15;
  if ((attribute >> 4) & 7) return kMonoReverse | (fg & 8 ? kMonoBold : kMonoPlain);
  return kOnBlack[fg];
}

EightColourCell EightColourForm(uint8_t attribute) {
  constexpr int kDarkGray = 8, kLightGray = 7, kBlack = 0;
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  if ((fg & 8) == 0) return {fg, bg, kMonoPlain};
  if ((fg & 7) != bg) return {fg & 7, bg, kMonoBold};
  if (fg == kDarkGray) return {kLightGray, bg, kMonoDim};
  return {bg == kLightGray ? kBlack : kLightGray, bg, kMonoBold};
}

}  // namespace platform
