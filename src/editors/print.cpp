// The Mission menu's "Print Selection Menu".
#include "editors/print.h"

#include <string>
#include <vector>

#include "editors/chooser.h"
#include "platform/bytefile.h"
#include "platform/cp437.h"
#include "platform/dirsearch.h"
#include "report/report.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "state/state.h"

namespace {

// Asks before a file that is not one of our reports is replaced; our own are replaced at once.
// A link under the report's name is never written through: it is one of the files asked about,
// and the report then takes its place.
bool MayWriteReport(const std::string& path) {
  const platform::PathKind kind = platform::path_kind(path.c_str(), nullptr, false);
  if (kind != platform::PathKind::regular && kind != platform::PathKind::link) return true;
  std::string head(report::kReportHeadBytes, '\0');
  const long n = platform::read_prefix(path.c_str(), head.data(), head.size(), true);
  if (n >= 0 && report::IsOwnReport(std::string_view(head.data(), static_cast<size_t>(n))))
    return true;
  const std::string line = path + " already exists.";
  return AskYesNo("WARNING:", line.c_str(), "Replace it (Y/N)?");
}

}  // namespace

void PrintSelection(const char* version) {
  if (!cfg.file_open) {
    FeatureNotEnabled();
    return;
  }
  std::vector<int> marked;
  if (!MarkFlights(&marked)) return;
  const std::string mission = cfg.found.ff_name;
  const std::string path = report::ReportFileName(mission);
  if (!MayWriteReport(path)) return;
  const std::string page =
      report::MissionReport({.file_name = mission, .groups = marked, .version = version});
  std::string reason;
  const platform::Part part{page.data(), page.size()};
  if (!platform::write_file(path, {&part, 1}, platform::report_write(), &reason)) {
    const std::string line = "Could not write " + path;
    MessageBox("ERROR:", line.c_str(), reason.c_str());
    return;
  }
  const std::string folder = CurrentDirectory();
  const std::string note =
      " Report written: " + path + (folder.empty() ? "" : " in " + folder);
  ShowNoteAtNextKey(cp437::FromUtf8(note.c_str()).c_str());
}
