// session_seeds SAMPLES OUT: writes the seed inputs of fuzz_session into OUT. The missions are
// the sample missions in SAMPLES and generated ones whose every byte holds one value: codes at
// and past the end of each name table, flight-group and message indices at and past the last
// record, with no group or message and with as many as a file can hold. Each mission goes with
// scripts that walk to every screen, move about in it and, for some, edit.

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "fuzz/session_input.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "support/files.h"

using namespace fuzzsession;

namespace {

using Bytes = std::vector<uint8_t>;

// A mission whose every byte but the marker and the counts is `fill`.
Bytes Filled(int groups, int messages, uint8_t fill, size_t trailing = 0) {
  Bytes b(kFixedSections + groups * kGroupSize + messages * kMessageSize + trailing, fill);
  b[0] = b[1] = 0xFF;
  b[2] = static_cast<uint8_t>(groups & 0xFF);
  b[3] = static_cast<uint8_t>(groups >> 8);
  b[4] = static_cast<uint8_t>(messages & 0xFF);
  b[5] = static_cast<uint8_t>(messages >> 8);
  return b;
}

int written = 0;
void Write(const std::string& dir, const Bytes& input) {
  const std::string path = dir + "/seed" + std::to_string(written++);
  qavtest::WriteBytes(path, input);
}

// Script bytes of kKeys entries.
uint8_t KeyByte(int key) {
  for (size_t i = 0; i < kKeyCount; ++i)
    if (kKeys[i] == key) return static_cast<uint8_t>(i);
  return 0;
}

Bytes Script(size_t macro, std::initializer_list<int> keys) {
  Bytes s = {MacroByte(macro)};
  for (int k : keys) s.push_back(k >= 0x20 && k < 0x7F ? static_cast<uint8_t>(k) : KeyByte(k));
  return s;
}

// Per screen: moves only, and an edit of what the highlight first rests on. Every screen for
// the samples; for the generated missions, each one a share of the screens (every step-th,
// from its own offset), so that between them all screens see every mission's kind.
std::vector<Bytes> Scripts(size_t offset, size_t step) {
  std::vector<Bytes> scripts;
  for (size_t m = offset % step; m < Macros().size(); m += step) {
    scripts.push_back(Script(m, {kDown, kDown, kDown, kRight, kTab, kDown, kPgDn, kEnd, kF1,
                                 kEsc, kUp, kHome, kTab, kTab, kDown, kEsc}));
    scripts.push_back(Script(m, {kEnter, kDown, kEnter, '7', kEnter, kEsc, kDown, kDown, kEnter,
                                 kDown, kEnter, kEnter, kIns, kDel, kEsc, kEsc}));
    // Edits undone and redone where they were made, and after leaving the screen.
    scripts.push_back(Script(m, {kEnter, kDown, kEnter, kCtrlU, kCtrlU, kCtrlR, kEnter, kIns,
                                 kEsc, kCtrlU, kDel, kCtrlU, kEsc, kCtrlU, kCtrlR, kCtrlR}));
    // Moving, copying and pasting records, and a delete that may ask.
    scripts.push_back(Script(m, {kShiftDown, kF5, kF6, '+', kShiftUp, '-', kF6, kEnter, 'Y',
                                 kDown, kEnter, 'N', kEsc}));
  }
  return scripts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: session_seeds SAMPLES OUT\n");
    return 2;
  }
  const std::string samples = argv[1], out = argv[2];
  std::vector<Bytes> missions;
  for (const std::string& name : qavtest::DirNames(samples))
    if (name[0] != '.') missions.push_back(qavtest::ReadBytes(samples + "/" + name));
  const size_t sample_count = missions.size();

  // Every table's count (its end) and the code past it; small indices for dangling references;
  // the extremes of a signed and an unsigned byte.
  std::set<int> fills = {0, 1, 2, 3, 4, 0x7F, 0x80, 0xFE, 0xFF};
  for (int n : {kShipNames, kDepShipNames, kIffNames, kStatusNames, kStopNames, kMarkingsNames,
                kFormNames, kMissileNames, kBeamNames, kAiNames, kLevelNames, kCmpNames,
                kSubMissionNames, kActionNames, kDependNames, kGlobalNames, kOrdersNames,
                kGlobalSubNames}) {
    fills.insert(n);
    fills.insert(n + 1);
  }
  for (int fill : fills) missions.push_back(Filled(3, 3, static_cast<uint8_t>(fill), 3));
  // No records at all, and one of each; indices equal to the count point past the array.
  for (int fill : {0, 1, 0xFF}) {
    missions.push_back(Filled(0, 0, static_cast<uint8_t>(fill)));
    missions.push_back(Filled(1, 0, static_cast<uint8_t>(fill)));
    missions.push_back(Filled(0, 1, static_cast<uint8_t>(fill)));
    missions.push_back(Filled(1, 1, static_cast<uint8_t>(fill)));
  }
  // As many groups, or messages, as a file holds: nothing more can be added.
  const int room = kFileSizeLimit - kFixedSections;
  missions.push_back(Filled(room / kGroupSize, 0, 0xFF));
  missions.push_back(Filled(room / kGroupSize, 0, 1));
  missions.push_back(Filled(0, room / kMessageSize, 0xFF));
  missions.push_back(Filled(1, (room - kGroupSize) / kMessageSize, 2));

  for (size_t i = 0; i < missions.size(); ++i)
    for (const Bytes& script : i < sample_count ? Scripts(0, 1) : Scripts(i, 4))
      Write(out, JoinInput(missions[i], script));
  std::printf("%d seeds\n", written);
  return 0;
}
