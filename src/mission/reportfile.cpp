/*
 * Names a mission's report file and tells from a page's first bytes whether it is such a report,
 * both marker functions using one generator name.
 */
#include "mission/reportfile.h"

namespace report {
namespace {
constexpr char kGeneratorName[] = "qav";
}  // namespace

std::string GeneratorMarker(const std::string& version) {
  return std::string(kGeneratorName) + " " + version;
}

bool IsOwnReport(std::string_view page) {
  // The marker stands in the head, before the style sheet and any text of the mission.
  constexpr std::string_view kStart = "<!DOCTYPE html>";
  // The version is left out, so a report of another version matches too; the space ends the name,
  // so "qavx 1" does not.
  const std::string marker =
      std::string("<meta name=\"generator\" content=\"") + kGeneratorName + " ";
  const std::string_view head = page.substr(0, kReportHeadBytes);
  const size_t at = head.find(marker);
  return head.starts_with(kStart) && at != std::string_view::npos &&
         head.substr(0, at).find("</head>") == std::string_view::npos &&
         head.substr(0, at).find("<style") == std::string_view::npos;
}

std::string ReportFileName(const std::string& mission) {
  const size_t dot = mission.find_last_of('.');
  // Only the last extension goes: "A.B.TIE" gives "A.B.html", while ".TIE", with its only dot in
  // front, gives ".TIE.html".
  const std::string stem = dot == std::string::npos || dot == 0 ? mission : mission.substr(0, dot);
  return stem + ".html";
}

}  // namespace report
