// qav-text: QAV's missions as text. "dump" writes a mission file as TOML, "build" makes the file
// back from it, "check" reports references and codes that cannot hold, "report" writes the
// mission as an HTML page to read, share and print, "new" writes a new mission and "codes" lists
// the names of the codes.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "mission/goals.h"
#include "mission/names.h"
#include "mission/template.h"
#include "mission/tieclass.h"
#include "platform/bytefile.h"
#include "platform/cp437.h"
#include "platform/fileio.h"
#include "report/findings.h"
#include "report/report.h"
#include "text/text.h"

#ifndef QAV_VERSION
#define QAV_VERSION "unknown"
#endif

namespace {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFindings = 1;  // check: findings; build: errors in the text
constexpr int kExitFailed = 2;    // a file could not be read or written, or a wrong command line

constexpr size_t kTextLimit = 64u << 20;  // far above the text of the largest mission
const char* const kStandardInput = "-";

void Complain(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "qav-text: %s: %s\n", file.c_str(), what.c_str());
}

// Whether everything written to standard output since errno was cleared has reached it; says
// why not otherwise (a full disk, a file past its size limit).
bool OutputWritten() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  const int err = errno;
  Complain("standard output",
           err ? std::string("write failed: ") + std::strerror(err) : std::string("write failed"));
  return false;
}

// Reads a whole text, or standard input for "-": a pipe or a terminal as well as a file, up to
// limit bytes.
bool ReadAll(const std::string& path, size_t limit, std::vector<uint8_t>* out, std::string* reason) {
  if (path == kStandardInput) return platform::read_descriptor(0, limit, out, reason);
  return platform::read_whole_file(path, {.limit = limit, .any_kind = true}, out, nullptr,
                                   reason) == platform::ReadResult::ok;
}

// Puts the mission file at path, or on standard input for "-", in memory.
bool LoadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string reason;
  const bool read =
      path == kStandardInput
          ? ReadAll(path, static_cast<size_t>(kFileSizeLimit), &bytes, &reason)
          : platform::read_file(path.c_str(), static_cast<size_t>(kFileSizeLimit), &bytes,
                                nullptr, &reason);
  if (!read || !text::LoadMission(bytes.data(), bytes.size(), &reason)) {
    Complain(path, reason);
    return false;
  }
  return true;
}

int Dump(const std::string& path) {
  if (!LoadFile(path)) return kExitFailed;
  const std::string out = text::WriteMissionText();
  errno = 0;
  std::fwrite(out.data(), 1, out.size(), stdout);
  return OutputWritten() ? kExitOk : kExitFailed;
}

int Build(const std::string& path, const std::string& output) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!ReadAll(path, kTextLimit, &bytes, &reason)) {
    Complain(path, reason);
    return kExitFailed;
  }
  const std::string name = path == kStandardInput ? "standard input" : path;
  std::vector<text::TextError> errors;
  const std::string_view doc(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!text::ReadMissionText(doc, name, &errors)) {
    for (const text::TextError& e : errors) {
      if (e.line)
        std::fprintf(stderr, "%s:%u:%u: %s\n", name.c_str(), e.line, e.column, e.message.c_str());
      else
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.message.c_str());
    }
    std::fprintf(stderr, "qav-text: %s was not written\n", output.c_str());
    return kExitFindings;
  }
  const std::vector<uint8_t> image = MissionImage();
  if (!platform::save_file(output.c_str(), image.data(), image.size(), &reason)) {
    Complain(output, reason);
    return kExitFailed;
  }
  return kExitOk;
}

int Check(const std::string& path) {
  if (!LoadFile(path)) return kExitFailed;
  const std::vector<report::Finding> findings = report::FindProblems();
  errno = 0;
  for (const report::Finding& f : findings)
    std::printf("%s: %s: %s: %s\n", path.c_str(), f.where.c_str(), f.field.c_str(), f.what.c_str());
  if (!OutputWritten()) return kExitFailed;  // findings that nobody can read are no check
  return findings.empty() ? kExitOk : kExitFindings;
}

int Report(const std::string& path, const std::string& output, const std::string& title,
           const std::vector<int>& numbers) {
  if (!LoadFile(path)) return kExitFailed;
  report::ReportOptions options{.file_name = title.empty() ? platform::base_of(path) : title,
                                .groups = {},
                                .version = QAV_VERSION};
  for (int n : numbers) {
    if (n < 1 || n > tie.groups) {
      Complain(path, "no flight group " + std::to_string(n) + " (the mission has " +
                         std::to_string(tie.groups) +
                         (tie.groups == 1 ? " flight group)" : " flight groups)"));
      return kExitFailed;
    }
    options.groups.push_back(n - 1);
  }
  const std::string page = report::MissionReport(options);
  if (output.empty()) {
    errno = 0;
    std::fwrite(page.data(), 1, page.size(), stdout);
    return OutputWritten() ? kExitOk : kExitFailed;
  }
  // Written as a report is: replacing the file safely, never through a link planted under its
  // name.
  std::string reason;
  const platform::Part part{page.data(), page.size()};
  if (!platform::write_file(output, {&part, 1}, platform::report_write(), &reason)) {
    Complain(output, reason);
    return kExitFailed;
  }
  return kExitOk;
}

// A new mission, as the editor's New Mission and Save write it right after start-up: no mission
// before it, so the header's texts, the goals and the 818-byte block are all zero bytes. An
// existing file stays as it is.
int New(const std::string& path) {
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) {
    Complain(path, "exists; new writes a new file only");
    return kExitFailed;
  }
  HEADER header;
  std::memset(&header, 0, sizeof header);
  GLOBALGOALS goals;
  std::memset(&goals, 0, sizeof goals);
  const uint8_t block[kAnimSize] = {};
  TIE t;
  const std::vector<uint8_t> image = NewMissionImage(header, goals, block, &t);
  std::string reason;
  if (!platform::save_file(path.c_str(), image.data(), image.size(), &reason)) {
    Complain(path, reason);
    return kExitFailed;
  }
  return kExitOk;
}

// The name tables, or one: a heading "name: what", then "code  name" per line.
int Codes(const std::string& name) {
  const NameTable* only = nullptr;
  if (!name.empty() && !(only = NameTableNamed(name))) {
    std::string known;
    for (const NameTable& t : NameTables()) known += (known.empty() ? "" : ", ") + std::string(t.name);
    Complain(name, "no such name table; the tables are " + known);
    return kExitFailed;
  }
  std::string out;
  for (const NameTable& t : NameTables()) {
    if (only && only != &t) continue;
    if (!out.empty()) out += '\n';
    out += std::string(t.name) + ": " + t.what + "\n";
    for (int code = 0; t.names[code][0] != '\0'; ++code) {
      char line[16];
      std::snprintf(line, sizeof line, "%4d  ", code);
      out += line;
      cp437::AppendGlyphs(out, reinterpret_cast<const uint8_t*>(t.names[code]),
                          std::strlen(t.names[code]));
      out += '\n';
    }
  }
  errno = 0;
  std::fwrite(out.data(), 1, out.size(), stdout);
  return OutputWritten() ? kExitOk : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "QAV's missions as text: dump a mission file as TOML, build it back, check it, report it, "
      "start a new one, list the codes' names."};
  app.name("qav-text");
  app.set_version_flag("--version", "qav-text (QAV) " QAV_VERSION);
  app.require_subcommand(1);

  std::string file, output;
  CLI::App* dump = app.add_subcommand("dump", "Write FILE.tie as TOML on standard output");
  dump->add_option("FILE", file, "The mission file")->required();
  CLI::App* build = app.add_subcommand("build", "Make the mission file of a TOML text");
  build->add_option("FILE", file, "The text (- for standard input)")->required();
  build->add_option("-o,--output", output, "The mission file to write")->required();
  CLI::App* fresh = app.add_subcommand("new", "Write a new mission, as the editor's New Mission");
  fresh->add_option("FILE", file, "The mission file to write (a new file)")->required();
  std::string table;
  CLI::App* codes = app.add_subcommand("codes", "List the name tables: each code and its name");
  codes->add_option("TABLE", table, "Only this table (ship, IFF, orders, ...)");
  CLI::App* check = app.add_subcommand("check", "Report references and codes that cannot hold");
  check->add_option("FILE", file, "The mission file")->required();
  std::vector<int> groups;
  std::string title;
  CLI::App* page = app.add_subcommand("report", "Write FILE.tie as an HTML page to read and print");
  page->add_option("FILE", file, "The mission file (- for standard input)")->required();
  page->add_option("--title", title, "The mission's name on the page (FILE's name without it)")
      ->type_name("NAME");
  page->add_option("-o,--output", output, "The page to write (standard output without it)");
  page->add_option("--group", groups, "Describe and draw only flight group N (repeatable)")
      ->type_name("N")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? kExitOk : kExitFailed;
  }
  platform::ignore_file_size_signal();
  // Memory is the one thing that can run out anywhere (a huge text, a parser's tables): the
  // command then ends with a word and a failure status instead of an abort.
  try {
    if (dump->parsed()) return Dump(file);
    if (build->parsed()) return Build(file, output);
    if (page->parsed()) return Report(file, output, title, groups);
    if (fresh->parsed()) return New(file);
    if (codes->parsed()) return Codes(table);
    return Check(file);
  } catch (const std::bad_alloc&) {
    Complain(file, "out of memory");
    if ((build->parsed() || page->parsed()) && !output.empty())
      std::fprintf(stderr, "qav-text: %s was not written\n", output.c_str());
    return kExitFailed;
  }
}
