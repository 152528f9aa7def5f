/*
 * Describes the bytes of the mission structs as constant tables and answers questions about a
 * field or a byte from them. The macros take offset, size, count and sign from the struct members,
 * so these follow a change of the struct. Small tables such as kTrigger are nested in larger ones
 * through SUB, up to the four records that fields.h declares, and static assertions with Covers
 * stop the build when a table and its struct disagree. The functions at the end combine a table
 * with raw record bytes: whether gated fields count, what a byte is called and which names a value
 * indexes.
 */
#include "mission/fields.h"

#include <type_traits>

#include "mission/codes.h"
#include "mission/goals.h"
#include "mission/group.h"
#include "mission/message.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "mission/wording.h"

namespace fields {
namespace {

// The element type and count of a member: T itself, or the elements of an array.
template <typename T>
struct Elem {
  using type = T;
  static constexpr uint16_t count = 1;
};
// Peels off one array dimension: int16_t[15] gives int16_t and 15, ORDER[3] gives ORDER and 3.
template <typename T, size_t N>
struct Elem<T[N]> {
  using type = T;
  static constexpr uint16_t count = N;
};

// A text member: char[N], or an array of them.
template <typename T>
struct TextShape;
// The general template stays undefined, so TEXT on a member that is not a char array does not
// compile.
template <size_t N>
struct TextShape<char[N]> {
  static constexpr uint16_t size = N, count = 1;
};
// The outer dimension counts the texts: char[3][10] is three texts of ten bytes.
template <size_t K, size_t N>
struct TextShape<char[K][N]> {
  static constexpr uint16_t size = N, count = K;
};

#define QAV_ELEM(R, m) Elem<decltype(R::m)>
// The key is the member's own name as text, so renaming a struct member also changes what FieldAt
// finds. Designators must keep the order in which Field declares its members, so what a macro call
// appends has to come later in Field than what the macro sets itself.
#define QAV_AT(R, m) .key = #m, .offset = static_cast<uint16_t>(offsetof(R, m))

// A number, or an array of numbers; further designated members may follow.
#define NUM(R, m, ...)                                                                     \
  Field {                                                                                  \
    QAV_AT(R, m), .size = sizeof(QAV_ELEM(R, m)::type), .count = QAV_ELEM(R, m)::count,    \
    .kind = Kind::number, .is_signed = std::is_signed_v<QAV_ELEM(R, m)::type>, __VA_ARGS__ \
  }
// A code of a name table.
#define CODE(R, m, names, ...) NUM(R, m, .table = names, .refers = Refers::code, __VA_ARGS__)
// Bytes the program does not interpret.
#define HEX(R, m) \
  Field { QAV_AT(R, m), .size = sizeof(R::m), .kind = Kind::bytes }
#define TEXT(R, m, ...)                                                               \
  Field {                                                                             \
    QAV_AT(R, m), .size = TextShape<decltype(R::m)>::size,                            \
    .count = TextShape<decltype(R::m)>::count, .kind = Kind::text, __VA_ARGS__        \
  }
// Stores the address of the inner table, which therefore has to be defined above the table that
// uses it.
#define SUB(R, m, rec, ...)                                                              \
  Field {                                                                                \
    QAV_AT(R, m), .size = sizeof(QAV_ELEM(R, m)::type), .count = QAV_ELEM(R, m)::count,  \
    .kind = Kind::record, .sub = &rec, __VA_ARGS__                                       \
  }
// Like HEX, this treats the whole member as one element, arrays included, so its bytes still count
// in Covers.
#define IMPLIED(R, m) \
  Field { QAV_AT(R, m), .size = sizeof(R::m), .kind = Kind::implied }

// A record's table covers its bytes once, in order, with no gap.
constexpr bool Covers(const Record& r) {
  // The offset at which the next field must start. A gap, an overlap or two entries in the wrong
  // order make it differ. In GROUP, wp_x starts at 170 and takes 15 times 2 bytes, so wp_y must
  // start at 200.
  size_t at = 0;
  for (const Field& f : r.fields) {
    if (f.offset != at) return false;
    // Compares sizes without descending into the inner table, which is why the inner tables have
    // assertions of their own.
    if (f.kind == Kind::record && f.sub->size != f.size) return false;
    at += static_cast<size_t>(f.size) * f.count;
  }
  // Catches a missing last field and padding at the end of the struct.
  return at == r.size;
}

// A condition of a flight group, which the screens read only when it is neither Always nor None.
constexpr Field kTriggerFields[] = {
    CODE(TRIGGER, condition, action),
    CODE(TRIGGER, target_type, depend, .gated = true),
    NUM(TRIGGER, target, .refers = Refers::target, .type_at = offsetof(TRIGGER, target_type),
        .gated = true),
    NUM(TRIGGER, amount),
};
// With condition 0 or 10 the target type and target are out of use. The amount is not gated here,
// unlike in kGoalPart.
constexpr Record kTrigger{.fields = kTriggerFields,
                          .size = sizeof(TRIGGER),
                          .gate = Gate::not_always_none,
                          .gate_at = offsetof(TRIGGER, condition)};

// A part of a mission goal: the same, with an amount of GlobalSub. Its screen edits each byte
// on its own.
constexpr Field kGoalPartFields[] = {
    CODE(TRIGGER, condition, action, .label = "condition"),
    CODE(TRIGGER, target_type, depend, .gated = true, .label = "target type"),
    NUM(TRIGGER, target, .refers = Refers::target, .type_at = offsetof(TRIGGER, target_type),
        .gated = true, .label = "target"),
    CODE(TRIGGER, amount, GlobalSub, .gated = true, .label = "amount"),
};
constexpr Record kGoalPart{.fields = kGoalPartFields,
                           .size = sizeof(TRIGGER),
                           .gate = Gate::not_always_none,
                           .gate_at = offsetof(TRIGGER, condition)};

constexpr Field kTransportFields[] = {
    NUM(TRANSPORT, group, .refers = Refers::group, .gated = true),
    NUM(TRANSPORT, method),
};
// The gate byte lies behind the field it governs: method at offset 1 decides whether group at
// offset 0 is in use. Method 0 closes it.
constexpr Record kTransport{.fields = kTransportFields,
                            .size = sizeof(TRANSPORT),
                            .gate = Gate::nonzero,
                            .gate_at = offsetof(TRANSPORT, method)};

// The type's offset is named for each target because the layout is not uniform: sub3 at offset 8
// has its type at 6, while sub1 at 13 has its type directly before it at 12.
#define ORDER_TARGET(m, type) \
  NUM(ORDER, m, .refers = Refers::order_target, .type_at = offsetof(ORDER, type))
constexpr Field kOrderFields[] = {
    CODE(ORDER, code, orders),
    NUM(ORDER, throttle),
    NUM(ORDER, repeats),
    NUM(ORDER, special_repeats),
    NUM(ORDER, a1),
    CODE(ORDER, sub3_type, depend),
    CODE(ORDER, sub4_type, depend),
    ORDER_TARGET(sub3, sub3_type),
    ORDER_TARGET(sub4, sub4_type),
    NUM(ORDER, a2),
    CODE(ORDER, sub1_type, depend),
    ORDER_TARGET(sub1, sub1_type),
    CODE(ORDER, sub2_type, depend),
    ORDER_TARGET(sub2, sub2_type),
    NUM(ORDER, a3),
};
#undef ORDER_TARGET
// Without a gate of its own the record keeps Gate::always, and none of its fields is gated.
constexpr Record kOrder{.fields = kOrderFields, .size = sizeof(ORDER)};

constexpr Field kGoalFields[] = {
    CODE(GOAL, condition, cmp),
    CODE(GOAL, amount, sub_mission, .gated = true),
};
// Condition 0 is a real goal here and leaves the gate open, unlike in a trigger. Only 10 closes
// it.
constexpr Record kGoal{.fields = kGoalFields,
                       .size = sizeof(GOAL),
                       .gate = Gate::goal_set,
                       .gate_at = offsetof(GOAL, condition)};

constexpr Field kIffNameFields[] = {
    HEX(IFFNAME, state),
    TEXT(IFFNAME, name),
};
constexpr Record kIffName{.fields = kIffNameFields, .size = sizeof(IFFNAME)};

// No field here has a label, so LabelAt returns an empty string for any header byte.
constexpr Field kHeaderFields[] = {
    IMPLIED(HEADER, marker),
    IMPLIED(HEADER, num_groups),
    IMPLIED(HEADER, num_messages),
    HEX(HEADER, word_06),
    HEX(HEADER, word_08),
    CODE(HEADER, brief_people, briefing),
    HEX(HEADER, bytes_0c),
    TEXT(HEADER, end_msg),
    SUB(HEADER, iff, kIffName),
};

// The labels of a group's elements: its mother ships, orders and goals as their screens name
// them, and its points, the hidden last slot without one.
constexpr const char* kTransportLabels[kTransports] = {"Arrival", "Departure", "Alternate 1",
                                                        "Alternate 2"};
constexpr const char* kOrderLabels[kOrdersPerGroup] = {"Order 1", "Order 2", "Order 3"};
constexpr const char* kGoalLabels[kGoalsPerGroup] = {"Prim", "Secd", "Secrt", "Bonus"};
struct PointLabels {
  // The null default matters: the loop fills the shown points, and a slot left null makes LabelAt
  // return an empty string rather than a bare "X".
  const char* names[kWaypointSlots] = {};
  constexpr PointLabels() {
    for (int s = 0; s < kShownPoints; ++s) names[s] = kPointLabels[s];
  }
};
constexpr PointLabels kSlotLabels;

// The group's fields under the labels of the flight-group screen.
constexpr Field kGroupFields[] = {
    HEX(GROUP, bytes_00),
    TEXT(GROUP, name, .label = "Designator"),
    TEXT(GROUP, pilot, .label = "Pilot"),
    TEXT(GROUP, cargo, .label = "Cargo1"),
    TEXT(GROUP, special_cargo, .label = "Cargo2"),
    NUM(GROUP, special_ship, .refers = Refers::special_craft, .label = "Spc Shp"),
    NUM(GROUP, special_random, .label = "Spc Shp"),
    CODE(GROUP, craft, ship, .label = "Model"),
    NUM(GROUP, number, .label = "Numb"),
    CODE(GROUP, start_status, status, .label = "Stat"),
    CODE(GROUP, warhead, missile, .label = "Mssl"),
    CODE(GROUP, beam_weapon, beam, .label = "Beam"),
    CODE(GROUP, iff, IFF, .label = "IFF"),
    CODE(GROUP, ai_rating, ai, .label = "AI"),
    CODE(GROUP, marking, markings, .label = "Mark"),
    NUM(GROUP, talk, .label = "Talk"),
    HEX(GROUP, byte_3d),
    CODE(GROUP, formation, form, .label = "Form"),
    HEX(GROUP, bytes_3f),
    NUM(GROUP, waves, .label = "Wavs"),
    HEX(GROUP, byte_43),
    NUM(GROUP, player, .label = "Player"),
    HEX(GROUP, bytes_45),
    CODE(GROUP, difficulty, level, .label = "Diff"),
    SUB(GROUP, start1, kTrigger, .label = "Start1"),
    SUB(GROUP, start2, kTrigger, .label = "Start2"),
    NUM(GROUP, start_or, .refers = Refers::and_or, .label = "Log Op"),
    HEX(GROUP, byte_55),
    NUM(GROUP, delay_min, .label = "Time"),
    NUM(GROUP, delay_sec, .label = "Time"),
    SUB(GROUP, depart, kTrigger, .label = "Depart"),
    HEX(GROUP, bytes_5c),
    CODE(GROUP, stop_action, stop, .label = "Stop"),
    HEX(GROUP, bytes_5f),
    SUB(GROUP, transport, kTransport, .labels = kTransportLabels),
    SUB(GROUP, order, kOrder, .labels = kOrderLabels),
    SUB(GROUP, goal, kGoal, .labels = kGoalLabels),
    NUM(GROUP, bonus_points, .label = "Amnt"),
    HEX(GROUP, byte_a9),
    NUM(GROUP, wp_x, .label = "X", .labels = kSlotLabels.names),
    NUM(GROUP, wp_y, .label = "Y", .labels = kSlotLabels.names),
    NUM(GROUP, wp_z, .label = "Z", .labels = kSlotLabels.names),
    NUM(GROUP, wp_on, .label = "Active", .labels = kSlotLabels.names),
    HEX(GROUP, bytes_122),
};

// A send condition, read only when it is not Always.
constexpr Field kSendFields[] = {
    CODE(SEND, condition, action),
    CODE(SEND, target_type, depend, .gated = true),
    NUM(SEND, target, .refers = Refers::target, .type_at = offsetof(SEND, target_type),
        .gated = true),
};
// Condition 10 leaves this gate open, where it closes the one of kTrigger.
constexpr Record kSend{.fields = kSendFields,
                       .size = sizeof(SEND),
                       .gate = Gate::not_always,
                       .gate_at = offsetof(SEND, condition)};

// The fields of kSend have no labels, so a byte anywhere inside send1 is called just "condition
// 1".
constexpr Field kMessageFields[] = {
    HEX(MESSAGE, byte_00),
    HEX(MESSAGE, byte_01),
    TEXT(MESSAGE, text, .label = "text"),
    SUB(MESSAGE, send1, kSend, .label = "condition 1"),
    NUM(MESSAGE, send_or, .refers = Refers::and_or, .label = "operator"),
    SUB(MESSAGE, send2, kSend, .label = "condition 2"),
    HEX(MESSAGE, byte_73),
    TEXT(MESSAGE, short_id, .label = "short ID"),
};

// The short labels "1" and "2" are middle parts of a longer name: byte 30 of the goals block is
// byte 2 of the secondary goal, which LabelAt calls "secondary goal 1 condition".
constexpr Field kGoalSetFields[] = {
    HEX(GOALSET, bytes_00),
    SUB(GOALSET, part1, kGoalPart, .label = "1"),
    SUB(GOALSET, part2, kGoalPart, .label = "2"),
    HEX(GOALSET, bytes_0a),
    CODE(GOALSET, op, goal_op, .label = "operator"),
};
constexpr Record kGoalSet{.fields = kGoalSetFields, .size = sizeof(GOALSET)};

constexpr Field kGoalsFields[] = {
    SUB(GLOBALGOALS, primary, kGoalSet, .label = "primary goal"),
    SUB(GLOBALGOALS, secondary, kGoalSet, .label = "secondary goal"),
    SUB(GLOBALGOALS, bonus, kGoalSet, .label = "bonus goal"),
};

static_assert(Covers(kTrigger) && Covers(kGoalPart) && Covers(kTransport) && Covers(kOrder) &&
              Covers(kGoal) && Covers(kIffName) && Covers(kSend) && Covers(kGoalSet));

}  // namespace

// A constexpr object would have internal linkage by itself. The extern declarations in fields.h,
// included above, are what let other sources link to these four.
constexpr Record kHeaderRecord{.fields = kHeaderFields, .size = sizeof(HEADER)};
constexpr Record kGroupRecord{.fields = kGroupFields, .size = sizeof(GROUP)};
constexpr Record kMessageRecord{.fields = kMessageFields, .size = sizeof(MESSAGE)};
constexpr Record kGoalsRecord{.fields = kGoalsFields, .size = sizeof(GLOBALGOALS)};
static_assert(Covers(kHeaderRecord) && Covers(kGroupRecord) && Covers(kMessageRecord) &&
              Covers(kGoalsRecord));

// Builds the value from single bytes, low byte first, so p needs no alignment. A size other than 2
// is read as one byte. The bytes F6 FF give 65526 unsigned and -10 signed.
long NumberAt(const Field& f, const uint8_t* p) {
  if (f.size == 2) {
    const uint16_t raw = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return f.is_signed ? static_cast<int16_t>(raw) : raw;
  }
  return f.is_signed ? static_cast<int8_t>(*p) : *p;
}

// base is the start of the record that owns the gate, not of the gated field. For a record without
// a gate the first byte is still read, then ignored.
bool GateOpen(const Record& r, const uint8_t* base) {
  return GateIsOpen(r.gate, static_cast<int8_t>(base[r.gate_at]));
}

// The same value can open one gate and close another: 0 closes not_always but opens goal_set,
// while 10 opens not_always and closes not_always_none and goal_set.
bool GateIsOpen(Gate gate, int8_t v) {
  switch (gate) {
    case Gate::always:
      return true;
    case Gate::not_always:
      return v != kConditionAlways;
    case Gate::not_always_none:
      return v != kConditionAlways && v != kConditionNone;
    case Gate::goal_set:
      return v != kGoalNone;
    case Gate::nonzero:
      return v != 0;
  }
  return true;
}

// Matches the first byte of a field, not a byte inside it: in a group, offset 2 finds name and
// offset 3 finds nothing. LabelAt accepts inner bytes.
const Field* FieldAt(const Record& r, size_t offset) {
  for (const Field& f : r.fields)
    if (f.offset == offset) return &f;
  return nullptr;
}

const Field* FieldAt(const Record& r, std::string_view key) {
  for (const Field& f : r.fields)
    if (key == f.key) return &f;
  return nullptr;
}

// Finds the field whose bytes include offset, then joins the element's label, the field's label
// and the name within a sub-record. In a group, byte 171 is the second byte of the first wp_x
// element and gives "Arrival Point 1 X". Byte 124 is 18 past the start of order, so it is element
// 1 and gives "Order 2".
std::string LabelAt(const Record& r, size_t offset) {
  for (const Field& f : r.fields) {
    const size_t end = f.offset + static_cast<size_t>(f.size) * f.count;
    if (offset < f.offset || offset >= end) continue;
    const size_t element = (offset - f.offset) / f.size;
    std::string label;
    const auto add = [&label](const char* part) {
      if (!part) return;
      if (!label.empty()) label += ' ';
      label += part;
    };
    if (f.labels) {
      // An element without a name hides the field's own label as well.
      if (!f.labels[element]) return "";
      add(f.labels[element]);
    }
    add(f.label);
    // An unlabelled sub-record ends the search here, so an inner label is not shown without its
    // context. The remainder turns the offset into one within a single element: byte 33 of the
    // goals block is 5 within the secondary goal and 3 within its first part, the amount.
    if (f.kind == Kind::record && !label.empty()) {
      const std::string within = LabelAt(*f.sub, (offset - f.offset) % f.size);
      if (!within.empty()) label += ' ' + within;
    }
    return label;
  }
  return "";
}

const char* const* TargetTable(Refers refers, int type) {
  switch (type) {
    case kTargetShipType:
      return DepShip;
    case kTargetIff:
      return IFF;
    case kTargetGlobal:
      // Type 7 has names for an order's target. In a trigger the same type yields no table, and
      // the value stays a raw number.
      return refers == Refers::order_target ? global : nullptr;
    default:
      return nullptr;
  }
}

// base must be the start of the record that holds the field, because a target's type is read from
// there at type_at. For sub3 of an order that is byte 6, and a 5 in it selects IFF. The type is
// read afresh on each call, so the table follows an edit of the type byte.
const char* const* NamesOf(const Field& f, const uint8_t* base) {
  switch (f.refers) {
    case Refers::code:
      return f.table;
    case Refers::target:
    case Refers::order_target:
      return TargetTable(f.refers, static_cast<int8_t>(base[f.type_at]));
    case Refers::and_or:
      return and_or;
    case Refers::nothing:
    case Refers::group:
    case Refers::special_craft:
      return nullptr;
  }
  // Reached when refers holds none of the listed values. The switch has no default.
  return nullptr;
}

}  // namespace fields
