// The sample missions of examples/ are missions whose references all name flight groups that
// exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "mission/tieclass.h"

namespace {

// Climbs three levels from tests/mission/samples_test.cpp to the directory above tests. The path
// comes from __FILE__, so it is as absolute or relative as the one the compiler was given.
const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

// Just the two spellings .tie and .TIE match; a file ending in .Tie is passed over. The order is
// whatever the file system yields.
std::vector<std::filesystem::path> SampleFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(kExamples))
    if (e.path().extension() == ".tie" || e.path().extension() == ".TIE") files.push_back(e.path());
  return files;
}

TEST(SampleMissions, NameOnlyFlightGroupsThatExist) {
  const std::vector<std::filesystem::path> files = SampleFiles();
  // With no samples the loop would check nothing and still pass.
  ASSERT_FALSE(files.empty()) << kExamples;
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    const std::vector<uint8_t> bytes = qavtest::ReadBytes(path.string());
    TIE t;
    // Stops the test on failure, because the casts below rely on counts that fit within the bytes.
    ASSERT_EQ(PrepareMission(bytes.data(), bytes.size(), &t), MissionCheck::ok) << name;
    const int groups = t.groups;
    // Indexes count from 0: with 3 groups, 0 to 2 pass while -1 and 3 fail.
    auto in_range = [groups](int index) { return index >= 0 && index < groups; };
    const GROUP* gs = reinterpret_cast<const GROUP*>(bytes.data() + kHeaderSize);
    for (int k = 0; k < groups; ++k) {
      const GROUP& g = gs[k];
      for (const TRIGGER* tr : {&g.start1, &g.start2, &g.depart}) {
        if (tr->condition != kConditionAlways && tr->condition != kConditionNone &&
            tr->target_type == kTargetFlightGroup) {
          EXPECT_TRUE(in_range(tr->target)) << name << " group " << k;
        }
      }
      for (const TRANSPORT& tp : g.transport) {
        // The group of a transport is checked just when its method is non-zero.
        if (tp.method) {
          EXPECT_TRUE(in_range(tp.group)) << name << " group " << k;
        }
      }
      for (const ORDER& o : g.order) {
        const int8_t pairs[4][2] = {{o.sub1_type, o.sub1}, {o.sub2_type, o.sub2},
                                    {o.sub3_type, o.sub3}, {o.sub4_type, o.sub4}};
        for (const auto& p : pairs) {
          if (p[0] == 1) {
            EXPECT_TRUE(in_range(p[1])) << name << " group " << k;
          }
        }
      }
    }
    // Messages follow the last group directly: with 2 groups they start at 456 + 2 * 292 = 1040.
    const MESSAGE* ms =
        reinterpret_cast<const MESSAGE*>(bytes.data() + kHeaderSize + groups * kGroupSize);
    for (int i = 0; i < t.messages; ++i) {
      for (const SEND* s : {&ms[i].send1, &ms[i].send2}) {
        if (s->condition != kConditionAlways && s->target_type == kTargetFlightGroup) {
          EXPECT_TRUE(in_range(s->target)) << name << " message " << i;
        }
      }
    }
  }
}

}  // namespace
