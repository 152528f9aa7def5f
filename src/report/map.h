// The waypoint map of the report: one view (a plane of two axes) of the chosen groups' active
// points, as the values the page's SVG template draws.
#pragma once
#include "report/mustache.h"
#include <string>
#include <vector>

namespace report {

enum class MapAxis { x, y, z };

struct MapGroup {
  int index;           // in gp
  std::string colour;  // CSS colour
  std::string title;   // "FG 3 Red", the group's tooltip
};

// The view of the groups' active points with across to the right and up upwards: their paths in
// flight order, the points with the map's marks, the axes' ranges, the origin and a scale.
kainjow::mustache::data MapView(const std::vector<MapGroup>& groups, MapAxis across, MapAxis up);

}  // namespace report
