// The mission report: what the page says of a mission, in the editor's words, escaped, with the
// check's findings and the chosen groups. The page as HTML and in a browser is the business of
// tests/report/page_test.py.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "mission/tieclass.h"
#include "report/findings.h"
#include "report/look.h"
#include "report/report.h"
#include "text/text_fixture.h"

namespace {

using qavtest::CleanMission;
using qavtest::Load;
using qavtest::TextTest;

std::string Page(std::vector<int> groups = {}) {
  return report::MissionReport({.file_name = "TEST.TIE", .groups = groups, .version = "9.99"});
}

bool Has(const std::string& page, const std::string& text) {
  return page.find(text) != std::string::npos;
}

size_t CountOf(const std::string& page, const std::string& text) {
  size_t n = 0;
  for (size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
  return n;
}

void Name(GROUP& g, const char* name) {
  std::memset(g.name, 0, sizeof g.name);
  std::memcpy(g.name, name, std::strlen(name));
}

// The texts of a mission go out as UTF-8 from code page 437 and escaped for HTML, wherever they
// stand: the file name, a designator, a message, an IFF name, an end-of-mission text.
TEST_F(TextTest, ReportEscapesAndConvertsEveryText) {
  Load(CleanMission(2, 1));
  Name(gp[0], "A&B<1>");
  Name(gp[1], "\x82t\x01\"'");  // é, t, the smiley of code 1, quotes
  std::strcpy(msg[0].text, "<script>alert(1)</script>");
  std::strcpy(hdr.iff[0].name, "R&D");
  std::strcpy(hdr.end_msg[0], "Done </td>");
  gp[1].transport[TRANSPORT_ARRIVAL] = TRANSPORT{0, 1};  // the mother ship's name in the wording
  const std::string page =
      report::MissionReport({.file_name = "a<b>&.tie", .groups = {}, .version = "1.0"});
  for (const char* shown : {"A&amp;B&lt;1&gt;", "\xC3\xA9t\xE2\x98\xBA&quot;&apos;",
                            "&lt;script&gt;alert(1)&lt;/script&gt;", "R&amp;D",
                            "Done &lt;/td&gt;", "<h1>a&lt;b&gt;&amp;.tie</h1>",
                            "FG (00) T/F A&amp;B&lt;1&gt;"})
    EXPECT_TRUE(Has(page, shown)) << shown;
  for (const char* raw : {"A&B<1>", "<script>", "a<b>", "R&D<"}) EXPECT_FALSE(Has(page, raw)) << raw;
}

// The editor's words: triggers, goals, orders, transports, the mission's goals and the point
// names, with the marker of a reference that names no group.
TEST_F(TextTest, ReportUsesTheEditorsWordsAndMarksDanglingReferences) {
  Load(CleanMission(2, 1));
  gp[0].start1 = TRIGGER{2, 1, 1, 0};  // FG 2 Destroyed
  gp[0].start2 = TRIGGER{2, 1, 7, 0};  // a group beyond the last
  gp[0].start_or = 1;
  gp[0].delay_min = 1;
  gp[0].delay_sec = 5;
  gp[0].goal[GOAL_PRIMARY] = GOAL{2, 0};
  gp[0].order[0].code = 7;
  gp[0].order[0].throttle = 8;
  gp[0].order[0].sub1_type = 1;
  gp[0].order[0].sub1 = 5;
  gp[0].transport[TRANSPORT_ARRIVAL] = TRANSPORT{1, 1};
  gp[0].wp_on[12] = 1;
  gp[0].wp_x[12] = -1234;
  msg[0].send1 = SEND{2, 1, 9};
  gbl.primary.part1 = TRIGGER{2, 1, 1, 0};
  gbl.primary.op = 1;
  const std::string page = Page();
  for (const char* shown : {
           "(1) FG 2 Destroyed OR (7) FG &lt;8&gt; Destroyed", "01:05",
           "Primary: Destroyed, 100 %", "(07) Attack Target", "80% Pwr", "FG &lt;6&gt;",
           "FG (01) T/F Group 2", "FG &lt;10&gt; Destroyed", "(1) FG 2 Destroyed [ 100% ]",
           "<td>And</td>", "Rendezvous Point", "-1234"})
    EXPECT_TRUE(Has(page, shown)) << shown;
}

// Of two groups that carry a player value, the page names the one the player's-flight screen
// shows: the last.
TEST_F(TextTest, ReportNamesThePlayersGroupAsTheEditorDoes) {
  Load(CleanMission(3, 0));
  gp[0].player = 1;
  gp[2].player = 2;
  EXPECT_TRUE(Has(Page(), "FG 3</a> <span class=\"text\">Group 3</span>, craft 02"));
}

// The findings are those of qav-text check, each linked to the group or message it concerns.
TEST_F(TextTest, ReportListsTheChecksFindingsLinked) {
  Load(CleanMission(3, 2));
  gp[1].depart = TRIGGER{3, 1, -1, 0};
  msg[1].send1 = SEND{23, 0, 0};
  gbl.bonus.part2 = TRIGGER{2, 1, 0, 6};
  const std::vector<report::Finding> found = report::FindProblems();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].group, 1);
  EXPECT_EQ(found[1].message, 1);
  EXPECT_EQ(found[2].group, -1);
  EXPECT_EQ(found[2].message, -1);
  const std::string page = Page();
  EXPECT_TRUE(Has(page, "<strong>3 findings</strong>"));
  EXPECT_TRUE(Has(page, "<a href=\"#fg-2\">group 2 &quot;Group 2&quot;</a>"));
  EXPECT_TRUE(Has(page, "<a href=\"#msg-2\">message 2</a>"));
  EXPECT_TRUE(Has(page, "<a href=\"#goals\">goals.bonus</a>"));
  for (const report::Finding& f : found) EXPECT_TRUE(Has(page, f.field)) << f.field;
  EXPECT_TRUE(Has(page, "FG &lt;0&gt; does not exist (index -1; the mission has 3 flight groups)"));

  // A finding of the whole mission names no part of the page.
  Load(CleanMission(0, 0));
  EXPECT_TRUE(Has(Page(), "<li>Finding: mission: <span class=\"text\">group</span>"));
}

// A group without an active point is described but not drawn; a mission without messages says
// so; the chosen groups alone are described and drawn, the rest of the mission stays whole.
TEST_F(TextTest, ReportOfFewPointsNoMessagesAndChosenGroups) {
  Load(CleanMission(3, 0));
  for (int s = 0; s < kWaypointSlots; ++s) gp[1].wp_on[s] = 0;
  gp[0].wp_on[4] = 1;
  gp[2].wp_on[4] = 1;
  gp[2].depart = TRIGGER{2, 1, 9, 0};  // a finding on a group not chosen below
  std::string page = Page();
  EXPECT_TRUE(Has(page, "No radio message."));
  EXPECT_TRUE(Has(page, "<p class=\"none\">No active point.</p>"));
  EXPECT_TRUE(Has(page, "FG 2</a> <span class=\"text\">Group 2</span> (Imperial): <span "
                        "class=\"none\">no active point</span>"));
  EXPECT_EQ(CountOf(page, "<polyline"), 2u * 2u);  // two groups drawn in two views

  page = Page({2, 2});  // a group named twice is described once
  EXPECT_EQ(CountOf(page, "id=\"fg-3\""), 1u);
  EXPECT_FALSE(Has(page, "id=\"fg-1\""));
  EXPECT_FALSE(Has(page, "id=\"fg-2\""));
  EXPECT_TRUE(Has(page, "This report describes flight group 3;"));
  EXPECT_TRUE(Has(page, "3 flight groups, 0 radio messages."));
  EXPECT_TRUE(Has(page, "Global goals"));
  EXPECT_EQ(CountOf(page, "<polyline"), 2u);
  EXPECT_TRUE(Has(page, "<a href=\"#fg-3\">group 3"));

  // A finding about a group the page does not describe is counted, not listed.
  page = Page({0});
  EXPECT_FALSE(Has(page, "Finding: group 3"));
  EXPECT_TRUE(Has(page, "<p>1 more finding of flight groups this report does not describe.</p>"));
}

// With chosen groups the findings are theirs and the mission's, then how many concern others.
TEST_F(TextTest, ReportOfChosenGroupsListsTheirFindings) {
  Load(CleanMission(4, 1));
  gp[0].depart = TRIGGER{2, 1, 9, 0};
  gp[2].depart = TRIGGER{2, 1, 9, 0};
  gp[3].craft = 99;
  gp[3].formation = 99;
  msg[0].send1 = SEND{23, 0, 0};
  const std::string page = Page({2, 0});
  EXPECT_TRUE(Has(page, "<strong>3 findings</strong>"));
  for (const char* listed : {"href=\"#fg-1\">group 1", "href=\"#fg-3\">group 3",
                             "href=\"#msg-1\">message 1"})
    EXPECT_TRUE(Has(page, listed)) << listed;
  EXPECT_FALSE(Has(page, "group 4 &quot;"));
  EXPECT_TRUE(Has(page, "<p>2 more findings of flight groups this report does not describe.</p>"));
  // Without a selection nothing is left out.
  EXPECT_FALSE(Has(Page(), "more finding"));
}

// The contents link to the findings, every section and every group described; each group's
// section links back.
TEST_F(TextTest, ReportContentsLinkEverySectionAndGroup) {
  Load(CleanMission(3, 1));
  for (const std::vector<int>& groups : {std::vector<int>{}, std::vector<int>{1}}) {
    const std::string page = Page(groups);
    const size_t nav = page.find("<nav id=\"contents\">"), end = page.find("</nav>");
    ASSERT_NE(nav, std::string::npos);
    const std::string contents = page.substr(nav, end - nav);
    for (const char* section : {"findings", "mission", "goals", "iffs", "end-texts", "arrival",
                                "map", "groups", "messages"}) {
      EXPECT_TRUE(Has(contents, std::string("href=\"#") + section + "\"")) << section;
      EXPECT_TRUE(Has(page, std::string("id=\"") + section + "\"")) << section;
    }
    for (int i = 0; i < 3; ++i) {
      const bool described = groups.empty() || groups[0] == i;
      const std::string anchor = "fg-" + std::to_string(i + 1);
      EXPECT_EQ(Has(contents, "href=\"#" + anchor + "\""), described) << anchor;
      const size_t at = page.find("<article class=\"group\" id=\"" + anchor + "\"");
      ASSERT_EQ(at != std::string::npos, described) << anchor;
      if (described) {
        const std::string article = page.substr(at, page.find("</article>", at) - at);
        EXPECT_TRUE(Has(article, "href=\"#contents\"")) << anchor;
      }
    }
  }
}

// The arrival section orders the groups by how they arrive, in the editor's words, and marks
// those that never arrive, their sections and the mission goals that name them.
TEST_F(TextTest, ReportOrdersArrivalsAndMarksGroupsThatNeverArrive) {
  Load(CleanMission(5, 0));
  gp[0].delay_min = 2;                     // after 02:00
  gp[1].start1 = TRIGGER{2, 1, 4, 0};      // after FG 5 is destroyed
  gp[2].start1 = TRIGGER{1, 1, 3, 0};      // waits on FG 4, which waits on FG 3
  gp[3].start2 = TRIGGER{3, 1, 2, 0};
  gp[4].delay_sec = 30;                    // after 00:30, before FG 1
  gbl.bonus.part1 = TRIGGER{2, 1, 3, 0};   // FG 4 Destroyed
  const std::string page = Page();
  const size_t arrival = page.find("<section id=\"arrival\">");
  const std::string section = page.substr(arrival, page.find("</section>", arrival) - arrival);
  const char* in_order[] = {
      "<h3>After a delay</h3>",
      "FG 5</a> <span class=\"text\">Group 5</span>: after 00:30, by ALWAYS AND ALWAYS",
      "FG 1</a> <span class=\"text\">Group 1</span>: after 02:00",
      "<h3>After events, step 1</h3>",
      "FG 2</a> <span class=\"text\">Group 2</span>: after (4) FG 5 Destroyed AND ALWAYS, then 00:00",
      "<h3>Never</h3>",
      "FG 3</a> <span class=\"text\">Group 3</span>: <span class=\"never\">never arrives</span>",
      "FG 4</a>",
  };
  size_t at = 0;
  for (const char* text : in_order) {
    const size_t found = section.find(text, at);
    EXPECT_NE(found, std::string::npos) << text;
    if (found != std::string::npos) at = found;
  }
  EXPECT_FALSE(Has(section, "At the start"));  // a stage without groups is left out
  EXPECT_EQ(CountOf(section, "<text class=\"iff"), 5u);  // one tag per group in the strip
  EXPECT_EQ(CountOf(page, "<span class=\"never\">It never arrives.</span>"), 2u);
  EXPECT_TRUE(Has(page, "The Bonus goal can never be met: part 1 names FG 4, which never arrives."));
  EXPECT_TRUE(Has(page, "Finding: <a href=\"#fg-3\">group 3 &quot;Group 3&quot;</a>: "
                        "<span class=\"text\">start1</span>: the group never arrives"));
}

// Every IFF code has a colour and a mark of its own, whatever the groups above it are (the
// chooser's rule, by which IFF 6 takes the colour of the group above, is the editor's alone);
// the IFF table names them.
TEST_F(TextTest, ReportGivesEveryIffItsOwnColourAndMark) {
  for (int a = 0; a < report::kIffLookCount; ++a)
    for (int b = a + 1; b < report::kIffLookCount; ++b) {
      EXPECT_NE(report::kIffLooks[a].colour, report::kIffLooks[b].colour) << a << " " << b;
      EXPECT_STRNE(report::kIffLooks[a].mark, report::kIffLooks[b].mark) << a << " " << b;
    }
  Load(CleanMission(4, 0));
  gp[0].iff = 5;   // IFF 6
  gp[1].iff = 1;   // Imperial
  gp[2].iff = 5;
  gp[3].iff = 40;  // outside the table
  for (int i = 0; i < 4; ++i) gp[i].wp_on[4] = 1;
  const std::string page = Page();
  EXPECT_EQ(CountOf(page, "<g class=\"group iff5\">"), 2u * 2u);
  EXPECT_EQ(CountOf(page, "<g class=\"group iff1\">"), 2u);
  EXPECT_EQ(CountOf(page, "<g class=\"group iff6\">"), 2u);
  for (const char* shown : {"light green, circle", "light red, square", "yellow, cross",
                            ".iff5 { fill: #ffff55;", ".iff6 { fill: #aaaaaa;"})
    EXPECT_TRUE(Has(page, shown)) << shown;
}

TEST_F(TextTest, ReportCarriesTheGeneratorMarker) {
  Load(CleanMission(1, 1));
  const std::string page = Page();
  EXPECT_TRUE(Has(page, "<meta name=\"generator\" content=\"qav 9.99\">"));
  EXPECT_TRUE(report::IsOwnReport(page));
  EXPECT_FALSE(report::IsOwnReport("<!DOCTYPE html><html><head><title>x</title></head></html>"));
  // The marker in the body (a page that quotes it) is not the marker of its head.
  EXPECT_FALSE(report::IsOwnReport(
      "<html><head></head><body><meta name=\"generator\" content=\"qav 1\"></body></html>"));
  EXPECT_FALSE(report::IsOwnReport(""));
  // Its first bytes are enough: the editor reads no more of a file it might replace.
  EXPECT_TRUE(report::IsOwnReport(page.substr(0, report::kReportHeadBytes)));
}

TEST(ReportFileName, TheMissionsNameWithHtml) {
  const std::pair<const char*, const char*> cases[] = {
      {"ROAD.TIE", "ROAD.html"}, {"ambush.tie", "ambush.html"}, {"ROAD", "ROAD.html"},
      {"a.b.tie", "a.b.html"},   {".tie", ".tie.html"},         {"Long Name.tie", "Long Name.html"},
  };
  for (const auto& [mission, page] : cases) EXPECT_EQ(report::ReportFileName(mission), page);
}

// Every sample mission gives a whole page that describes each of its groups and messages.
TEST_F(TextTest, ReportOfEverySample) {
  for (const auto& path : qavtest::SampleMissions()) {
    SCOPED_TRACE(path.filename().string());
    Load(qavtest::FileBytes(path));
    const std::string page = Page();
    EXPECT_TRUE(Has(page, "</html>"));
    EXPECT_EQ(CountOf(page, "<article class=\"group\""), static_cast<size_t>(tie.groups));
    EXPECT_TRUE(tie.messages == 0 || Has(page, "id=\"msg-" + std::to_string(tie.messages) + "\""));
    ReleaseMission();
  }
}

}  // namespace
