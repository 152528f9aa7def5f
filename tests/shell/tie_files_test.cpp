// The descriptor over real files, as Open uses it: the directory names the file, its first
// bytes give the counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mission/tieclass.h"
#include "platform/bytefile.h"
#include "platform/dirsearch.h"
#include "support/files.h"
#include "support/mission_files.h"

namespace {

using qavtest::MissionBytes;

// The file of this name as the directory lists it, into t; 0 when it is not there.
int SetFileName(TIE& t, const char* name) {
  ffblk rec;
  if (FindFileNamed(name, &rec) != 0) return 0;
  return t.set_file_name({rec.ff_name, rec.ff_fsize});
}

// The header of t's file, read from its first bytes.
int ReadHeader(TIE& t) {
  HEADER h;
  const long n = platform::read_prefix(t.file_name, &h, sizeof h);
  return t.read_header(reinterpret_cast<const uint8_t*>(&h), n > 0 ? static_cast<size_t>(n) : 0);
}

class TieFiles : public ::testing::Test {
 protected:
  void SetUp() override { qavtest::ResetMission(); }
  void TearDown() override { qavtest::ResetMission(); }
  qavtest::TempDir dir_;
};

TEST_F(TieFiles, SetFileNameTakesTheDirectorysNameAndSize) {
  const std::string long_name = "A mission with a long name.tie";
  qavtest::WriteBytes(long_name, MissionBytes(1, 2, 9));
  TIE t;
  ASSERT_EQ(SetFileName(t, long_name.c_str()), 1);
  EXPECT_STREQ(t.file_name, long_name.c_str());
  EXPECT_EQ(t.file_size, static_cast<int32_t>(456 + 292 + 180 + 84 + 818 + 9));

  const TIE before = t;
  EXPECT_EQ(SetFileName(t, "MISSING.TIE"), 0);
  EXPECT_STREQ(t.file_name, before.file_name);
  EXPECT_EQ(t.file_size, before.file_size);
}

TEST_F(TieFiles, ReadHeaderTakesTheCountsOfAMission) {
  qavtest::WriteBytes("GOOD.TIE", MissionBytes(7, 11, 0));
  std::vector<uint8_t> bad = MissionBytes(1, 1, 0);
  bad[1] = 0x7F;
  qavtest::WriteBytes("BAD.TIE", bad);
  qavtest::WriteBytes("SHORT.TIE", std::vector<uint8_t>(100, 0xFF));

  TIE t;
  ASSERT_EQ(SetFileName(t, "GOOD.TIE"), 1);
  ASSERT_EQ(ReadHeader(t), 1);
  EXPECT_EQ(t.groups, 7);
  EXPECT_EQ(t.messages, 11);
  for (const char* name : {"BAD.TIE", "SHORT.TIE"}) {
    ASSERT_EQ(SetFileName(t, name), 1);
    EXPECT_EQ(ReadHeader(t), 0) << name;
    EXPECT_EQ(t.groups, 7) << name;
    EXPECT_EQ(t.messages, 11) << name;
  }
  std::strcpy(t.file_name, "GONE.TIE");
  EXPECT_EQ(ReadHeader(t), 0);
}

}  // namespace
