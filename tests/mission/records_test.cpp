#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "mission/goals.h"
#include "mission/group.h"
#include "mission/message.h"
#include "mission/wording.h"
#include "mission/target.h"
#include "mission/tieclass.h"
#include "support/mission_files.h"

namespace {

// The non-zero bytes of a record, by offset.
template <typename T>
std::map<int, int> NonZero(const T& rec) {
  std::map<int, int> out;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&rec);
  for (size_t i = 0; i < sizeof rec; ++i)
    if (p[i]) out[static_cast<int>(i)] = p[i];
  return out;
}

TEST(ClearGroup, SetsExactlyTheDefaultsOfANewGroup) {
  GROUP g;
  std::memset(&g, 0xA5, sizeof g);
  ClearGroup(&g);
  const std::map<int, int> expected = {
      {0x32, 1},                         // special_ship: equal to number, no craft
      {0x34, 5},                         // craft T/F
      {0x35, 1},                         // number
      {0x39, 1},                         // Imperial
      {0x3A, 4},                         // Top Ace
      {0x4D, 1}, {0x51, 1},              // start1, start2: target type flight group
      {0x58, 10}, {0x59, 1},             // depart: None, flight group
      // the three orders: target types of Sub3, Sub4, Sub1 and Sub2 (bytes 6, 7, 12, 14)
      {0x6A + 6, 1}, {0x6A + 7, 1}, {0x6A + 12, 1}, {0x6A + 14, 1},
      {0x7C + 6, 1}, {0x7C + 7, 1}, {0x7C + 12, 1}, {0x7C + 14, 1},
      {0x8E + 6, 1}, {0x8E + 7, 1}, {0x8E + 12, 1}, {0x8E + 14, 1},
      {0xA0, 10}, {0xA2, 10}, {0xA4, 10}, {0xA6, 10},  // four goals "None"
  };
  EXPECT_EQ(NonZero(g), expected);
  EXPECT_EQ(g.special_ship, g.number);
}

TEST(MessageDefaults, ListInsertAndNewMissionTemplate) {
  MESSAGE m;
  std::memset(&m, 0x5A, sizeof m);
  ClearMessage(&m);
  EXPECT_EQ(NonZero(m), (std::map<int, int>{{67, 1}, {71, 1}}));

  std::memset(&m, 0x5A, sizeof m);
  TemplateMessage(&m);
  std::map<int, int> expected;
  const std::string text = "New Mission Message", id = "NEW MSG";
  for (size_t i = 0; i < text.size(); ++i) expected[2 + static_cast<int>(i)] = text[i];
  for (size_t i = 0; i < id.size(); ++i) expected[74 + static_cast<int>(i)] = id[i];
  EXPECT_EQ(NonZero(m), expected);
}

TEST(ConditionText, PrefixByTargetTypeThenTheAction) {
  struct Case {
    int condition, type, target;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, 3, "ALWAYS"},                    // whatever the target
      {0, 9, -7, "ALWAYS"},
      {2, 1, 3, "FG 4 Destroyed"},           // the last of the mission's four groups
      {2, 1, 4, "FG <5> Destroyed"},         // past the last group
      {2, 1, -1, "FG <0> Destroyed"},
      {10, 1, 0, "FG 1 None"},               // None is an ordinary condition here
      {1, 5, 1, "IFF: Imperial Created"},
      {3, 2, 0, "X-W Attacked"},             // DepShip: code 0 is X-W
      {3, 2, 83, "BOUY2 Attacked"},
      {10, 0, 0, "None"},
      {2, 3, 5, "Destroyed"}, {2, 4, 5, "Destroyed"}, {2, 6, 5, "Destroyed"},
      {2, 7, 5, "Destroyed"}, {2, 8, 5, "Destroyed"},
      // codes that no table names are shown as numbers
      {23, 1, 0, "FG 1 <23>"},
      {-3, 0, 0, "<-3>"},
      {1, 2, 84, "<84> Created"},
      {1, 2, -1, "<-1> Created"},
      {1, 5, 6, "IFF: <6> Created"},
  };
  qavtest::ResetMission();
  SetMissionCounts(4, 0);
  for (const Case& c : cases) {
    const SEND s{static_cast<int8_t>(c.condition), static_cast<int8_t>(c.type),
                 static_cast<int8_t>(c.target)};
    char buf[kConditionTextSize];
    EXPECT_STREQ(ConditionText(s, buf, sizeof buf), c.text) << c.text;
  }
  qavtest::ResetMission();
}

// The two forms of the target shared by triggers, goals and messages: they differ only in a
// group's index and in the craft a target of -1 names.
TEST(TargetPrefix, TheTwoFormsByTargetType) {
  struct Case {
    int type, target;
    const char* trigger;
    const char* message;
  };
  const Case cases[] = {
      {1, 3, "(3) FG 4 ", "FG 4 "},
      {1, 4, "(4) FG <5> ", "FG <5> "},
      {2, -1, "None ", "<-1> "},
      {2, 0, "X-W ", "X-W "},
      {2, 84, "<84> ", "<84> "},
      {2, -5, "<-5> ", "<-5> "},
      {5, 1, "IFF: Imperial ", "IFF: Imperial "},
      {5, 6, "IFF: <6> ", "IFF: <6> "},
      {0, 3, "", ""}, {7, 3, "", ""}, {-2, 3, "", ""},
  };
  qavtest::ResetMission();
  SetMissionCounts(4, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(TargetPrefix(c.type, c.target, kTriggerTarget), c.trigger) << c.type << c.target;
    EXPECT_EQ(TargetPrefix(c.type, c.target, kMessageTarget), c.message) << c.type << c.target;
  }
  qavtest::ResetMission();
}

TEST(ConditionText, StaysInsideASmallBuffer) {
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  ConditionText(SEND{1, 5, 1}, buf, 6);
  EXPECT_STREQ(buf, "IFF: ");
  EXPECT_EQ(buf[6], 'x');
}

TEST(OperatorText, ZeroIsAndEverythingElseOr) {
  EXPECT_STREQ(OperatorText(0, false), "AND");
  EXPECT_STREQ(OperatorText(0, true), "AND");
  EXPECT_STREQ(OperatorText(1, false), "OR");
  EXPECT_STREQ(OperatorText(2, true), "OR ");
  EXPECT_STREQ(OperatorText(-1, false), "OR");
}

}  // namespace
