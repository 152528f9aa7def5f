// The command line of the editor, run as the entry point runs it: for each form, the exit status,
// what was printed, the first screen and where a Save writes. (--help, --version and wrong
// command lines are run on the real binary by tests/command_line_test.sh.)
#include "shell/cmdline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scrn/console.h"
#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

enum class First { kBanner, kRefusal, kMission, kNoMission };

struct Case {
  const char* what;
  std::vector<std::string> args;
  First first;
  const char* name = nullptr;  // in the summary panel
  int groups = 0, messages = 0;
  const char* saved_to = nullptr;  // where Save writes, from the test's directory; none: nothing
};

constexpr size_t kNewMissionSize = kHdr + kGrp + kMsg + kGoals + kAnim;

const std::vector<uint8_t> kAmbush = MissionBytes(3, 2, 5);
const std::vector<uint8_t> kAmbushInSub = MissionBytes(2, 1, 0, 2);
const std::vector<uint8_t> kNotAMission = {'h', 'e', 'l', 'l', 'o'};

// The File menu open on its first entry over the main screen; with a mission, its name and
// counts in the panel and the other titles lit.
void ExpectMainScreen(const Case& c) {
  EXPECT_FALSE(ScreenHas("KESTRAVEN")) << "the banner is skipped";
  EXPECT_TRUE(FrameAt({6, 2, 22, 10}, SINGLE_LINE));
  EXPECT_EQ(ScreenText(7, 3, 14), " Open Mission ");
  EXPECT_EQ(AttrAt(7, 3), ATTR(YELLOW, BLUE));
  if (c.name) {
    EXPECT_EQ(AttrAt(24, 1), ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(ScreenText(16, 17, 19), (c.name + std::string(19, ' ')).substr(0, 19));
    EXPECT_EQ(ScreenText(16, 18, 2), std::to_string(c.groups) + " ");
    EXPECT_EQ(ScreenText(16, 19, 2), std::to_string(c.messages) + " ");
  } else {
    EXPECT_EQ(AttrAt(24, 1), ATTR(DARKGRAY, BLACK));
    EXPECT_EQ(AttrAt(7, 17), ATTR(DARKGRAY, BLUE));
    EXPECT_EQ(ScreenText(16, 17, 19), std::string(19, ' '));
  }
}

// Every file under dir, as paths relative to it.
std::vector<std::string> FilesUnder(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(std::filesystem::relative(e.path(), dir).string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CommandLine, EachFormStartsOnItsScreenAndSavesInItsDirectory) {
  const Case cases[] = {
      {"no argument", {}, First::kBanner},
      {"an existing mission", {"ambush.tie"}, First::kMission, "ambush.tie", 3, 2, "ambush.tie"},
      {"a file that is not a mission", {"junk.tie"}, First::kRefusal},
      {"a new name", {"fresh.tie"}, First::kMission, "fresh.tie", 1, 1, "fresh.tie"},
      {"a mission in another directory", {"sub/ambush.tie"}, First::kMission, "ambush.tie", 2, 1,
       "sub/ambush.tie"},
      {"a new name in another directory", {"./sub/fresh.tie"}, First::kMission, "fresh.tie", 1, 1,
       "sub/fresh.tie"},
      {"a name that looks like an option, after --", {"--", "-dash.tie"}, First::kMission,
       "-dash.tie", 1, 1, "-dash.tie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string top = dir.path() + "/";
    WriteBytes("ambush.tie", kAmbush);
    WriteBytes("junk.tie", kNotAMission);
    std::filesystem::create_directory("sub");
    WriteBytes("sub/ambush.tie", kAmbushInSub);
    WriteBytes("sub/other.tie", MissionBytes(1, 1, 0));
    std::vector<std::string> expected_files = FilesUnder(top);
    if (c.saved_to && !Exists(top + c.saved_to)) {
      expected_files.push_back(c.saved_to);
      std::sort(expected_files.begin(), expected_files.end());
    }

    ScriptedTerminal t;
    switch (c.first) {
      case First::kBanner:
        t.Check([] { EXPECT_EQ(ScreenText(28, 5, 14), "KESTRAVEN 1.07"); });
        t.Key(' ');
        break;
      case First::kRefusal:
        t.Check([] {
          EXPECT_TRUE(ScreenHas("Cannot open junk.tie"));
          EXPECT_TRUE(ScreenHas("Not a TIE mission file (wrong marker)"));
          EXPECT_FALSE(ScreenHas("KESTRAVEN"));
        });
        t.Key(' ');
        break;
      default:
        break;
    }
    const Case shown = c.first == First::kMission ? c : Case{c.what, {}, First::kNoMission};
    t.Check([&] { ExpectMainScreen(shown); });
    // Save Mission writes to the mission's name in the directory worked in: the file is
    // removed first, so that only a write there brings it back.
    if (c.saved_to) t.Check([&] { std::filesystem::remove(top + c.saved_to); });
    t.Keys({kDown, kEnter});
    if (c.saved_to) {
      t.Check([] {
        EXPECT_FALSE(ScreenHas("already exists"));
        EXPECT_EQ(ScreenText(7, 4, 14), " Save Mission ");
      });
    } else {
      t.Check([] { EXPECT_TRUE(ScreenHas("You must open a file first!")); });
      t.Key(' ');
    }
    // The picker lists the directory worked in.
    t.Keys({kUp, kEnter});
    t.Check([&] {
      EXPECT_TRUE(ScreenHas("Select a TIE Mission file"));
      const bool in_sub = c.saved_to && std::string(c.saved_to).starts_with("sub/");
      EXPECT_EQ(ScreenHas("other.tie"), in_sub);
      EXPECT_EQ(ScreenHas("junk.tie"), !in_sub);
    });
    t.Keys({kEsc, kEsc});

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunCommandLine(t, c.args);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    EXPECT_EQ(t.keys_left(), 0u);

    EXPECT_EQ(FilesUnder(top), expected_files);
    EXPECT_EQ(ReadBytes(top + "junk.tie"), kNotAMission);
    if (c.saved_to) {
      const std::vector<uint8_t> saved = ReadBytes(top + c.saved_to);
      if (c.name == std::string("ambush.tie"))
        EXPECT_EQ(saved, c.args[0] == "ambush.tie" ? kAmbush : kAmbushInSub);
      else
        EXPECT_EQ(saved.size(), kNewMissionSize);
    }
  }
}

}  // namespace
