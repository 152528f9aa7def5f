/*
 * Exercises a DOS-style file search and the name ordering behind it, using real files. Search
 * drives the pair of calls as a caller must: findfirst fills a record, and findnext goes on from
 * that same record until it returns nonzero. The tests use relative names and expect exact
 * listings, so they rely on the fixture's directory being current and empty at the start.
 */
#include "platform/dirsearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

// Each name is copied into a string before findnext reuses the record. A findfirst that fails
// skips the loop, so an error and no match both give an empty list.
std::vector<std::string> Search(const char* pattern) {
  std::vector<std::string> names;
  ffblk rec;
  for (int r = findfirst(pattern, &rec); r == 0; r = findnext(&rec)) names.push_back(rec.ff_name);
  return names;
}

class DirSearch : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so no files carry over from one test to the next.
  qavtest::TempDir dir_;
};

TEST_F(DirSearch, MatchesTieFilesWithoutRegardToCaseSorted) {
  // "tie" has no dot and "x.tiex" goes on after the extension, so neither matches, while ".tie"
  // does because * may stand for nothing. Having both "a.tie" and "a.TIE" needs a file system that
  // tells case apart.
  for (const char* name : {"b.TIE", "a.tie", "C.Tie", "notes.txt", "tie", "x.tiex", ".tie",
                           "A very long mission name.tie", "a.TIE"})
    qavtest::WriteBytes(name, {1, 2, 3});
  mkdir("folder.tie", 0755);
  symlink("a.tie", "link.tie");         // a link to a regular file counts as that file
  symlink("nowhere", "dangling.tie");   // a link to nothing does not
  symlink("folder.tie", "dirlink.tie");
  mkfifo("pipe.tie", 0644);
  // "A very..." precedes "a.TIE" because a space sorts before a dot once case is ignored.
  EXPECT_EQ(Search("*.tie"), (std::vector<std::string>{".tie", "A very long mission name.tie",
                                                       "a.TIE", "a.tie", "b.TIE", "C.Tie",
                                                       "link.tie"}));
}

TEST(NaturalLess, DigitsCompareAsNumbersAndLettersWithoutCase) {
  const struct {
    const char *a, *b;
    bool less;
  } cases[] = {
      {"M2.tie", "M10.tie", true},       // numbers, not digits
      {"M10.tie", "M2.tie", false},
      {"m2.tie", "M10.TIE", true},       // without regard to case
      {"M009.tie", "M10.tie", true},     // leading zeros do not count
      {"M01.tie", "M1.tie", true},       // equal as numbers: byte order
      {"M1.tie", "M01.tie", false},
      {"A.tie", "a.tie", true},          // equal but for case: byte order
      {"a.tie", "a.tie", false},
      {"2 b.tie", "10 a.tie", true},     // a number at the start
      {"M1 b.tie", "M1 a.tie", false},   // the rest after an equal number
      {"M.tie", "M1.tie", true},         // '.' comes before the digits
      {"M1", "M1.tie", true},            // a prefix first
      {"M99999999999999999999999.tie", "M100000000000000000000000.tie", true},  // no overflow
      {"Ab2", "ab10", true},
  };
  for (const auto& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST_F(DirSearch, NamesComeInNaturalOrder) {
  for (const char* name : {"M10.tie", "m2.TIE", "M1.tie", "Convoy 12.tie", "convoy 9.tie",
                           "M01.tie", "ambush.tie"})
    qavtest::WriteBytes(name, {1});
  EXPECT_EQ(Search("*.tie"), (std::vector<std::string>{"ambush.tie", "convoy 9.tie",
                                                       "Convoy 12.tie", "M01.tie", "M1.tie",
                                                       "m2.TIE", "M10.tie"}));
}

TEST_F(DirSearch, OneNameIsFoundExactly) {
  qavtest::WriteBytes("Mission One.tie", std::vector<uint8_t>(1234, 7));
  mkdir("sub", 0755);
  qavtest::WriteBytes("sub/INNER.TIE", {1});
  // Without a wildcard the name must match in case too, unlike "*.tie", and any folder given stays
  // in the result.
  EXPECT_EQ(Search("Mission One.tie"), std::vector<std::string>{"Mission One.tie"});
  EXPECT_TRUE(Search("MISSION ONE.TIE").empty());
  EXPECT_TRUE(Search("Mission").empty());
  EXPECT_TRUE(Search("sub").empty());  // a directory is not a file
  EXPECT_EQ(Search("sub/INNER.TIE"), std::vector<std::string>{"sub/INNER.TIE"});

  ffblk rec;
  ASSERT_EQ(findfirst("Mission One.tie", &rec), 0);
  EXPECT_EQ(rec.ff_fsize, 1234u);
  EXPECT_EQ(rec.ff_attrib, 0x20);
  EXPECT_GE(rec.ff_fdate >> 9, 0);  // years since 1980
  // The month sits in bits 5 to 8 of the packed date, so March gives 3.
  EXPECT_GE((rec.ff_fdate >> 5) & 15, 1);
  EXPECT_LE((rec.ff_fdate >> 5) & 15, 12);
  EXPECT_EQ(findnext(&rec), -1);
}

TEST_F(DirSearch, NothingFound) {
  EXPECT_TRUE(Search("*.tie").empty());
  ffblk rec;
  std::memset(&rec, 0, sizeof rec);
  EXPECT_EQ(findnext(&rec), -1);  // a record of no search
}

TEST_F(DirSearch, SearchesRunSideBySide) {
  for (const char* name : {"1.tie", "2.tie", "3.tie"}) qavtest::WriteBytes(name, {1});
  // The position belongs to each record: moving a to "2.tie" must leave b on its first file, and
  // the single lookup must disturb neither.
  ffblk a, b;
  ASSERT_EQ(findfirst("*.tie", &a), 0);
  ASSERT_EQ(findfirst("*.TIE", &b), 0);
  ASSERT_EQ(findnext(&a), 0);
  EXPECT_STREQ(a.ff_name, "2.tie");
  ffblk single;
  ASSERT_EQ(findfirst("3.tie", &single), 0);  // a lookup in between
  EXPECT_EQ(findnext(&b), 0);
  EXPECT_STREQ(b.ff_name, "2.tie");
  EXPECT_EQ(findnext(&a), 0);
  EXPECT_STREQ(a.ff_name, "3.tie");
  EXPECT_EQ(findnext(&a), -1);
  // A finished search stays finished when asked again.
  EXPECT_EQ(findnext(&a), -1);
}

TEST_F(DirSearch, ListsHundredsOfFiles) {
  // All numbers have four digits, so i = 0 gives the first name, M1000, and i = 299 the last,
  // M1299.
  for (int i = 0; i < 300; ++i) qavtest::WriteBytes("M" + std::to_string(1000 + i) + ".TIE", {1});
  const std::vector<std::string> names = Search("*.tie");
  ASSERT_EQ(names.size(), 300u);
  EXPECT_EQ(names.front(), "M1000.TIE");
  EXPECT_EQ(names.back(), "M1299.TIE");
}

}  // namespace
