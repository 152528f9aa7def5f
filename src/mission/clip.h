// A flight group or radio message copied for pasting into any mission, in this process or
// another, and the bytes of the file that carries it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class ClipKind : uint8_t { group = 'G', message = 'M' };

struct Clip {
  ClipKind kind = ClipKind::group;
  std::string source;     // the mission it was copied from: its folder and file name
  int source_groups = 0;  // that mission's number of groups at the time
  int index = 0;          // the record's index in that mission
  std::vector<uint8_t> record;  // the whole record, as the file stores it
};

// A copy of group i or message i of the mission in memory, which is named source.
Clip ClipOfGroup(int i, const std::string& source);
Clip ClipOfMessage(int i, const std::string& source);

// Whether a clip's flight-group indices number the groups as the mission in memory, named
// source, does: it was copied from this mission, which has as many groups as it had then.
bool ClipNumbersAsHere(const Clip& clip, const std::string& source);

// The bytes of a clip file, and back. A clip file ends with its length and its CRC-32, so that
// a clip cut short, lengthened or changed is known. Decoding refuses (false, clip unchanged,
// reason saying why) anything that is not one whole clip with a record of its kind's size.
std::vector<uint8_t> EncodeClip(const Clip& clip);
bool DecodeClip(const std::vector<uint8_t>& bytes, Clip* clip, std::string* reason = nullptr);
