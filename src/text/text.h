// A mission as text: the mission in memory (tie, hdr, gp, msg, gbl, anim, buffer) written as
// TOML and read back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mission/tieclass.h"

namespace text {

// Puts a mission file's bytes in memory in place of the mission there, as Open does. Bytes that
// are not a mission leave the mission in memory as it was: false, with reason set.
bool LoadMission(const uint8_t* data, size_t size, std::string* reason);

// The mission in memory as text, every byte of its file once, in file order.
std::string WriteMissionText();

struct TextError {
  uint32_t line = 0;  // 0: the text as a whole
  uint32_t column = 0;
  std::string message;
};

// Reads a mission's text into memory in place of the mission there. On errors the mission in
// memory is left as it was and errors receives them, in the order of their lines.
bool ReadMissionText(std::string_view text, std::string_view source_name,
                     std::vector<TextError>* errors);

}  // namespace text
