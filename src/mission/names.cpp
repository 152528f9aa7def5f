/*
 * Holds the name tables and turns codes into names and names back into codes. Every table is a
 * plain array of strings closed by an empty one, and the lookups take only its address, so that
 * empty string is what bounds each walk. CodeName goes from a code to the text shown, CodesNamed
 * from a text to its codes. kNameTables lists the tables themselves, so that one can be found by
 * its address or by its own name. All the data is constant, and the calls need no order.
 */
#include "mission/names.h"

#include <cctype>
#include <cstdio>

// A name's position is its code, so an entry added or dropped in the middle shifts the meaning of
// every later code. No entry before the last may be empty, or the walks would stop there. Example:
// code 5 is "T/F".
const char* const ship[kShipNames + 1] = {
    "None", "X-W", "Y-W", "A-W", "B-W", "T/F", "T/I", "T/B", "T/A", "T/D", "NEW1", "NEW2", "NEW3",
    "NEW4", "Z-95", "SF2", "GUN", "SHU", "E/S", "SPC", "SPC2", "TRN", "ATR", "NT2", "TUG", "TUG2",
    "CN/A", "CN/B", "CN/C", "CN/D", "HLF", "BLK", "FRT", "CARG", "CNVYR", "CTRNS", "NF3", "NF4",
    "CORT", "MIL", "CRV", "M/CRV", "FRG", "M/FRG", "STARG", "CC", "SC", "ESC", "DRDNGHT", "CRS",
    "CRL", "INT", "VSD", "ISD", "SSD", "CN/E", "SHIP2", "SHIP3", "SHIP4", "SHIP5", "PLT/1",
    "PLT/2", "PLT/3", "PLT/4", "PLT/5", "PLT/6", "PLT/7", "PLT/8", "PLT/9", "PLT/10", "SAT",
    "SAT2", "SAT3", "SAT4", "SAT5", "MINE/A", "MINE/B", "MINE/C", "MINE/4", "MINE/5", "PROBE/A",
    "PROBE/B", "PROBE/3", "BUOY1", "BOUY2", "",
};

// Points into ship instead of copying it, so both share names and terminator and a change to ship
// shows in both. Codes are one lower here: "T/F" is ship[5] but DepShip[4].
const char* const* const DepShip = ship + 1;

const char* const IFF[kIffNames + 1] = {
    "Rebel", "Imperial", "IFF 3", "IFF 4", "IFF 5", "IFF 6", "",
};

const char* const status[kStatusNames + 1] = {
    "Normal", "2x Missile", ".5x Missile", "Shlds off Dmgd", "Shlds .5 Dmgd", "Laser Dmgd",
    "HyperDrive OFF", "Shlds Off, Rchrg", "Shields Added", "",
};

const char* const stop[kStopNames + 1] = {
    "None", "Shlds out", "dunno", "Msl out", "50% hull", "Attacked", "",
};

const char* const markings[kMarkingsNames + 1] = {
    "Red", "Gold", "Blue", "Black", "",
};

const char* const form[kFormNames + 1] = {
    "Vic", "Finger Four", "Line Astern", "line Abreast", "Echelon Rt", "Echelon Lt",
    "Double Astern", "Diamond", "Stacked", "High X", "Vic Abreast", "High Vic", "Rev High Vic",
    "Close Parade", "Spread Stacked", "High S", "High ?", "?", "Cross", "Double Top",
    "Double Bottom", "",
};

const char* const missile[kMissileNames + 1] = {
    "None", "Heavy Bomb", "Heavy Rocket", "Concussion", "Torpedos", "Adv. Concussion", "Adv. Torp",
    "Ion Torpedo", "",
};

const char* const beam[kBeamNames + 1] = {
    "None", "Tractor Beam", "Jammer Beam", "Decoy Beam", "",
};

const char* const ai[kAiNames + 1] = {
    "Rookie", "Officer", "Veteran", "Ace", "Top Ace", "Super Ace", "",
};

const char* const level[kLevelNames + 1] = {
    "ALL", "EASY", "MEDIUM", "HARD", "> EASY", "< HARD", "",
};

// Codes 1 to 13 carry the same names as in action; code 0 is "None" here and "Always" there.
// "None" stands at both 0 and 10, so CodesNamed returns two codes for it.
const char* const cmp[kCmpNames + 1] = {
    "None", "Created", "Destroyed", "Attacked", "Captured", "Identified", "Boarded", "Docked",
    "Disabled", "Survived", "None", "---", "Mission Complete", "Win1 Success", "",
};

const char* const sub_mission[kSubMissionNames + 1] = {
    "100 %", "50 %", "At least 1", "All but 1", "Special", "",
};

// "Identified" stands at both 5 and 22, so that name alone does not settle the code.
const char* const action[kActionNames + 1] = {
    "Always", "Created", "Destroyed", "Attacked", "Captured", "Identified", "Boarded", "Docked",
    "Disabled", "Survived", "None", "---", "Mission Complete", "Win1 Success", "unkn14", "unkn15",
    "unkn16", "unkn17", "unkn18", "Dropped Off", "Reinforced", "Capture Begun", "Identified", "",
};

const char* const depend[kDependNames + 1] = {
    "Unknown-00", "Flight Group", "Ship Type", "Unknown-03", "Unknown-04", "IFF code",
    "Unknown-06", "GLOBAL", "Unknown-08", "",
};

const char* const global[kGlobalNames + 1] = {
    "Uk-01", "GBoarded", "Uk-03", "Uk-04", "Uk-05", "Uk-06", "Special", "Not Special", "Uk-09",
    "Not Player", "",
};

// Some texts occur twice: codes 24 and 25, 28 and 30, 31 and 32. A lookup by text gives both codes
// of such a pair.
const char* const orders[kOrdersNames + 1] = {
    "Stationary: Flight Group does Nothing",
    "Fly Home: FG goes to HypeOut point or MotherShip",
    "Fly Loop: FG circles through Waypoints",
    "Fly Loop & Evade: Circle Waypoints and EVADE ships",
    "Rendezvous: Fly to Waypoint and wait to be boarded",
    "Awaiting Boarding",
    "Holding Station",
    "Attack Target",
    "Attack Any Escort FG in Area",
    "Respond to Target FG's: Awaits orders from target FG's",
    "Escort: Escort Sub ships",
    "Disable Target FG",
    "Board to Give cargo",
    "Board to Take cargo",
    "Board to Exchange Cargo",
    "Board to Capture Ship",
    "Board to Destroy Ship",
    "Board to Contact (Talk)",
    "Board to Pick Up Passenger",
    "Board to Drop Off Passenger",
    "Wait for further orders",
    "[StarShip] Fly Loop",
    "[StarShip] Return: Wait for all DaughterShips to return",
    "[StarShip] Create: Create (drop) all DaughterShips",
    "[StarShip] Protect: Protects Designated FG's",
    "[StarShip] Protect: Protects Designated FG's",
    "[StarShip] Attack: Attacks Designated FG's",
    "[StarShip] Disable: Disables Designated FG's",
    "[StarShip] Wait : Holds steady and waits",
    "[StarShip] Fly Home",
    "[StarShip] Wait : Holds steady and waits",
    "[StarShip] Board : Preforms Docking Operation",
    "[StarShip] Board : Preforms Docking Operation",
    "[StarShip] Hold Station : Does Nothing",
    "[StarShip] Hold Steady : Does Nothing",
    "[StarShip] Fly Home : Hypes Out",
    "[StarShip] Evade Waypoint : FG evades waypoint",
    "[StarShip] Evade Waypoint2",
    "[StarShip] Rendezvous : Flies to Rendezvous point",
    "[StarShip] Disabled : Craft #1 Disabled, all others continue",
    "",
};

// Not interchangeable with sub_mission: "All but 1" is code 5 here and 3 there, and "100%" is
// written without the space.
const char* const GlobalSub[kGlobalSubNames + 1] = {
    "100%", "75%", "50%", "25%", "At Least 1", "All but 1", "",
};

const char* const briefing[kBriefingNames + 1] = {
    "None", "Both", "Flight Officer Only", "Secret Order Only", "",
};
// Code 0 is AND in this table but Or in goal_op. Only codes 0 and 1 have entries, so a lookup of 2
// yields "<2>"; an operator byte has to be reduced to 0 or 1 first to get its word.
const char* const and_or[3] = {"AND", "OR", ""};
const char* const goal_op[3] = {"Or", "And", ""};

namespace {
// The order here is the order NameTables hands out. A table left out still works with CodeName and
// CodesNamed, but NameTableOf and NameTableNamed return nullptr for it.
const NameTable kNameTables[] = {
    {"ship", ship, "craft types of a group"},
    {"DepShip", DepShip, "craft types of a condition's or an order's target"},
    {"IFF", IFF, "IFF codes"},
    {"status", status, "start status"},
    {"stop", stop, "stop actions"},
    {"markings", markings, "markings"},
    {"form", form, "formations"},
    {"missile", missile, "warheads"},
    {"beam", beam, "beam weapons"},
    {"ai", ai, "AI ratings"},
    {"level", level, "difficulty levels"},
    {"cmp", cmp, "conditions of a group's goals"},
    {"sub_mission", sub_mission, "amounts of a group's goals"},
    {"action", action, "conditions of triggers, messages and mission goals"},
    {"depend", depend, "target types"},
    {"global", global, "targets of type GLOBAL in orders"},
    {"orders", orders, "orders"},
    {"GlobalSub", GlobalSub, "amounts of mission goals"},
    {"briefing", briefing, "briefing personnel"},
    {"and_or", and_or, "operators of start and send conditions (any code but 0 is OR)"},
    {"goal_op", goal_op, "operators of mission goals"},
};

// The casts matter: std::tolower is undefined for negative values other than EOF, which a char
// above 127 can be where char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::span<const NameTable> NameTables() { return kNameTables; }

// Compares addresses, not contents, so ship and DepShip stay distinct although they share storage.
// A pointer to the middle of a table matches only where it is an entry's own start, as DepShip is.
const NameTable* NameTableOf(const char* const* names) {
  for (const NameTable& t : kNameTables)
    if (t.names == names) return &t;
  return nullptr;
}

// Case matters here, unlike in CodesNamed: "iff" does not find "IFF".
const NameTable* NameTableNamed(std::string_view name) {
  for (const NameTable& t : kNameTables)
    if (name == t.name) return &t;
  return nullptr;
}

// Walks the whole table instead of stopping at the first match, so the caller can tell a unique
// name from an ambiguous one. The terminator is never compared, so an empty name gives an empty
// list.
std::vector<int> CodesNamed(const char* const* table, std::string_view name) {
  std::vector<int> codes;
  for (int i = 0; table[i][0] != '\0'; ++i)
    if (SameIgnoringCase(table[i], name)) codes.push_back(i);
  return codes;
}

// A found name is kept as a pointer into the table, while a number is written into the object's
// own buffer.
CodeName::CodeName(const char* const* table, long code) {
  if (code >= 0) {
    // Walk to the code, stopping at the terminator: a code past the end has no name.
    long i = 0;
    while (i < code && table[i][0] != '\0') ++i;
    // Both tests are needed. Code 87 in ship ends the walk at 85, so i differs from code; code 6
    // in IFF is reached exactly, but the entry there is the terminator.
    if (i == code && table[i][0] != '\0') {
      name_ = table[i];
      return;
    }
  }
  // The longest 64-bit long has 20 characters with its sign; two brackets and the closing null
  // make 23, within the 24 of number_. name_ stays null, which is what makes named() false.
  std::snprintf(number_, sizeof number_, "<%ld>", code);
}
