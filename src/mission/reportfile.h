// The mission report's file, as the editor and qav-text both know it: its name beside the
// mission, and the marker in its head by which a page is known as one this program wrote.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace report {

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
