// The map of the waypoint editor: a group's fourteen points on a plane of two axes, with the
// other groups' active points around them. It only shows; it never changes a record.
#pragma once
#include "mission/group.h"

// The planes, in the order Tab goes through them: the first axis across, the second upwards.
enum MapAxes { AXES_XY, AXES_XZ, AXES_ZY };
constexpr int kMapAxes = 3;

// A group and one of its shown points.
struct MapPoint {
  GROUP* group;
  int slot;
};

// Runs the map on g from the given point until Enter or Esc. Enter returns the group and point
// shown last (F2 may have switched to another group of gp); Esc returns the ones it was given.
MapPoint WaypointMap(GROUP* g, int slot);

// Draws the whole map, rows 1 to 24, from the records alone: g's points on the given plane with
// the point slot highlighted, the other groups of gp (every one but g) as dots, the title
// from the open file's name. Row 25 is left as it is.
void WaypointMapDraw(const GROUP& g, int slot, int axes);
