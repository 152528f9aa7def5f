// A mission's text builds back into exactly its file, and the text reads as it should: fields by
// their names, codes named in comments, texts in Unicode, uninterpreted bytes in hex.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "mission/names.h"
#include "text/text_fixture.h"

namespace {

using qavtest::Load;
using qavtest::TextTest;

TEST_F(TextTest, SampleMissionsBuildBackByteForByte) {
  const auto files = qavtest::SampleMissions();
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const std::vector<uint8_t> bytes = qavtest::FileBytes(path);
    EXPECT_EQ(qavtest::ThroughText(bytes), bytes) << path.filename();
  }
}

TEST_F(TextTest, MissionsOfEveryShapeBuildBackByteForByte) {
  struct Shape {
    int groups, messages;
    size_t trailing;
  };
  std::vector<Shape> shapes = {
      {0, 0, 0},    {1, 0, 0},   {0, 1, 0},   {1, 1, 1},  {3, 4, 37},
      {219, 0, 229},  // 65,535 bytes: the most groups
      {0, 713, 7},    // 65,535 bytes: the most messages
      {0, 0, 64177},  // 65,535 bytes of which nearly all trailing
  };
  std::mt19937 rng(7);
  for (int i = 0; i < 40; ++i)
    shapes.push_back({static_cast<int>(rng() % 30), static_cast<int>(rng() % 30), rng() % 300});
  uint32_t seed = 1;
  for (const Shape& s : shapes) {
    const std::vector<uint8_t> bytes = qavtest::RandomMission(seed++, s.groups, s.messages, s.trailing);
    ASSERT_LE(bytes.size(), static_cast<size_t>(kFileSizeLimit));
    EXPECT_EQ(qavtest::ThroughText(bytes), bytes)
        << s.groups << " groups, " << s.messages << " messages, " << s.trailing << " trailing";
  }
}

// Every code written as the name its comment gives builds back into the same file; the build
// refuses by name a name that stands for several codes of its table, a comment that is no name
// (a code that reads OR) and a name where the field takes none (groups, the special craft).
TEST_F(TextTest, ADumpWithNamesForCodesBuildsBackByteForByte) {
  std::vector<std::vector<uint8_t>> missions;
  for (const auto& path : qavtest::SampleMissions()) missions.push_back(qavtest::FileBytes(path));
  for (uint32_t seed = 1; seed <= 5; ++seed) missions.push_back(qavtest::RandomMission(seed, 6, 6, 9));
  for (const std::vector<uint8_t>& bytes : missions) {
    Load(bytes);
    std::vector<std::string> lines;
    std::string named;
    size_t names = 0;
    std::istringstream dump(text::WriteMissionText());
    for (std::string line; std::getline(dump, line);) {
      // "key = 3  # A-W" becomes "key = \"A-W\""
      const size_t eq = line.find(" = "), hash = line.find("  # ");
      const bool code = eq != std::string::npos && hash != std::string::npos && line[0] != '[';
      lines.push_back(code ? line.substr(0, eq) + " = \"" + line.substr(hash + 4) + "\"" : line);
      names += code;
    }
    for (const std::string& l : lines) named += l + "\n";
    std::vector<text::TextError> errors;
    if (!text::ReadMissionText(named, "named", &errors)) {
      for (const text::TextError& e : errors) {
        EXPECT_TRUE(e.message.find("\" names codes ") != std::string::npos ||
                    e.message.find("\" is no name of table and_or") != std::string::npos ||
                    e.message.ends_with("expects a whole number"))
            << e.message;
        lines[e.line - 1] = "";  // the number alone names such a code
        --names;
      }
      std::string again;
      for (const std::string& l : lines) again += l + "\n";
      Load(bytes);
      std::istringstream numbers(text::WriteMissionText());
      size_t i = 0;
      for (std::string line; std::getline(numbers, line); ++i)
        if (lines[i].empty()) lines[i] = line;
      named.clear();
      for (const std::string& l : lines) named += l + "\n";
      EXPECT_TRUE(text::ReadMissionText(named, "named", &errors)) << qavtest::ErrorsText(errors);
    }
    EXPECT_GT(names, 20u);
    EXPECT_EQ(MissionImage(), bytes);
  }
}

TEST_F(TextTest, EveryByteOfATextComesBack) {
  // All 255 codes that a text can hold, in texts that end at their NUL, fill their field or
  // carry bytes behind the NUL.
  std::vector<uint8_t> bytes = qavtest::CleanMission(22, 4);
  GROUP* groups = reinterpret_cast<GROUP*>(bytes.data() + kHeaderSize);
  MESSAGE* messages = reinterpret_cast<MESSAGE*>(bytes.data() + kHeaderSize + 22 * kGroupSize);
  int code = 1;
  for (int i = 0; i < 22; ++i) {
    for (char* field : {groups[i].name, groups[i].pilot, groups[i].cargo}) {
      std::memset(field, 0, kNameSize);
      for (int k = 0; k < 4 && code < 256; ++k) field[k] = static_cast<char>(code++);
    }
  }
  ASSERT_EQ(code, 256);
  std::memset(messages[0].text, 'x', sizeof messages[0].text);          // no NUL at all
  std::memcpy(messages[1].short_id, "AB\0\x01\0\0\0\0\0\0\0\0\0\0\0\x7f", 16);  // bytes behind
  std::memcpy(messages[2].short_id, "ABCDEFGHIJKLMNO", 16);              // NUL in the last byte
  EXPECT_EQ(qavtest::ThroughText(bytes), bytes);
}

// The lines of the dump of the mission in memory.
std::vector<std::string> DumpLines() {
  std::vector<std::string> lines;
  const std::string dump = text::WriteMissionText();
  size_t at = 0;
  while (at < dump.size()) {
    const size_t end = dump.find('\n', at);
    lines.push_back(dump.substr(at, end - at));
    at = end == std::string::npos ? dump.size() : end + 1;
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST_F(TextTest, DumpNamesFieldsAndCodes) {
  std::vector<uint8_t> bytes = qavtest::CleanMission(2, 1);
  HEADER* h = reinterpret_cast<HEADER*>(bytes.data());
  GROUP* g = reinterpret_cast<GROUP*>(bytes.data() + kHeaderSize);
  MESSAGE* m = reinterpret_cast<MESSAGE*>(bytes.data() + kHeaderSize + 2 * kGroupSize);
  std::strcpy(h->end_msg[2], "Well done");
  g[0].craft = 3;
  g[1].craft = 90;  // no name
  std::memcpy(g[0].name, "Red\0\0X\0\0\0\0\0\0", kNameSize);
  const char special[] = {'a', '"', 'b', '\\', 'c', 1, static_cast<char>(0x82),
                          static_cast<char>(0xFF), 0x7F, 0};
  std::memcpy(g[0].pilot, special, sizeof special);
  g[0].start1 = TRIGGER{2, 1, 1, 0};   // FG 2 Destroyed
  g[0].start2 = TRIGGER{0, 5, 1, 0};   // Always: its target is not shown
  g[0].transport[1] = TRANSPORT{9, 1};  // a mother ship that does not exist
  g[0].order[0].sub1_type = 7;
  g[0].order[0].sub1 = 6;
  g[0].wp_x[1] = -8000;
  g[0].byte_3d = 0xA0;
  m->send1 = SEND{3, 2, 0};  // X-W Attacked
  m->send_or = 2;
  Load(bytes);

  const std::vector<std::string> lines = DumpLines();
  for (const char* line : {
           "[header]",
           "end_msg.2 = \"Well done\"",
           "[[group]]  # FG 1",
           "craft = 3  # A-W",
           "craft = 90",
           "name = \"Red\"",
           "name_rest = \"00 58 00 00 00 00 00 00\"",
           "pilot = \"a\\\"b\\\\c\\u0001\u00e9\\u00A0\\u007F\"",
           "start1.condition = 2  # Destroyed",
           "start1.target_type = 1  # Flight Group",
           "start1.target = 1  # FG 2",
           "start2.condition = 0  # Always",
           "start2.target_type = 5  # IFF code",  // a code is named even where unused
           "start2.target = 1",
           "order.0.sub1_type = 7  # GLOBAL",
           "order.0.sub1 = 6  # Special",
           "wp_x = [0, -8000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
           "byte_3d = \"a0\"",
           "transport.0.group = 0",
           "transport.1.group = 9  # FG <10>",
           "goal.3.condition = 10  # None",
           "goal.3.amount = 0  # 100 %",
           "[[message]]  # 1",
           "send1.target = 0  # X-W",
           "send_or = 2  # reads OR",  // only 1 is the name OR
           "[goals.primary]",
           "part1.amount = 0  # 100%",
           "[goals.bonus]",
           "op = 0  # Or",
           "special_ship = 1  # None (equal to number)",
           "brief_people = 0  # None",
           "[anim]  # the 818-byte block, carried as read",
           "[buffer]  # the trailing bytes, carried as read",
           "bytes = \"\"",
       })
    EXPECT_TRUE(HasLine(lines, line)) << line;
  // Texts without bytes behind them have no _rest; the counts and the marker are not written.
  EXPECT_FALSE(HasLine(lines, "pilot_rest = \"\""));
  for (const std::string& l : lines) {
    EXPECT_NE(l.rfind("marker", 0), 0u) << l;
    EXPECT_NE(l.rfind("num_groups", 0), 0u) << l;
  }
}

TEST_F(TextTest, LongBlocksAreSixteenBytesALine) {
  std::vector<uint8_t> bytes = qavtest::CleanMission(0, 0);
  bytes.resize(bytes.size() + 40, 0xAB);
  Load(bytes);
  const std::string dump = text::WriteMissionText();
  std::string expected = "[buffer]  # the trailing bytes, carried as read\nbytes = \"\"\"\n";
  for (int line = 0; line < 3; ++line) {
    const int n = line < 2 ? 16 : 8;
    for (int i = 0; i < n; ++i) expected += i ? " ab" : "ab";
    expected += '\n';
  }
  expected += "\"\"\"\n";
  EXPECT_NE(dump.find(expected), std::string::npos) << dump.substr(dump.size() - 400);
}

TEST_F(TextTest, BuildTakesTheCountsFromTheTables) {
  // A group and a message removed from the text leave a file without them; nothing else
  // needs to change.
  Load(qavtest::CleanMission(3, 2));
  std::string dump = text::WriteMissionText();
  const size_t second = dump.find("[[group]]  # FG 2");
  const size_t third = dump.find("[[group]]  # FG 3");
  dump.erase(second, third - second);
  const size_t message = dump.find("[[message]]  # 2");
  dump.erase(message, dump.find("[goals.primary]") - message);
  std::vector<text::TextError> errors;
  ASSERT_TRUE(text::ReadMissionText(dump, "edited", &errors)) << qavtest::ErrorsText(errors);
  EXPECT_EQ(tie.groups, 2);
  EXPECT_EQ(tie.messages, 1);
  EXPECT_EQ(hdr.num_groups, 2);
  EXPECT_EQ(hdr.num_messages, 1);
  EXPECT_STREQ(gp[1].name, "Group 3");
  EXPECT_EQ(MissionImage().size(), static_cast<size_t>(kFixedSections + 2 * kGroupSize + kMessageSize));
}

TEST_F(TextTest, TextsTakeGlyphsOfControlCodes) {
  // A heart typed as the glyph code page 437 shows for code 3 is code 3.
  Load(qavtest::CleanMission(1, 0));
  std::string dump = text::WriteMissionText();
  const std::string from = "name = \"Group 1\"";
  dump.replace(dump.find(from), from.size(), "name = \"\u2665 \u00e9\"");
  std::vector<text::TextError> errors;
  ASSERT_TRUE(text::ReadMissionText(dump, "edited", &errors)) << qavtest::ErrorsText(errors);
  EXPECT_EQ(std::string(gp[0].name), "\x03 \x82");
}

}  // namespace
