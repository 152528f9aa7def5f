// Fuzz target of the journal reader: any bytes are read as a journal of a killed editor. What
// it gives back must be a mission the loader takes, and no more of the file than there is. The
// input is read twice: as it is, and with the checksum of every record made right, so that the
// replay of the changes behind the checksums is reached too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mission/tieclass.h"
#include "platform/sidefiles.h"
#include "state/journal.h"

namespace {

void Check(const std::vector<uint8_t>& bytes) {
  const journal::Contents c = journal::ReadJournal(bytes);
  const bool bad = c.used > bytes.size() || c.image.empty() != (c.records == 0) ||
                   (!c.image.empty() && CheckMission(c.image.data(), c.image.size()) != MissionCheck::ok) ||
                   (c.damage == journal::Contents::kWhole && c.used != bytes.size());
  if (bad) {
    std::fprintf(stderr, "the journal reader gave back more than the journal holds\n");
    std::abort();
  }
}

// The records' checksums made right, where their lengths fit.
std::vector<uint8_t> Sealed(std::vector<uint8_t> b) {
  constexpr size_t kHead = 4 + 1 + 8 + 4;
  if (b.empty()) return b;
  const uint8_t* end = static_cast<const uint8_t*>(memmem(b.data(), b.size(), "\n\n", 2));
  if (!end) return b;
  for (size_t at = static_cast<size_t>(end - b.data()) + 2; at + kHead <= b.size();) {
    if (std::memcmp(b.data() + at, "QJR1", 4) != 0) break;
    size_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<size_t>(b[at + 13 + i]) << (8 * i);
    if (length > b.size() - at - kHead || b.size() - at - kHead - length < 4) break;
    const uint32_t crc = platform::crc32_of(b.data() + at, kHead + length);
    for (int i = 0; i < 4; ++i) b[at + kHead + length + i] = static_cast<uint8_t>(crc >> (8 * i));
    at += kHead + length + 4;
  }
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  Check(bytes);
  Check(Sealed(bytes));
  return 0;
}
