// "Print Selection Menu" with a mission open: the chooser's marking mode, the report that qav-text
// (the one beside the test program, as beside the editor) writes beside the mission, the line
// that says why when it cannot, and the question before a stranger's file is replaced.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/flights.h"
#include "editors/print.h"
#include "mission/reportfile.h"
#include "platform/spawn.h"
#include "scrn/console.h"
#include "scrn/helpline.h"
#include "shell/menus.h"
#include "support/files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

constexpr int kPrintEntry = 6;  // of the Mission menu
constexpr uint8_t kMarkGlyph = 0xFB;
constexpr int kListX = 18, kListY = 6;  // the chooser's first line

const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

std::string FileText(const std::string& path) {
  const std::vector<uint8_t> b = ReadBytes(path);
  return std::string(b.begin(), b.end());
}

bool Has(const std::string& page, const std::string& text) {
  return page.find(text) != std::string::npos;
}

// The groups a page describes, by their sections.
std::vector<int> Described(const std::string& page) {
  std::vector<int> out;
  for (int n = 1; n <= 9; ++n)
    if (Has(page, "<article class=\"group\" id=\"fg-" + std::to_string(n) + "\"")) out.push_back(n);
  return out;
}

void ToPrint(ScriptedTerminal& t) {
  for (int i = 0; i < kPrintEntry; ++i) t.Key(kDown);
  t.Key(kEnter);
}

// The whole road: open a sample, mark groups 1 and 3 (and 2, then unmark it), print; the page
// lands beside the mission under its name, the note says so, the mission stays unchanged.
TEST(PrintSession, MarkedGroupsArePrintedBesideTheMission) {
  TempDir dir;
  WriteBytes("PATROL.TIE", ReadBytes((kExamples / "PATROL.TIE").string()));
  ScriptedTerminal t;
  t.Keys({' ', kEnter, kEnter, kRight});  // banner; Open Mission, the only file; the Mission menu
  ToPrint(t);
  t.Check([] {
    EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS ");
    EXPECT_EQ(ScreenText(1, kHelpLineRow, 20), "SPACE marks a group ");
    EXPECT_EQ(CharAt(kListX, kListY), ' ');
  });
  t.Key(' ');
  t.Check([] {
    EXPECT_EQ(CharAt(kListX, kListY), kMarkGlyph);
    EXPECT_EQ(ScreenText(kListX + 1, kListY, 2), "01");
  });
  t.Keys({kDown, ' ', kDown, ' ', kUp, ' '});  // 2 marked and unmarked again, 3 marked
  t.Check([] {
    EXPECT_EQ(CharAt(kListX, kListY + 1), ' ');
    EXPECT_EQ(CharAt(kListX, kListY + 2), kMarkGlyph);
  });
  t.Key(kEnter);
  t.Check([] {
    EXPECT_TRUE(Exists("PATROL.html"));
    const std::string folder = std::filesystem::current_path().string();
    EXPECT_EQ(ScreenText(1, kNoteRow, 33 + static_cast<int>(folder.size())),
              " Report written: PATROL.html in " + folder + " ");
    EXPECT_EQ(cfg.unsaved(), 0);
  });
  t.Key(kEsc);  // leaves the menu, and the program: nothing is unsaved
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  const std::string page = FileText("PATROL.html");
  EXPECT_TRUE(report::IsOwnReport(page));
  EXPECT_EQ(Described(page), (std::vector<int>{1, 3}));
  EXPECT_TRUE(Has(page, "<h1>PATROL.TIE</h1>"));
  EXPECT_EQ(DirNames(), (std::vector<std::string>{"PATROL.TIE", "PATROL.html"}));

  // The same page as qav-text makes of the file for the same groups.
  const std::string qav_text = platform::find_program("qav-text");
  ASSERT_FALSE(qav_text.empty());
  const platform::ChildResult r = platform::run_program(
      qav_text, {"report", "PATROL.TIE", "--group", "1", "--group", "3", "-o", "CLI.html"}, "");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(FileText("CLI.html"), page);
}

int RunMenu(ScriptedTerminal& t) {
  TerminalScope scope(t);
  return FlightsMenu();
}

// What is on disk before, the keys in the chooser and after it, and what is on disk then.
TEST(PrintSession, WhatIsWrittenAndWhenItAsks) {
  const std::string stranger = "<!DOCTYPE html><html><head><title>notes</title></head></html>";
  struct Case {
    const char* what;
    const char* before;           // TEST.html's text, or nullptr for none
    std::vector<int> keys;        // from the chooser on
    std::vector<int> described;   // by the page on disk after, or {} for the old file kept
    bool asked;                   // the question came
  } cases[] = {
      {"none marked: all groups", nullptr, {kEnter}, {1, 2, 3}, false},
      {"Esc prints nothing", nullptr, {' ', kEsc}, {}, false},
      {"a stranger's file is kept on N", stranger.c_str(), {' ', kEnter, 'n'}, {}, true},
      {"and replaced on Y", stranger.c_str(), {' ', kEnter, 'y'}, {1}, true},
      {"an own report is replaced at once", "own", {kDown, ' ', kEnter}, {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    MakeMission(3);
    std::string before;
    if (c.before) {
      before = std::string(c.before) == "own"
                   ? "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"generator\" content=\"qav 0\">\n</head></html>\n"
                   : c.before;
      WriteBytes("TEST.html", std::vector<uint8_t>(before.begin(), before.end()));
    }
    ScriptedTerminal t;
    ToPrint(t);
    bool asked = false;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == 'n' || c.keys[i] == 'y')
        t.Check([&asked] { asked = ScreenHas("TEST.html already exists."); });
      t.Key(c.keys[i]);
    }
    t.Key(kEsc);
    EXPECT_EQ(RunMenu(t), keys::kEsc);
    EXPECT_EQ(asked, c.asked);
    if (c.described.empty()) {
      EXPECT_EQ(Exists("TEST.html"), c.before != nullptr);
      if (c.before) {
        EXPECT_EQ(FileText("TEST.html"), before);
      }
    } else {
      EXPECT_EQ(Described(FileText("TEST.html")), c.described);
    }
    EXPECT_EQ(cfg.unsaved(), 0);
  }
}

// A report that cannot be written, or a qav-text that cannot be found, is named on the bottom row
// until the next key, and what was there stays.
TEST(PrintSession, AReportNotWrittenSaysWhy) {
  struct Case {
    const char* what;
    const char* program;
    const char* line;
  } cases[] = {
      {"the page cannot be written", "qav-text", " Report not written: qav-text: TEST.html: "},
      {"no such program", "qav-text-gone",
       " Report not written: no qav-text-gone beside qav or on PATH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    MakeMission(1);
    std::filesystem::create_directory("TEST.html");
    SetReportProgram(c.program);
    ScriptedTerminal t;
    ToPrint(t);
    t.Key(kEnter);
    t.Check([&c] {
      EXPECT_EQ(ScreenText(1, kNoteRow, static_cast<int>(std::strlen(c.line))), c.line);
    });
    t.Key(kEsc);
    EXPECT_EQ(RunMenu(t), keys::kEsc);
    SetReportProgram("qav-text");
    EXPECT_TRUE(std::filesystem::is_directory("TEST.html"));
  }
}

// A link under the report's name is never written through: the question names it, N keeps it,
// Y puts the report in its place; the file it points to (or would make) is never touched.
TEST(PrintSession, TheReportIsNeverWrittenThroughALink) {
  struct Case {
    const char* what;
    bool target_exists;
    int answer;
  } cases[] = {
      {"a link to a file, N", true, 'n'},
      {"a link to a file, Y", true, 'y'},
      {"a dangling link, Y", false, 'y'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    MakeMission(2);
    if (c.target_exists) WriteBytes("notes.txt", {'n', 'o', 't', 'e', 's'});
    ASSERT_EQ(symlink("notes.txt", "TEST.html"), 0);
    ScriptedTerminal t;
    ToPrint(t);
    t.Key(kEnter);
    bool asked = false;
    t.Check([&asked] { asked = ScreenHas("TEST.html already exists."); });
    t.Key(c.answer);
    t.Key(kEsc);
    EXPECT_EQ(RunMenu(t), keys::kEsc);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Exists("notes.txt"), c.target_exists);
    if (c.target_exists) {
      EXPECT_EQ(FileText("notes.txt"), "notes");
    }
    struct stat st;
    ASSERT_EQ(lstat("TEST.html", &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.answer == 'n');
    if (c.answer == 'y') {
      EXPECT_EQ(Described(FileText("TEST.html")), (std::vector<int>{1, 2}));
    }
  }
}

}  // namespace
