#include "editors/waypoint_parts.h"

#include "editors/titlebar.h"
#include "mission/wording.h"
#include "scrn/console.h"
#include "scrn/twclass.h"

namespace {

constexpr int kLastSlot = kShownSlots - 1;

const char* const* const kSlotLabels = kPointLabels;

// The screens' background: every row but the last.
constexpr Rect kBackground = {1, 1, kScreenCols, kScreenRows - 1};

// The title bar: the title, and the group's name ending at column 79.
constexpr int kTitleX = 30;
constexpr int kGroupNameX = 68;

}  // namespace

const char* SlotLabel(int slot) { return slot >= 0 && slot < kShownSlots ? kSlotLabels[slot] : ""; }

int SlotColour(const GROUP& g, int slot) { return g.wp_on[slot] ? LIGHTCYAN : DARKGRAY; }

int StepSlot(int slot, int step) {
  if (step < 0) return slot > 0 ? slot - 1 : kLastSlot;
  return slot < kLastSlot ? slot + 1 : 0;
}

void WaypointBackground() {
  fill(kBackground.x1, kBackground.y1, kBackground.x2, kBackground.y2, static_cast<char>(SHADE),
       WHITE);
}

void WaypointTitleBar(const GROUP& g, const char* title) {
  FullScreen();
  DrawTitleBar(1, kTitleX, title);
  gotoxy(kGroupNameX, 1);
  cprintf("%12.*s", kNameSize, g.name);
}
