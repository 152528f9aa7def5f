// The waypoint map of the report: one view (a plane of two axes) of the chosen groups' active
// points, written as SVG through the page's template.
#pragma once
#include <span>
#include <string>

#include "report/fill.h"

namespace report {

enum class MapAxis { x, y, z };

struct MapGroup {
  int index;           // in gp
  std::string title;   // "FG 3 Red", the group's tooltip (UTF-8)
};

// The view of the groups' active points with across to the right and up upwards: their paths in
// flight order, the points with the map's marks in their IFF's shape, the axes' ranges, the
// origin and a scale. With named_points each point carries its name and coordinates as its
// tooltip (one view of the page does, so that each point has one).
void PutMapView(PageWriter& page, std::span<const MapGroup> groups, MapAxis across, MapAxis up,
                const char* caption, bool named_points);

}  // namespace report
