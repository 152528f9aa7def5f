/*
 * Turns a click into the field whose label is nearest at or before it on its row, then into a
 * moved highlight or Enter.
 */
#include "scrn/fieldclick.h"

int FieldUnder(const MouseEvent& m, int count, const std::function<Pos(int)>& label_at,
               int right_edge) {
  if (m.action != MouseEvent::kClick) return -1;
  int hit = -1, hit_x = 0;
  // With labels at columns 5 and 30, a click at 29 gives the first field.
  for (int i = 0; i < count; ++i) {
    const Pos at = label_at(i);
    if (at.y != m.row || at.x > m.col) continue;
    if (hit < 0 || at.x > hit_x) {  // the nearest label to the click's left
      hit = i;
      hit_x = at.x;
    }
  }
  return hit >= 0 && m.col <= right_edge ? hit : -1;
}

int ClickField(PanelField hit, PanelField* at) {
  if (hit.field < 0) return keys::kNone;
  if (hit == *at) return keys::kEnter;
  *at = hit;
  return keys::kNone;
}

int ClickField(int hit, int* field) {
  if (hit < 0) return keys::kNone;
  if (hit == *field) return keys::kEnter;
  *field = hit;
  return keys::kNone;
}
