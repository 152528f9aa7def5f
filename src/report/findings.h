// The check of a mission: what the screens would use that cannot hold. qav-text check prints the
// findings; the report lists them beside the group or message they concern.
#pragma once
#include <string>
#include <vector>

namespace report {

// One finding: where ("group 3 \"Red\""), the field ("start1.target") and what is wrong.
struct Finding {
  std::string where;
  std::string field;
  std::string what;
  int group = -1;    // the index of the flight group it concerns, or -1
  int message = -1;  // the index of the radio message it concerns, or -1
};

// References to flight groups that do not exist, codes outside their name tables, player
// values that cannot hold and mission goals met at the start by their own words, in file order,
// where the screens would use them.
std::vector<Finding> FindProblems();

}  // namespace report
