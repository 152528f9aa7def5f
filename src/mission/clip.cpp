/*
 * Carries one record out of the mission in memory as a byte string that can be checked, and reads
 * such a string back. ClipOfGroup and ClipOfMessage both go through ClipOf, which copies the raw
 * record along with its index and the current group count from tie. EncodeClip writes these parts
 * in a fixed order and closes with the length and checksum. DecodeClip tests that ending first,
 * then walks the rest with Reader in the same order, so the two must change together. It fills a
 * local Clip and moves it to the caller after the last test.
 */
#include "mission/clip.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <zlib.h>

#include "mission/format.h"
#include "mission/tieclass.h"

namespace {

// The file: the magic, the kind, the index and the group count (16 bits each, little-endian),
// the length of the source (16 bits) and its bytes, the record, then the check: the length of
// everything before it and zlib's CRC-32 of it (32 bits each).
constexpr char kMagic[8] = {'Q', 'A', 'V', 'C', 'L', 'I', 'P', '2'};
constexpr char kUncheckedMagic[8] = {'Q', 'A', 'V', 'C', 'L', 'I', 'P', '1'};  // older, no check
constexpr size_t kCheckSize = 8;
constexpr char kDamaged[] = "The clipboard file is damaged";

uint32_t Crc(const uint8_t* p, size_t n) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), p, static_cast<uInt>(n)));
}

// The top byte is made unsigned before its shift, because as an int a value of 0x80 or more would
// be shifted into the sign bit. The bytes 2C 01 00 00 give 300.
uint32_t Get32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

bool Refuse(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
  return false;
}

size_t RecordSize(ClipKind kind) {
  switch (kind) {
    case ClipKind::group:
      return kGroupSize;
    case ClipKind::message:
      return kMessageSize;
  }
  return 0;
}

// Keeps the low 16 bits, low byte first: 300 becomes 2C 01. Larger values lose their upper bits.
void PutWord(std::vector<uint8_t>& out, size_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// A cursor over bytes it does not own, so the vector must outlive it. at_ never passes the end,
// which keeps the subtraction in Take from wrapping. A failed Take moves nothing.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool Take(size_t n, const uint8_t** p) {
    if (bytes_.size() - at_ < n) return false;
    *p = bytes_.data() + at_;
    at_ += n;
    return true;
  }
  bool Word(int* v) {
    const uint8_t* p;
    if (!Take(2, &p)) return false;
    *v = p[0] | (p[1] << 8);
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

Clip ClipOf(ClipKind kind, const void* record, int i, const std::string& source) {
  Clip clip;
  clip.kind = kind;
  clip.source = source;
  clip.source_groups = tie.groups;
  clip.index = i;
  const uint8_t* p = static_cast<const uint8_t*>(record);
  clip.record.assign(p, p + RecordSize(kind));
  return clip;
}

}  // namespace

Clip ClipOfGroup(int i, const std::string& source) {
  return ClipOf(ClipKind::group, &gp[i], i, source);
}

Clip ClipOfMessage(int i, const std::string& source) {
  return ClipOf(ClipKind::message, &msg[i], i, source);
}

bool ClipNumbersAsHere(const Clip& clip, const std::string& source) {
  return clip.source == source && clip.source_groups == tie.groups;
}

std::vector<uint8_t> EncodeClip(const Clip& clip) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  out.push_back(static_cast<uint8_t>(clip.kind));
  PutWord(out, static_cast<size_t>(clip.index));
  PutWord(out, static_cast<size_t>(clip.source_groups));
  // The length word and the bytes written must agree. Without the limit a longer name would store
  // a wrapped length, and the decoder would take the rest of the name for the record.
  const size_t source = std::min<size_t>(clip.source.size(), 0xFFFF);
  PutWord(out, source);
  out.insert(out.end(), clip.source.begin(), clip.source.begin() + static_cast<long>(source));
  out.insert(out.end(), clip.record.begin(), clip.record.end());
  // Taken before the ending is appended, so it counts neither of the two check words. The fixed
  // head is 15 bytes, so with a source of 10 bytes the record starts at byte 25.
  const size_t length = out.size();
  Put32(out, static_cast<uint32_t>(length));
  Put32(out, Crc(out.data(), length));
  return out;
}

bool DecodeClip(const std::vector<uint8_t>& whole, Clip* clip, std::string* reason) {
  // Tested ahead of the general magic test, which would report such a file as damaged.
  if (whole.size() >= sizeof kMagic &&
      std::memcmp(whole.data(), kUncheckedMagic, sizeof kUncheckedMagic) == 0)
    return Refuse(reason, "The clipboard holds a copy of an older qav, which carries no check: "
                          "copy it again");
  if (whole.size() < sizeof kMagic + kCheckSize ||
      std::memcmp(whole.data(), kMagic, sizeof kMagic) != 0)
    return Refuse(reason, kDamaged);
  const size_t length = whole.size() - kCheckSize;
  const uint32_t said = Get32(whole.data() + length);
  // Compared before the checksum, so that a clip cut short is reported with its byte counts.
  if (said != length)
    return Refuse(reason, Format("%s: it holds %zu bytes where it says %lu", kDamaged, length,
                                 static_cast<unsigned long>(said)));
  if (Get32(whole.data() + length + 4) != Crc(whole.data(), length))
    return Refuse(reason, std::string(kDamaged) + ": its checksum does not match");
  const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<long>(length));
  Reader in(bytes);
  const uint8_t* p;
  if (!in.Take(sizeof kMagic, &p) || !in.Take(1, &p)) return Refuse(reason, kDamaged);
  const ClipKind kind = static_cast<ClipKind>(*p);
  // ClipKind has a fixed underlying type, so the cast may hold any byte and is tested here, before
  // RecordSize relies on it.
  if (kind != ClipKind::group && kind != ClipKind::message) return Refuse(reason, kDamaged);
  Clip got;
  got.kind = kind;
  int source = 0;
  if (!in.Word(&got.index) || !in.Word(&got.source_groups) || !in.Word(&source))
    return Refuse(reason, kDamaged);
  if (!in.Take(static_cast<size_t>(source), &p)) return Refuse(reason, kDamaged);
  got.source.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(source));
  const size_t size = RecordSize(kind);
  // Bytes left over after the record are refused even when the checksum matches.
  if (!in.Take(size, &p) || !in.AtEnd()) return Refuse(reason, kDamaged);
  got.record.assign(p, p + size);
  *clip = std::move(got);
  return true;
}
