// The table of stored flight-group references and the record field tables agree: every
// field that the field tables read as a flight-group index, or as a target that may be one, is a
// kind of reference that Delete and the moves keep right, and the other way round.
#include <gtest/gtest.h>

#include <set>

#include "mission/references.h"
#include "mission/fields.h"

namespace {

// Offsets, within a record, of the fields that may hold a flight-group index.
void GroupFields(const fields::Record& r, size_t base, std::set<size_t>* out) {
  for (const fields::Field& f : r.fields) {
    for (int i = 0; i < f.count; ++i) {
      const size_t at = base + f.offset + static_cast<size_t>(i) * f.size;
      if (f.kind == fields::Kind::record)
        GroupFields(*f.sub, at, out);
      else if (f.refers == fields::Refers::group || f.refers == fields::Refers::target ||
               f.refers == fields::Refers::order_target)
        out->insert(at);
    }
  }
}

std::set<size_t> Places(RefOwner owner) {
  std::set<size_t> out;
  for (const RefPlace& p : GroupRefPlaces())
    if (p.owner == owner) out.insert(p.at);
  return out;
}

TEST(ReferenceTable, CoversEveryFieldThatNamesAGroup) {
  const struct {
    RefOwner owner;
    const fields::Record& record;
  } records[] = {
      {RefOwner::group, fields::kGroupRecord},
      {RefOwner::message, fields::kMessageRecord},
      {RefOwner::goals, fields::kGoalsRecord},
  };
  for (const auto& r : records) {
    std::set<size_t> fields;
    GroupFields(r.record, 0, &fields);
    EXPECT_EQ(fields, Places(r.owner)) << static_cast<int>(r.owner);
  }
  std::set<size_t> header;
  GroupFields(fields::kHeaderRecord, 0, &header);
  EXPECT_TRUE(header.empty());  // the header names no group
}

}  // namespace
