// Fuzz target of the clip decoder: any bytes as the clipboard file. A clip that passes its
// check must be one whole clip, whose bytes encode back exactly; one refused must say why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mission/clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  Clip clip;
  std::string reason;
  if (DecodeClip(bytes, &clip, &reason)) {
    if (EncodeClip(clip) != bytes) __builtin_trap();
  } else if (reason.empty()) {
    __builtin_trap();
  }
  return 0;
}
