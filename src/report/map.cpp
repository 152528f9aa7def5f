#include "report/map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mission/format.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "report/look.h"

namespace report {
namespace {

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

// Positions to the pixel: the drawing needs no finer grain.
std::string Px(double v) { return std::to_string(std::lround(v)); }

int ScaleLength(double units_per_px, double width) {
  const double most = width * kScaleShare * units_per_px;
  int best = 1;
  for (int power = 1; power <= 100000; power *= 10)
    for (int step : {1, 2, 5})
      if (step * power <= most) best = step * power;
  return best;
}

}  // namespace

void PutMapView(PageWriter& page, std::span<const MapGroup> groups, MapAxis across, MapAxis up,
                const char* caption, bool named_points) {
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
  const char* across_name = kAxisNames[static_cast<int>(across)];
  const char* up_name = kAxisNames[static_cast<int>(up)];
  const std::string title = std::string(across_name) + "/" + up_name;
  if (!any) {
    page.Put("view_empty",
             {{"caption", caption}, {"title", title}, {"across", across_name}, {"up", up_name}});
    return;
  }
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
  // The scale bar, under the plot's left end.
  const int length = ScaleLength(1 / px_per_unit, width);
  const double bar_y = kTop + height + 32;
  page.Put("view", {{"caption", caption},
                    {"title", title},
                    {"across", across_name},
                    {"up", up_name},
                    {"width", Px(kLeft + width + kRight)},
                    {"height", Px(kTop + height + kBottom)},
                    {"left", Px(kLeft)},
                    {"top", Px(kTop)},
                    {"right", Px(kLeft + width)},
                    {"plot_width", Px(width)},
                    {"plot_height", Px(height)},
                    {"across_at", Px(kLeft + width / 2)},
                    {"up_at", Px(kTop + height / 2)},
                    {"label_below", Px(kTop + height + 16)},
                    {"label_left", Px(kLeft - 6)},
                    {"low_across", Format("%.0f", from[0])},
                    {"high_across", Format("%.0f", from[0] + span[0])},
                    {"low_up", Format("%.0f", from[1])},
                    {"high_up", Format("%.0f", from[1] + span[1])},
                    {"low_up_at", Px(kTop + height)},
                    {"high_up_at", Px(kTop + 10)},
                    {"scale_x1", Px(kLeft)},
                    {"scale_x2", Px(kLeft + length * px_per_unit)},
                    {"scale_y", Px(bar_y)},
                    {"scale_text_x", Px(kLeft + length * px_per_unit + 6)},
                    {"scale_text_y", Px(bar_y + 4)},
                    {"scale", std::to_string(length)}});
  // The origin's lines, where they cross the plot.
  if (from[0] < 0 && from[0] + span[0] > 0)
    page.Put("view_origin", {{"x1", Px(px(0))}, {"y1", Px(kTop)}, {"x2", Px(px(0))},
                             {"y2", Px(kTop + height)}});
  if (from[1] < 0 && from[1] + span[1] > 0)
    page.Put("view_origin", {{"x1", Px(kLeft)}, {"y1", Px(py(0))}, {"x2", Px(kLeft + width)},
                             {"y2", Px(py(0))}});

  for (const MapGroup& mg : groups) {
    const GROUP& g = gp[mg.index];
    std::string path;
    double first_x = 0, first_y = 0;
    for (int s = 0; s < kShownPoints; ++s) {
      if (!g.wp_on[s]) continue;
      const double x = px(ValueOf(g, across, s)), y = py(ValueOf(g, up, s));
      if (path.empty()) first_x = x, first_y = y;
      if (!path.empty()) path += ' ';
      path += Px(x);
      path += ',';
      path += Px(y);
    }
    if (path.empty()) continue;  // no active point: nothing to draw
    // The points' marks are the line's markers; a line of one point is one of length 0.
    if (path.find(' ') == std::string::npos) path += " " + path;
    page.Put("map_group", {{"class", std::to_string(IffClass(g.iff))},
                           {"title", mg.title},
                           {"path", path}});
    for (int s = 0; s < kShownPoints; ++s) {
      if (!g.wp_on[s]) continue;
      const double x = px(ValueOf(g, across, s)), y = py(ValueOf(g, up, s));
      const std::string mark(1, kPointMarks[s]);
      if (named_points)
        page.Put("map_point_named",
                 {{"x", Px(x + 5)}, {"y", Px(y - 5)}, {"mark", mark},
                  {"name", kPointLabels[s]},
                  {"coordinates", Format("%d, %d, %d", g.wp_x[s], g.wp_y[s], g.wp_z[s])}});
      else
        page.Put("map_point", {{"x", Px(x + 5)}, {"y", Px(y - 5)}, {"mark", mark}});
    }
    // The group's number beside its first point, for a page without colour.
    page.Put("map_group_end", {{"x", Px(first_x + 5)}, {"y", Px(first_y + 14)},
                               {"number", std::to_string(mg.index + 1)}});
  }
  page.Put("view_end");
}

}  // namespace report
