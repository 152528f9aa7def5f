// The mouse on a field screen: a click on a field highlights it, a second click on the
// highlighted field edits it (as Enter), a click on no field does nothing. Screens keep their
// fields in tables of labels at positions; this finds the field under a click from them.
#pragma once
#include <cstddef>
#include <functional>
#include <iterator>

#include "scrn/console.h"
#include "scrn/twclass.h"

// The field under a click among count fields whose labels stand at screen cells label_at(i): a
// field takes its row from its label up to the next label on that row, or up to right_edge.
// -1 for a report that is no click, or a click on no field.
int FieldUnder(const MouseEvent& m, int count, const std::function<Pos(int)>& label_at,
               int right_edge);

// The same over a table of fields (an array or a span) with label_at members, relative to the
// window whose top-left cell is origin (screen cells) and whose right column is right_edge.
template <class Fields>
int FieldUnder(const MouseEvent& m, const Fields& fields, Pos origin, int right_edge) {
  return FieldUnder(
      m, static_cast<int>(std::size(fields)),
      [&](int i) {
        return Pos{origin.x + fields[i].label_at.x - 1, origin.y + fields[i].label_at.y - 1};
      },
      right_edge);
}

// What a click on field hit does where *field is highlighted: another field becomes the
// highlighted one; the highlighted one gives Enter, which the screen handles as it does the
// key. Returns keys::kEnter, or keys::kNone.
int ClickField(int hit, int* field);

// A field of a screen whose fields stand in several panels: the panel and the field in it;
// field -1 for none.
struct PanelField {
  int panel = 0, field = -1;
  bool operator==(const PanelField&) const = default;
};
// ClickField over such fields: hit (field -1 for a click on none) where *at is highlighted.
int ClickField(PanelField hit, PanelField* at);
