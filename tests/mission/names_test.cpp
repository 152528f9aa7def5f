/*
 * Checks the tables that turn a mission's codes into names, and the lookups in both directions. A
 * table is an array of strings indexed by code and closed by an empty string, and its count leaves
 * that terminator out. NameOf goes from code to text and shows a code outside the table as a
 * number in angle brackets; CodesNamed goes from text back to each code that bears it.
 */
#include "mission/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One table under test; `name` only labels failures, and `count` is the number of names without
// the terminator, so table[count] is a valid read.
struct Table {
  const char* name;
  const char* const* table;
  int count;
};

const Table kTables[] = {
    {"ship", ship, kShipNames},           {"DepShip", DepShip, kDepShipNames},
    {"IFF", IFF, kIffNames},              {"status", status, kStatusNames},
    {"stop", stop, kStopNames},           {"markings", markings, kMarkingsNames},
    {"form", form, kFormNames},           {"missile", missile, kMissileNames},
    {"beam", beam, kBeamNames},           {"ai", ai, kAiNames},
    {"level", level, kLevelNames},        {"cmp", cmp, kCmpNames},
    {"sub_mission", sub_mission, kSubMissionNames},
    {"action", action, kActionNames},     {"depend", depend, kDependNames},
    {"global", global, kGlobalNames},     {"orders", orders, kOrdersNames},
    {"GlobalSub", GlobalSub, kGlobalSubNames},
};

// Names before the terminator, as a pick list counts them.
int NamesBefore(const char* const* table) {
  // The loop has no bound but the terminator, so n ends as the terminator's index, which equals
  // the number of names.
  int n = 0;
  while (table[n][0] != '\0') ++n;
  return n;
}

TEST(NameTables, EveryTableEndsAfterItsLastName) {
  for (const Table& t : kTables) {
    // An empty name in the middle would end the count early and hide every name after it, so the
    // entries below the count are checked one by one as well.
    EXPECT_EQ(NamesBefore(t.table), t.count) << t.name;
    for (int i = 0; i < t.count; ++i) EXPECT_STRNE(t.table[i], "") << t.name << " " << i;
    EXPECT_STREQ(t.table[t.count], "") << t.name;
  }
}

TEST(NameTables, DepShipIsShipWithoutNone) {
  // The bound is inclusive so that the terminators are compared too: DepShip[84] with ship[85]. A
  // DepShip code is therefore one less than the ship code of the same name.
  for (int i = 0; i <= kDepShipNames; ++i) EXPECT_STREQ(DepShip[i], ship[i + 1]) << i;
  EXPECT_STREQ(DepShip[0], "X-W");
  EXPECT_STREQ(ship[0], "None");
}

// Entries that are easy to get wrong: odd spellings, repeats and the two code-0 names.
TEST(NameTables, NamesKeepTheGamesSpelling) {
  struct Case {
    const char* const* table;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {ship, 84, "BOUY2"},       {ship, 83, "BUOY1"},         {ship, 48, "DRDNGHT"},
      {form, 3, "line Abreast"}, {form, 16, "High ?"},        {missile, 4, "Torpedos"},
      {cmp, 0, "None"},          {action, 0, "Always"},       {action, 22, "Identified"},
      {stop, 2, "dunno"},        {status, 7, "Shlds Off, Rchrg"},
      {orders, 31, "[StarShip] Board : Preforms Docking Operation"},
      {orders, 39, "[StarShip] Disabled : Craft #1 Disabled, all others continue"},
      {global, 0, "Uk-01"},      {GlobalSub, 4, "At Least 1"}, {sub_mission, 2, "At least 1"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.table[c.code], c.text) << c.text;
  // Two codes may share one text, so a name does not always lead back to a single code.
  EXPECT_STREQ(orders[24], orders[25]);
  EXPECT_STREQ(orders[28], orders[30]);
  EXPECT_STREQ(depend[0], "Unknown-00");
}

TEST(NameOf, NamesCodesInsideTheTableAndNumbersTheRest) {
  struct Case {
    const char* const* table;
    long code;
    const char* shown;
    bool named;
  };
  // The first code past the end is the terminator's own index, such as 85 for ship; it must show
  // as a number and not as an empty name. Negative codes do the same.
  const Case cases[] = {
      {ship, 0, "None", true},    {ship, 84, "BOUY2", true},  {ship, 85, "<85>", false},
      {ship, 87, "<87>", false},  {ship, -1, "<-1>", false},  {DepShip, 83, "BOUY2", true},
      {DepShip, 84, "<84>", false}, {IFF, 5, "IFF 6", true},  {IFF, 6, "<6>", false},
      {beam, -128, "<-128>", false}, {orders, 40, "<40>", false}, {action, 100000, "<100000>", false},
  };
  for (const Case& c : cases) {
    const CodeName n = NameOf(c.table, c.code);
    EXPECT_STREQ(n.c_str(), c.shown) << c.code;
    EXPECT_EQ(n.named(), c.named) << c.code;
  }
}

TEST(NameOf, NeverReadsPastTheTerminator) {
  // Nothing lies behind this table's terminator: a read past it is caught by the sanitizer.
  const char* const* table = new const char* [3] { "a", "b", "" };
  // NameOf is given no length, so it has to look for the terminator on the way to the code,
  // whether that is the terminator's index or far beyond it.
  EXPECT_STREQ(NameOf(table, 2).c_str(), "<2>");
  EXPECT_STREQ(NameOf(table, 500).c_str(), "<500>");
  EXPECT_STREQ(NameOf(table, 1).c_str(), "b");
  delete[] table;
}

TEST(NameOf, TheTextSurvivesCopies) {
  CodeName a = NameOf(IFF, 42);
  // b is copied before a is given a new name. If the two shared one text buffer, b would now read
  // "Rebel" instead of "<42>".
  const CodeName b = a;
  a = NameOf(IFF, 0);
  EXPECT_STREQ(b.c_str(), "<42>");
  EXPECT_STREQ(a.c_str(), "Rebel");
}

TEST(CodesNamed, NamesIgnoreCaseAndMayNameSeveralCodes) {
  struct Case {
    const char* const* table;
    const char* name;
    std::vector<int> codes;
  } cases[] = {
      {ship, "FRT", {32}},          {ship, "frt", {32}},     {DepShip, "FRT", {31}},
      {action, "Identified", {5, 22}}, {cmp, "None", {0, 10}}, {orders, "Attack Target", {7}},
      {IFF, "Imperial ", {}},       {IFF, "", {}},           {goal_op, "and", {1}},
  };
  // FRT is 32 in ship but 31 in DepShip, which lacks "None". A trailing space prevents a match,
  // and an empty name finds nothing although the terminator is itself an empty string.
  for (const Case& c : cases) EXPECT_EQ(CodesNamed(c.table, c.name), c.codes) << c.name;
  EXPECT_EQ(NameTableOf(DepShip)->name, std::string("DepShip"));
  EXPECT_EQ(NameTableNamed("orders")->names, orders);
  // Unlike the names inside a table, a table's own name must match in case; an unknown one gives
  // null.
  EXPECT_EQ(NameTableNamed("Orders"), nullptr);
}

}  // namespace
