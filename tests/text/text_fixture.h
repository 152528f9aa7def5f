// Helpers of the text tests: missions made as bytes, loaded into memory and taken through text.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "mission/goals.h"
#include "mission/group.h"
#include "mission/message.h"
#include "mission/tieclass.h"
#include "text/text.h"

namespace qavtest {

inline const std::filesystem::path kExamplesDir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The sample missions of examples/.
inline std::vector<std::filesystem::path> SampleMissions() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(kExamplesDir)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".tie" || ext == ".TIE") files.push_back(e.path());
  }
  return files;
}

// A mission file of the given counts whose other bytes are random, zero about one time in
// three, so that texts end anywhere in their fields, or nowhere, with anything behind.
inline std::vector<uint8_t> RandomMission(uint32_t seed, int groups, int messages,
                                          size_t trailing) {
  std::mt19937 rng(seed);
  const size_t size = kFixedSections + static_cast<size_t>(groups) * kGroupSize +
                      static_cast<size_t>(messages) * kMessageSize + trailing;
  std::vector<uint8_t> b(size);
  for (uint8_t& x : b) x = rng() % 3 == 0 ? 0 : static_cast<uint8_t>(rng());
  HEADER h;
  std::memcpy(&h, b.data(), sizeof h);
  h.marker = kMissionMarker;
  h.num_groups = static_cast<int16_t>(groups);
  h.num_messages = static_cast<int16_t>(messages);
  std::memcpy(b.data(), &h, sizeof h);
  return b;
}

// A small clean mission: groups of the new-group defaults, messages of the list's defaults,
// global goals of two parts "None" (a goal of "Always" is met at the start, a finding), no
// trailing bytes.
inline std::vector<uint8_t> CleanMission(int groups, int messages) {
  std::vector<uint8_t> b;
  auto put = [&b](const void* p, size_t n) {
    const uint8_t* u = static_cast<const uint8_t*>(p);
    b.insert(b.end(), u, u + n);
  };
  HEADER h;
  std::memset(&h, 0, sizeof h);
  h.marker = kMissionMarker;
  h.num_groups = static_cast<int16_t>(groups);
  h.num_messages = static_cast<int16_t>(messages);
  put(&h, sizeof h);
  for (int i = 0; i < groups; ++i) {
    GROUP g;
    ClearGroup(&g);
    const std::string name = "Group " + std::to_string(i + 1);  // at most "Group 224"
    std::memcpy(g.name, name.c_str(), name.size() + 1);
    put(&g, sizeof g);
  }
  for (int i = 0; i < messages; ++i) {
    MESSAGE m;
    ClearMessage(&m);
    put(&m, sizeof m);
  }
  GLOBALGOALS goals;
  std::memset(&goals, 0, sizeof goals);
  for (GOALSET* set : {&goals.primary, &goals.secondary, &goals.bonus})
    set->part1.condition = set->part2.condition = kConditionNone;
  put(&goals, sizeof goals);
  b.resize(b.size() + kAnimSize, 0);
  return b;
}

// Loads bytes into memory; fails the test when they are not a mission.
inline void Load(const std::vector<uint8_t>& bytes) {
  std::string reason;
  ASSERT_TRUE(text::LoadMission(bytes.data(), bytes.size(), &reason)) << reason;
}

inline std::string ErrorsText(const std::vector<text::TextError>& errors) {
  std::string all;
  for (const text::TextError& e : errors)
    all += std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message + "\n";
  return all;
}

// The file that the dump of bytes builds back into.
inline std::vector<uint8_t> ThroughText(const std::vector<uint8_t>& bytes) {
  Load(bytes);
  const std::string dump = text::WriteMissionText();
  std::vector<text::TextError> errors;
  EXPECT_TRUE(text::ReadMissionText(dump, "dump", &errors)) << ErrorsText(errors);
  return MissionImage();
}

// Releases the mission in memory after each test.
class TextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ReleaseMission();
    tie = TIE();
  }
};

}  // namespace qavtest
