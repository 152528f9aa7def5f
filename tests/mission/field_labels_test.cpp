// The names of a record's bytes, as the screens and the undo line give them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "mission/fields.h"
#include "mission/goals.h"
#include "mission/group.h"
#include "mission/message.h"

namespace {

// LabelAt joins the names met on the way down to a byte. Any byte of a field gives that field's
// label, so wp_y + 9, the second byte of two-byte element 4, is "Waypoint 1 Y". The walk ends at a
// part that has no name: a trigger's target is just "Start1", and a goal's unnamed bytes give
// "bonus goal" alone.
TEST(FieldLabels, NameFieldElementAndPartDownToTheFirstFieldWithout) {
  // `at` counts bytes from the start of the record, and an empty label means that the byte has no
  // name to show.
  struct Case {
    const fields::Record& record;
    size_t at;
    const char* label;
  } cases[] = {
      {fields::kGroupRecord, offsetof(GROUP, pilot) + 5, "Pilot"},
      {fields::kGroupRecord, offsetof(GROUP, special_random), "Spc Shp"},
      {fields::kGroupRecord, offsetof(GROUP, delay_sec), "Time"},
      {fields::kGroupRecord, offsetof(GROUP, start1) + offsetof(TRIGGER, target), "Start1"},
      {fields::kGroupRecord, offsetof(GROUP, wp_x), "Arrival Point 1 X"},
      {fields::kGroupRecord, offsetof(GROUP, wp_y) + 2 * 4 + 1, "Waypoint 1 Y"},
      {fields::kGroupRecord, offsetof(GROUP, wp_on) + 2 * 13, "Departure Point Active"},
      {fields::kGroupRecord, offsetof(GROUP, wp_z) + 2 * 14, ""},  // the hidden copy
      {fields::kGroupRecord, offsetof(GROUP, order[1]) + offsetof(ORDER, throttle), "Order 2"},
      {fields::kGroupRecord, offsetof(GROUP, goal[GOAL_SECRET]) + 1, "Secrt"},
      {fields::kGroupRecord, offsetof(GROUP, transport[TRANSPORT_ALT2]), "Alternate 2"},
      {fields::kGroupRecord, offsetof(GROUP, bytes_3f) + 1, ""},
      {fields::kMessageRecord, offsetof(MESSAGE, send2) + offsetof(SEND, target), "condition 2"},
      {fields::kGoalsRecord, offsetof(GLOBALGOALS, primary) + offsetof(GOALSET, part1),
       "primary goal 1 condition"},
      {fields::kGoalsRecord, offsetof(GLOBALGOALS, bonus) + offsetof(GOALSET, part2) + 3,
       "bonus goal 2 amount"},
      {fields::kGoalsRecord, offsetof(GLOBALGOALS, secondary) + offsetof(GOALSET, op),
       "secondary goal operator"},
      {fields::kGoalsRecord, offsetof(GLOBALGOALS, bonus) + offsetof(GOALSET, bytes_0a) + 4,
       "bonus goal"},
  };
  // The offset is printed on failure, since it tells which row of the table went wrong.
  for (const Case& c : cases) EXPECT_EQ(fields::LabelAt(c.record, c.at), c.label) << c.at;
}

}  // namespace
