// The mission records field by field: every field of every record under the member name the
// record gives it, with how its bytes read as text and what its value names. The text form and
// the check both walk these tables. Each table covers the bytes of its record exactly once, in
// file order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fields {

enum class Kind : uint8_t {
  number,   // a 1- or 2-byte integer; an array of them is one TOML array
  text,     // code page 437 text up to its NUL; an array of texts is numbered keys
  bytes,    // not interpreted: hex
  record,   // a sub-record; an array of them is numbered keys
  implied,  // not written: the rest of the text gives it (the marker and the counts)
};

// What a number stands for, for the comment beside it and for the check.
enum class Refers : uint8_t {
  nothing,
  code,          // a code of the field's name table
  group,         // a flight-group index
  target,        // a trigger target, read by its type: group, craft type or IFF code
  order_target,  // an order target: also a special group (GLOBAL)
  and_or,        // 0 AND, otherwise OR
  special_craft, // a group's special craft: equal to its number for none
};

// When the gated fields of a record are in use: the screens show them only then.
enum class Gate : uint8_t {
  always,
  not_always,       // the condition at gate_at is not Always
  not_always_none,  // ... neither Always nor None
  goal_set,         // the goal condition at gate_at is not None
  nonzero,          // the byte at gate_at is not 0
};

struct Record;

struct Field {
  const char* key = nullptr;
  uint16_t offset = 0;  // within the record
  uint16_t size = 0;    // bytes of one element
  uint16_t count = 1;   // elements
  Kind kind = Kind::number;
  bool is_signed = false;
  const char* const* table = nullptr;  // the names of a code
  Refers refers = Refers::nothing;
  uint8_t type_at = 0;  // a target: offset of its type field in the record
  bool gated = false;
  const Record* sub = nullptr;
  // How the screens and the undo line name the field ("Pilot", "Start1"), and for an array one
  // name per element ("Prim", "Order 1"); nullptr for a field without one.
  const char* label = nullptr;
  const char* const* labels = nullptr;
};

struct Record {
  std::span<const Field> fields;
  size_t size = 0;
  Gate gate = Gate::always;
  uint8_t gate_at = 0;
};

// The tables and keys of the text besides the records' fields.
constexpr const char* kHeaderTable = "header";
constexpr const char* kGroupTable = "group";      // one [[group]] per flight group
constexpr const char* kMessageTable = "message";  // one [[message]] per radio message
constexpr const char* kGoalsTable = "goals";      // [goals.primary] ...
constexpr const char* kAnimTable = "anim";        // the 818-byte block
constexpr const char* kBufferTable = "buffer";    // the trailing bytes
constexpr const char* kBytesKey = "bytes";        // the one key of anim and buffer
constexpr const char* kRestSuffix = "_rest";      // a text's bytes behind its NUL

extern const Record kHeaderRecord;
extern const Record kGroupRecord;
extern const Record kMessageRecord;
// The global-goals block: three goal records under the names primary, secondary and bonus.
extern const Record kGoalsRecord;

// The value of a number field (one element) at p.
long NumberAt(const Field& f, const uint8_t* p);

// Whether the gated fields of a record at base are in use.
bool GateOpen(const Record& r, const uint8_t* base);
// Whether a gate is open when its byte holds v.
bool GateIsOpen(Gate gate, int8_t v);

// The field of a record at an offset, or of a key; nullptr when there is none.
const Field* FieldAt(const Record& r, size_t offset);
const Field* FieldAt(const Record& r, std::string_view key);

// The name of the byte at offset of a record as the screens give it: the labels of the field and
// of its element, then those of the sub-record's field within, down to the first field without a
// label: "Arrival Point 1 X", "Prim", "primary goal 1 condition". "" for a byte without one.
std::string LabelAt(const Record& r, size_t offset);

// The name table a target of this type indexes (DepShip, IFF, and for orders global), or
// nullptr: a flight-group index or a raw value.
const char* const* TargetTable(Refers refers, int type);

// The name table of a number field at base (a code's, a target's by its type, an operator's), or
// nullptr: the names the dump writes beside it and the build takes in place of a code.
const char* const* NamesOf(const Field& f, const uint8_t* base);

}  // namespace fields
