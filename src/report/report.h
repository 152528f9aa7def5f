// The mission report: the mission in memory as one self-contained HTML page (inline style sheet
// and SVG, nothing loaded from anywhere else) that any browser shows and prints.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct ReportOptions {
  std::string file_name;    // the mission's file name, as the page's title
  std::vector<int> groups;  // the indices of the groups described and drawn, in order; empty: all
  std::string version;      // the program's version, written into the generator marker
};

// The page. Everything mission-wide is always described; the groups' table, sections and map
// only for options.groups.
std::string MissionReport(const ReportOptions& options);

// The generator marker's content: "qav VERSION".
std::string GeneratorMarker(const std::string& version);
// Whether a page's bytes, or their first kReportHeadBytes, are a report this program wrote: an
// HTML document whose head carries the marker before anything else of the page.
constexpr size_t kReportHeadBytes = 512;
bool IsOwnReport(std::string_view page);

// The report's file name beside a mission: the mission's name with ".html" for its extension
// ("ROAD.TIE" gives "ROAD.html", "ROAD" "ROAD.html").
std::string ReportFileName(const std::string& mission);

}  // namespace report
