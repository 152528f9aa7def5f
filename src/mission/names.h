// The game's vocabulary: one table of names per kind of code. Entry i names code i; every
// table ends with an empty string, which the pick lists stop at.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// Number of names in each table (the terminator not counted).
constexpr int kShipNames = 85;
constexpr int kDepShipNames = 84;
constexpr int kIffNames = 6;
constexpr int kStatusNames = 9;
constexpr int kStopNames = 6;
constexpr int kMarkingsNames = 4;
constexpr int kFormNames = 21;
constexpr int kMissileNames = 8;
constexpr int kBeamNames = 4;
constexpr int kAiNames = 6;
constexpr int kLevelNames = 6;
constexpr int kCmpNames = 14;
constexpr int kSubMissionNames = 5;
constexpr int kActionNames = 23;
constexpr int kDependNames = 9;
constexpr int kGlobalNames = 10;
constexpr int kOrdersNames = 40;
constexpr int kGlobalSubNames = 6;
constexpr int kBriefingNames = 4;

extern const char* const ship[kShipNames + 1];
// The craft types without "None": DepShip[i] is ship[i + 1].
extern const char* const* const DepShip;
extern const char* const IFF[kIffNames + 1];
extern const char* const status[kStatusNames + 1];
extern const char* const stop[kStopNames + 1];
extern const char* const markings[kMarkingsNames + 1];
extern const char* const form[kFormNames + 1];
extern const char* const missile[kMissileNames + 1];
extern const char* const beam[kBeamNames + 1];
extern const char* const ai[kAiNames + 1];
extern const char* const level[kLevelNames + 1];
extern const char* const cmp[kCmpNames + 1];
extern const char* const sub_mission[kSubMissionNames + 1];
extern const char* const action[kActionNames + 1];
extern const char* const depend[kDependNames + 1];
extern const char* const global[kGlobalNames + 1];
extern const char* const orders[kOrdersNames + 1];
extern const char* const GlobalSub[kGlobalSubNames + 1];
// Who is in the briefing room, by the header's brief_people.
extern const char* const briefing[kBriefingNames + 1];

// The two words of an operator byte of a group's start or a message's send conditions (0 AND,
// anything else OR), and of a mission goal's (0 Or, 1 And).
extern const char* const and_or[3];
extern const char* const goal_op[3];

// A name table under the name the program gives it, for the text form's list of codes.
struct NameTable {
  const char* name;  // "ship", "IFF", "orders"
  const char* const* names;
  const char* what;  // what its codes are: "craft types"
};
// Every name table, in the order of the list of codes.
std::span<const NameTable> NameTables();
// The table of these names, or of this name; nullptr for none.
const NameTable* NameTableOf(const char* const* names);
const NameTable* NameTableNamed(std::string_view name);
// The codes whose name in table is name, ignoring case: one for a unique name, none for one the
// table lacks, several for one that it holds more than once.
std::vector<int> CodesNamed(const char* const* table, std::string_view name);

// How a code is shown: its name, or, for a code that the table does not name (negative or past
// its last entry), the number in angle brackets, e.g. "<87>". The table is never read past its
// terminator. Use as NameOf(ship, g.craft).c_str(); the text lives as long as the object.
class CodeName {
 public:
  CodeName(const char* const* table, long code);
  const char* c_str() const { return name_ ? name_ : number_; }
  bool named() const { return name_ != nullptr; }

 private:
  const char* name_ = nullptr;
  char number_[24] = {};
};

inline CodeName NameOf(const char* const* table, long code) { return CodeName(table, code); }
