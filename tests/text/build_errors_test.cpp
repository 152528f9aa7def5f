// A text that does not make a mission file is refused with the line and the field of each
// fault, and the mission in memory stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/text_fixture.h"

namespace {

using qavtest::TextTest;

// The 1-based line of the first line that starts with prefix; 0 when there is none.
uint32_t LineOf(const std::string& text, const std::string& prefix) {
  uint32_t line = 1;
  for (size_t at = 0; at < text.size(); ++line) {
    if (text.compare(at, prefix.size(), prefix) == 0) return line;
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return 0;
}

// Replaces the line that starts with prefix by with (nothing: the line goes).
std::string ReplaceLine(std::string text, const std::string& prefix, const std::string& with) {
  const size_t at = text.find("\n" + prefix) + 1;
  EXPECT_NE(at, 0u) << prefix;
  const size_t end = text.find('\n', at);
  text.replace(at, end - at + 1, with.empty() ? "" : with + "\n");
  return text;
}

std::string Zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? " 00" : "00";
  return s;
}

struct BadText {
  const char* fault;
  const char* line;       // the line that is replaced (its start)
  std::string with;       // what replaces it
  const char* error_at;   // the start of the line that the error names; nullptr: the same line
  const char* message;    // part of the error
};

TEST_F(TextTest, BadTextsAreRefusedWithLineAndField) {
  const std::vector<BadText> cases = {
      {"unknown field", "waves = ", "wavez = 7", nullptr, "group 1: wavez: unknown field"},
      {"byte out of range", "craft = ", "craft = 256", nullptr, "group 1: craft: 256 is outside 0..255"},
      {"signed byte out of range", "difficulty = ", "difficulty = -129", nullptr,
       "difficulty: -129 is outside -128..127"},
      {"word out of range", "wp_y = ", "wp_y = [0, 40000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
       nullptr, "wp_y: 40000 is outside -32768..32767"},
      {"short list", "wp_on = ", "wp_on = [1, 2]", nullptr, "wp_on: expects a list of 15 numbers"},
      {"not a number", "number = ", "number = \"one\"", nullptr, "number: expects a whole number"},
      {"sub-record number out of range", "order.2.repeats = ", "order.2.repeats = 300", nullptr,
       "group 1: order.2.repeats: 300 is outside 0..255"},
      {"text longer than its field", "name = ", "name = \"Thirteen char\"", nullptr,
       "name: 13 characters, longer than its field of 12"},
      {"character not in code page 437", "pilot = ", "pilot = \"\u20ac5\"", nullptr,
       "pilot: holds \"\u20ac\" (U+20AC), which code page 437 does not have"},
      {"NUL inside a text", "cargo = ", "cargo = \"a\\u0000b\"", nullptr, "cargo: holds a NUL"},
      {"bytes behind a text longer than the room", "special_cargo = ",
       "special_cargo = \"Plans\"\nspecial_cargo_rest = \"" + Zeros(7) + "\"", "special_cargo_rest",
       "special_cargo_rest: 7 bytes, but only 6 follow the text and its NUL"},
      {"not hex", "byte_3d = ", "byte_3d = \"zz\"", nullptr, "byte_3d: \"zz\" is not a byte in hex"},
      {"hex of the wrong length", "bytes_45 = ", "bytes_45 = \"00\"", nullptr,
       "bytes_45: 1 byte; the field has 6"},
      {"missing field", "talk = ", "", "[[group]]", "group 1: talk: missing"},
      {"array element beyond the array", "order.2.a3 = ", "order.2.a3 = [0, 0]\norder.3.code = 1",
       "order.3.code", "group 1: order.3: unknown field"},
      {"count given in the header", "brief_people = ", "brief_people = 0\nnum_groups = 1",
       "num_groups", "header: num_groups: unknown field"},
      {"message field", "short_id = ", "short_id = \"SEVENTEEN CHARS.!\"", nullptr,
       "message 1: short_id: 17 characters, longer than its field of 16"},
      {"goal field", "op = ", "op = 128", nullptr, "goals.primary: op: 128 is outside -128..127"},
      {"unknown table", "[buffer]", "[extra]\n[buffer]", "[extra]", "extra: unknown field"},
      {"TOML syntax", "waves = ", "waves = = 7", nullptr, ""},
      {"Latin-1 text", "name = ", "name = \"Caf\xe9\"", nullptr, "the file must be UTF-8"},
  };
  qavtest::Load(qavtest::CleanMission(1, 1));
  const std::string good = text::WriteMissionText();
  const std::vector<uint8_t> before = MissionImage();
  for (const BadText& c : cases) {
    const std::string bad = ReplaceLine(good, c.line, c.with);
    const uint32_t line = c.error_at ? LineOf(bad, c.error_at) : LineOf(good, c.line);
    std::vector<text::TextError> errors;
    EXPECT_FALSE(text::ReadMissionText(bad, "bad", &errors)) << c.fault;
    bool named = false;
    for (const text::TextError& e : errors)
      named = named || (e.line == line && e.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(named) << c.fault << ": expected line " << line << "\n" << qavtest::ErrorsText(errors);
    EXPECT_EQ(MissionImage(), before) << c.fault;
  }
}

TEST_F(TextTest, EveryFaultIsReportedInLineOrder) {
  qavtest::Load(qavtest::CleanMission(2, 0));
  std::string bad = text::WriteMissionText();
  bad = ReplaceLine(bad, "[[group]]  # FG 2", "[[group]]\nbogus = 1");
  bad = ReplaceLine(bad, "craft = ", "craft = -1");  // group 1
  std::vector<text::TextError> errors;
  ASSERT_FALSE(text::ReadMissionText(bad, "bad", &errors));
  ASSERT_EQ(errors.size(), 2u) << qavtest::ErrorsText(errors);
  EXPECT_LT(errors[0].line, errors[1].line);
  EXPECT_NE(errors[0].message.find("group 1: craft"), std::string::npos);
  EXPECT_NE(errors[1].message.find("group 2: bogus: unknown field"), std::string::npos);
}

// The text of the mission in memory with everything from the table header on replaced.
std::string WithTail(const std::string& from, const std::string& tail) {
  const std::string text = text::WriteMissionText();
  return text.substr(0, text.find(from)) + tail;
}

TEST_F(TextTest, BlocksAreRefusedWithLineAndField) {
  qavtest::Load(qavtest::CleanMission(1, 1));
  std::vector<text::TextError> errors;
  const std::string anim = WithTail("[anim]", "[anim]\nbytes = \"00\"\nmore = 1\n\n[buffer]\nbytes = \"\"\n");
  ASSERT_FALSE(text::ReadMissionText(anim, "bad", &errors));
  ASSERT_EQ(errors.size(), 2u) << qavtest::ErrorsText(errors);
  EXPECT_EQ(errors[0].line, LineOf(anim, "bytes = \"00\""));
  EXPECT_EQ(errors[0].message, "anim: bytes: 1 byte; the field has 818");
  EXPECT_EQ(errors[1].message, "anim: more: unknown field");

  // 1358 bytes of fixed sections, a group and a message: this many trailing bytes make 65,536.
  const std::string large =
      WithTail("[buffer]", "[buffer]\nbytes = \"" + Zeros(65536 - 1358 - 292 - 90) + "\"\n");
  ASSERT_FALSE(text::ReadMissionText(large, "bad", &errors));
  ASSERT_EQ(errors.size(), 1u) << qavtest::ErrorsText(errors);
  EXPECT_EQ(errors[0].line, LineOf(large, "bytes = \"00"));
  EXPECT_EQ(errors[0].message, "buffer: the mission file would reach 65,536 bytes (65,535 at most)");
  // One byte less is the largest file there can be.
  const std::string largest =
      WithTail("[buffer]", "[buffer]\nbytes = \"" + Zeros(65535 - 1358 - 292 - 90) + "\"\n");
  ASSERT_TRUE(text::ReadMissionText(largest, "ok", &errors)) << qavtest::ErrorsText(errors);
  EXPECT_EQ(MissionImage().size(), 65535u);
}

TEST_F(TextTest, TooManyGroupsAreRefusedAtTheGroupThatCrossesTheLimit) {
  // 1358 + 220 x 292 passes 65,535: the 220th group is named.
  qavtest::Load(qavtest::CleanMission(1, 0));
  const std::string one = text::WriteMissionText();
  const size_t begin = one.find("\n[[group]]") + 1, end = one.find("\n[goals.primary]") + 1;
  std::string text = one.substr(0, begin);
  for (int i = 0; i < 220; ++i) text += one.substr(begin, end - begin);
  text += one.substr(end);
  std::vector<text::TextError> errors;
  ASSERT_FALSE(text::ReadMissionText(text, "bad", &errors));
  ASSERT_EQ(errors.size(), 1u) << qavtest::ErrorsText(errors);
  uint32_t line = LineOf(text, "[[group]]");
  for (size_t at = text.find("\n[[group]]"), n = 1; n < 220; ++n) {
    const size_t next = text.find("\n[[group]]", at + 1);
    line += static_cast<uint32_t>(std::count(text.begin() + at, text.begin() + next, '\n'));
    at = next;
  }
  EXPECT_EQ(errors[0].line, line);
  EXPECT_EQ(errors[0].message.rfind("group 220: the mission file would reach 65,536 bytes", 0), 0u)
      << qavtest::ErrorsText(errors);
}

// The text without the lines from the one that starts with from up to the next table header.
std::string WithoutTable(const std::string& text, const std::string& from) {
  const size_t at = text.find("\n" + from) + 1;
  EXPECT_NE(at, 0u) << from;
  const size_t end = text.find("\n[", at);
  return text.substr(0, at) + text.substr(end + 1);
}

TEST_F(TextTest, MissingTablesAreNamed) {
  qavtest::Load(qavtest::CleanMission(1, 0));
  const std::string good = text::WriteMissionText();
  std::string no_goals = good;
  for (const char* goal : {"[goals.primary]", "[goals.secondary]", "[goals.bonus]"})
    no_goals = WithoutTable(no_goals, goal);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {WithoutTable(good, "[header]"), "[header]: missing"},
      {no_goals, "[goals]: missing"},
      {WithoutTable(good, "[goals.bonus]"), "[goals.bonus]: missing"},
      {WithoutTable(good, "[anim]"), "[anim]: missing"},
  };
  for (const auto& [text, error] : cases) {
    std::vector<text::TextError> errors;
    ASSERT_FALSE(text::ReadMissionText(text, "bad", &errors));
    ASSERT_EQ(errors.size(), 1u) << qavtest::ErrorsText(errors);
    EXPECT_EQ(errors[0].message, error);
  }
}

// A text cut short anywhere (a copy that stopped, a download that broke off) says so once at
// its end, instead of naming every field and table after the cut as missing.
TEST_F(TextTest, ATextCutShortSaysOnceThatItEndsEarly) {
  qavtest::Load(qavtest::CleanMission(1, 1));
  const std::string good = text::WriteMissionText();
  for (size_t n = 0; n + 1 < good.size(); ++n) {  // the last newline can go
    const std::string cut = good.substr(0, n);
    std::vector<text::TextError> errors;
    ASSERT_FALSE(text::ReadMissionText(cut, "cut", &errors)) << n;
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().message.find("the file ends early"), std::string::npos)
        << n << "\n" << qavtest::ErrorsText(errors);
    for (const text::TextError& e : errors)
      EXPECT_EQ(e.message.find("missing"), std::string::npos) << n << "\n" << qavtest::ErrorsText(errors);
    // Cut between lines, nothing else is wrong with the text.
    if (n == 0 || good[n - 1] == '\n') {
      EXPECT_EQ(errors.size(), 1u) << n << "\n" << qavtest::ErrorsText(errors);
    }
  }
  // Where it ends and what comes next, in the user's terms.
  const std::string cut = good.substr(0, good.find("\ndelay_sec = ") + 1);
  std::vector<text::TextError> errors;
  ASSERT_FALSE(text::ReadMissionText(cut, "cut", &errors));
  ASSERT_EQ(errors.size(), 1u) << qavtest::ErrorsText(errors);
  EXPECT_EQ(errors[0].line, LineOf(good, "delay_sec = "));
  EXPECT_EQ(errors[0].column, 1u);
  EXPECT_EQ(errors[0].message, "the file ends early, before group 1: delay_sec");
  // A field left out of a text that goes on to its end is missing, as before.
  ASSERT_FALSE(text::ReadMissionText(ReplaceLine(good, "delay_sec = ", ""), "gap", &errors));
  ASSERT_EQ(errors.size(), 1u) << qavtest::ErrorsText(errors);
  EXPECT_EQ(errors[0].message, "group 1: delay_sec: missing");
}

TEST_F(TextTest, ReferencesToGroupsThatDoNotExistAreAccepted) {
  qavtest::Load(qavtest::CleanMission(1, 0));
  std::string text = text::WriteMissionText();
  text = ReplaceLine(text, "start1.condition = ", "start1.condition = 2");
  text = ReplaceLine(text, "start1.target = ", "start1.target = 99");
  text = ReplaceLine(text, "craft = ", "craft = 200");
  std::vector<text::TextError> errors;
  ASSERT_TRUE(text::ReadMissionText(text, "refs", &errors)) << qavtest::ErrorsText(errors);
  EXPECT_EQ(gp[0].start1.target, 99);
  EXPECT_EQ(gp[0].craft, 200);
}

}  // namespace
