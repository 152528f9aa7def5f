// The Mission menu's "Print Selection Menu".
#include "editors/print.h"

#include <string>
#include <vector>

#include "editors/chooser.h"
#include "mission/reportfile.h"
#include "mission/tieclass.h"
#include "platform/bytefile.h"
#include "platform/cp437.h"
#include "platform/dirsearch.h"
#include "platform/spawn.h"
#include "scrn/dialog.h"
#include "scrn/helpline.h"
#include "state/state.h"

namespace {

// The program that writes the page; it is built and installed beside the editor.
std::string g_report_program = "qav-text";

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

// The child's first line of complaint, or its exit status when it said nothing.
std::string FirstLine(const platform::ChildResult& r) {
  std::string line = r.errors.substr(0, r.errors.find('\n'));
  if (!line.empty()) return line;
  if (!r.reason.empty()) return r.reason;
  return "exit status " + std::to_string(r.status);
}

void Note(const std::string& utf8) { ShowNoteAtNextKey(cp437::FromUtf8((" " + utf8).c_str()).c_str()); }

}  // namespace

void SetReportProgram(const std::string& name) { g_report_program = name; }

void PrintSelection() {
  if (!cfg.file_open) {
    FeatureNotEnabled();
    return;
  }
  std::vector<int> marked;
  if (!MarkFlights(&marked)) return;
  const std::string mission = cfg.found.ff_name;
  const std::string path = report::ReportFileName(mission);
  if (!MayWriteReport(path)) return;
  const std::string program = platform::find_program(g_report_program);
  if (program.empty()) {
    Note("Report not written: no " + g_report_program + " beside qav or on PATH");
    return;
  }
  // The mission as it is in memory, unsaved changes included, goes in on standard input.
  const std::vector<uint8_t> image = MissionImage();
  std::vector<std::string> args = {"report", "-", "--title", mission, "-o", path};
  for (int i : marked) {
    args.push_back("--group");
    args.push_back(std::to_string(i + 1));
  }
  const platform::ChildResult r = platform::run_program(
      program, args, {reinterpret_cast<const char*>(image.data()), image.size()});
  if (!r.started || r.status != 0) {
    Note("Report not written: " + FirstLine(r));
    return;
  }
  const std::string folder = CurrentDirectory();
  Note("Report written: " + path + (folder.empty() ? "" : " in " + folder));
}
