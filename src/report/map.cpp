#include "report/map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mission/format.h"
#include "mission/tieclass.h"
#include "mission/wording.h"

namespace report {
namespace {

using kainjow::mustache::data;

// The drawing in CSS pixels: the plot fits a box of at most kMaxWidth by kMaxHeight, both axes
// to one scale, inside margins for the labels.
constexpr double kMaxWidth = 640, kMaxHeight = 400;
constexpr int kLeft = 56, kRight = 24, kTop = 24, kBottom = 44;
// A plot spans at least this many units, so that points that lie together still spread out.
constexpr int kMinSpan = 400;
constexpr double kPad = 0.06;  // of the span, on each side
// The scale bar: the largest of 1, 2, 5 times a power of ten that takes at most this share of
// the plot's width.
constexpr double kScaleShare = 0.25;
const char* const kAxisNames[] = {"X", "Y", "Z"};

int ValueOf(const GROUP& g, MapAxis axis, int slot) {
  switch (axis) {
    case MapAxis::x: return g.wp_x[slot];
    case MapAxis::y: return g.wp_y[slot];
    default: return g.wp_z[slot];
  }
}

data Text(const std::string& s) { return data(s); }
data Number(double v) { return data(Format("%.1f", v)); }

int ScaleLength(double units_per_px, double width) {
  const double most = width * kScaleShare * units_per_px;
  int best = 1;
  for (int power = 1; power <= 100000; power *= 10)
    for (int step : {1, 2, 5})
      if (step * power <= most) best = step * power;
  return best;
}

}  // namespace

data MapView(const std::vector<MapGroup>& groups, MapAxis across, MapAxis up) {
  long lo[2] = {0, 0}, hi[2] = {0, 0};
  bool any = false;
  for (const MapGroup& mg : groups)
    for (int s = 0; s < kShownPoints; ++s) {
      const GROUP& g = gp[mg.index];
      if (!g.wp_on[s]) continue;
      const long v[2] = {ValueOf(g, across, s), ValueOf(g, up, s)};
      for (int i = 0; i < 2; ++i) {
        lo[i] = any ? std::min(lo[i], v[i]) : v[i];
        hi[i] = any ? std::max(hi[i], v[i]) : v[i];
      }
      any = true;
    }
  data view;
  view.set("across", Text(kAxisNames[static_cast<int>(across)]));
  view.set("up", Text(kAxisNames[static_cast<int>(up)]));
  view.set("title", Text(std::string(kAxisNames[static_cast<int>(across)]) + "/" +
                         kAxisNames[static_cast<int>(up)]));
  view.set("any", any);
  // The range of each axis: the points' range widened to the least span, then padded.
  double from[2], span[2];
  for (int i = 0; i < 2; ++i) {
    double s = static_cast<double>(std::max<long>(hi[i] - lo[i], kMinSpan));
    const double mid = (static_cast<double>(lo[i]) + hi[i]) / 2;
    s *= 1 + 2 * kPad;
    from[i] = mid - s / 2;
    span[i] = s;
  }
  const double px_per_unit = std::min(kMaxWidth / span[0], kMaxHeight / span[1]);
  const double width = span[0] * px_per_unit, height = span[1] * px_per_unit;
  const auto px = [&](double v) { return kLeft + (v - from[0]) * px_per_unit; };
  const auto py = [&](double v) { return kTop + (from[1] + span[1] - v) * px_per_unit; };
  view.set("width", Number(kLeft + width + kRight));
  view.set("height", Number(kTop + height + kBottom));
  view.set("left", Number(kLeft));
  view.set("top", Number(kTop));
  view.set("right", Number(kLeft + width));
  view.set("bottom", Number(kTop + height));
  view.set("plot_width", Number(width));
  view.set("plot_height", Number(height));
  view.set("across_at", Number(kLeft + width / 2));
  view.set("up_at", Number(kTop + height / 2));
  view.set("label_below", Number(kTop + height + 16));
  view.set("label_left", Number(kLeft - 6));
  view.set("low_across", Text(Format("%.0f", from[0])));
  view.set("high_across", Text(Format("%.0f", from[0] + span[0])));
  view.set("low_up", Text(Format("%.0f", from[1])));
  view.set("high_up", Text(Format("%.0f", from[1] + span[1])));
  view.set("low_up_at", Number(kTop + height));
  view.set("high_up_at", Number(kTop + 10));
  // The origin's lines, where they cross the plot.
  data origin{data::type::list};
  if (from[0] < 0 && from[0] + span[0] > 0) {
    data line;
    line.set("x1", Number(px(0)));
    line.set("y1", Number(kTop));
    line.set("x2", Number(px(0)));
    line.set("y2", Number(kTop + height));
    origin.push_back(line);
  }
  if (from[1] < 0 && from[1] + span[1] > 0) {
    data line;
    line.set("x1", Number(kLeft));
    line.set("y1", Number(py(0)));
    line.set("x2", Number(kLeft + width));
    line.set("y2", Number(py(0)));
    origin.push_back(line);
  }
  view.set("origin", origin);
  // The scale bar, under the plot's left end.
  const int length = ScaleLength(1 / px_per_unit, width);
  const double bar_y = kTop + height + 32;
  view.set("scale_x1", Number(kLeft));
  view.set("scale_x2", Number(kLeft + length * px_per_unit));
  view.set("scale_y", Number(bar_y));
  view.set("scale_text_x", Number(kLeft + length * px_per_unit + 6));
  view.set("scale_text_y", Number(bar_y + 4));
  view.set("scale", Text(std::to_string(length)));

  data drawn{data::type::list};
  for (const MapGroup& mg : groups) {
    const GROUP& g = gp[mg.index];
    data group;
    group.set("colour", Text(mg.colour));
    group.set("number", Text(std::to_string(mg.index + 1)));
    group.set("title", Text(mg.title));
    std::string path;
    data points{data::type::list};
    bool first = true;
    for (int s = 0; s < kShownPoints; ++s) {
      if (!g.wp_on[s]) continue;
      const double x = px(ValueOf(g, across, s)), y = py(ValueOf(g, up, s));
      path += Format("%s%.1f,%.1f", path.empty() ? "" : " ", x, y);
      data point;
      point.set("x", Number(x));
      point.set("y", Number(y));
      point.set("label_x", Number(x + 5));
      point.set("label_y", Number(y - 5));
      point.set("mark", Text(std::string(1, kPointMarks[s])));
      point.set("name", Text(kPointLabels[s]));
      point.set("coordinates", Text(Format("%d, %d, %d", g.wp_x[s], g.wp_y[s], g.wp_z[s])));
      if (first) {  // the group's number beside its first point, for a page without colour
        group.set("tag_x", Number(x + 5));
        group.set("tag_y", Number(y + 14));
        first = false;
      }
      points.push_back(point);
    }
    if (first) continue;  // no active point: nothing to draw
    group.set("path", Text(path));
    group.set("points", points);
    drawn.push_back(group);
  }
  view.set("groups", drawn);
  return view;
}

}  // namespace report
