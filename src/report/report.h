// The mission report: the mission in memory as one self-contained HTML page (inline style sheet
// and SVG, nothing loaded from anywhere else) that any browser shows and prints.
#pragma once
#include <string>
#include <vector>

#include "mission/reportfile.h"

namespace report {

struct ReportOptions {
  std::string file_name;    // the mission's file name, as the page's title
  std::vector<int> groups;  // the indices of the groups described and drawn, in order; empty: all
  std::string version;      // the program's version, written into the generator marker
};

// The page. Everything mission-wide is always described; the groups' table, sections and map
// only for options.groups.
std::string MissionReport(const ReportOptions& options);

}  // namespace report
