// Writing the mission in memory as text.
#include <cstring>
#include <string>

#include "mission/codes.h"
#include "mission/group.h"
#include "mission/grouplabel.h"
#include "mission/message.h"
#include "mission/names.h"
#include "mission/wording.h"
#include "text/encode.h"
#include "mission/fields.h"
#include "text/text.h"

namespace text {
using namespace fields;  // the record tables these routines walk
namespace {

// Each line begins with #, so the TOML parser behind build skips the whole preamble.
constexpr const char* kPreamble =
    "# A mission of QAV as text (qav-text dump). Every byte of the mission file is here once,\n"
    "# in file order; \"qav-text build\" makes the file back. The numbers of flight groups and\n"
    "# radio messages are those of the [[group]] and [[message]] tables. Comments name codes;\n"
    "# build takes a name of \"qav-text codes\" in place of a code where it is unique in its\n"
    "# table (craft = \"X-W\"). Two rules of the file: special_ship equal to number means no\n"
    "# special craft, and slot 14 of wp_x, wp_y and wp_z, never shown, holds a copy of slot 0,\n"
    "# Arrival Point 1.\n";

// A flight group as the screens name it: "FG 4", or "FG <41>" for an index that names none.
std::string GroupName(long index) { return std::string("FG ") + GroupNumberOf(index).c_str(); }

// The comment beside a number: the name of a code (in use or not, so that the code of every
// name can be read off the dump), the group a reference in use names, the operator, the special
// craft; "" for nothing.
std::string Comment(const Field& f, const Record& r, const uint8_t* base, long v) {
  // A field without a gate counts as in use. The result silences target and group references only;
  // codes are named even when the gate is closed.
  const bool in_use = !f.gated || GateOpen(r, base);
  switch (f.refers) {
    case Refers::nothing:
    case Refers::group:
      break;
    case Refers::special_craft: {
      // The cast needs base to be the start of a whole GROUP, so this kind of reference belongs in
      // the group record itself, not in a sub-record.
      const GROUP& g = *reinterpret_cast<const GROUP*>(base);
      const std::string shown = SpecialShipText(g);
      return g.special_random == 0 && g.special_ship == g.number ? shown + " (equal to number)"
                                                                 : shown;
    }
    case Refers::and_or:  // any code but 0 reads OR; only 1 is named so
      return v == 0 || v == 1 ? and_or[v] : "reads OR";
    case Refers::code:
    case Refers::target:
    case Refers::order_target:
      if (f.refers != Refers::code && !in_use) return "";
      // Without a name table for the field, control leaves the switch and the flight group test
      // below decides.
      if (const char* const* table = NamesOf(f, base)) {
        const CodeName name = NameOf(table, v);
        return name.named() ? name.c_str() : "";  // the table's own text
      }
      break;
  }
  // The type byte lies at type_at from the same base as the field, and is read only for the two
  // target kinds. It is compared as signed, so a stored 0xFF counts as -1.
  const bool group = f.refers == Refers::group ||
                     ((f.refers == Refers::target || f.refers == Refers::order_target) &&
                      static_cast<int8_t>(base[f.type_at]) == kTargetFlightGroup);
  return group && in_use ? GroupName(StoredGroup(v)) : "";
}

// Writes "key = value  # comment" lines; path_ holds the keys of the sub-records around.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  // Calls itself through Member for sub-records, with base moved to the sub-record; offsets, gates
  // and type bytes are then relative to that.
  void Record(const text::Record& r, const uint8_t* base) {
    for (const Field& f : r.fields) Member(f, r, base);
  }

  void Table(const std::string& header, const std::string& comment) {
    out_ += '\n';
    out_ += header;
    if (!comment.empty()) {
      out_ += "  # ";
      out_ += comment;
    }
    out_ += '\n';
  }

  // Leaves path_ out, so it suits only keys directly under a table header.
  void Bytes(const char* key, const uint8_t* p, size_t n) {
    out_ += key;
    out_ += " = ";
    AppendHex(out_, p, n);
    out_ += '\n';
  }

 private:
  void Member(const Field& f, const text::Record& r, const uint8_t* base) {
    const uint8_t* p = base + f.offset;
    switch (f.kind) {
      // Reader skips these fields too and would reject their keys as unknown, so writing one would
      // make the dump unbuildable.
      case Kind::implied:
        return;
      case Kind::number:
        Key(f.key);
        if (f.count == 1) {
          const long v = NumberAt(f, p);
          out_ += std::to_string(v);
          if (const std::string comment = Comment(f, r, base, v); !comment.empty()) {
            out_ += "  # ";
            out_ += comment;
          }
        } else {
          // Lists get no comment, and build accepts plain numbers only in them, exactly f.count of
          // them.
          out_ += '[';
          for (int i = 0; i < f.count; ++i) {
            if (i) out_ += ", ";
            out_ += std::to_string(NumberAt(f, p + i * f.size));
          }
          out_ += ']';
        }
        out_ += '\n';
        return;
      case Kind::text:
        if (f.count == 1) {
          Text(f.key, nullptr, p, f.size);
        } else {
          for (int i = 0; i < f.count; ++i) {
            const std::string index = std::to_string(i);
            Text(f.key, index.c_str(), p + i * f.size, f.size);
          }
        }
        return;
      case Kind::bytes:
        Key(f.key);
        AppendHex(out_, p, f.size);
        out_ += '\n';
        return;
      case Kind::record: {
        // The path is cut back to this length after each element. With an empty path, element 1 of
        // order makes it "order.1.", and the cut empties it again for element 2. A single
        // sub-record gets no index, as Reader expects.
        const size_t outer = path_.size();
        for (int i = 0; i < f.count; ++i) {
          path_ += f.key;
          path_ += '.';
          if (f.count > 1) {
            path_ += std::to_string(i);
            path_ += '.';
          }
          Record(*f.sub, p + i * f.size);
          path_.resize(outer);
        }
        return;
      }
    }
  }

  // "path.key = " or "path.key.index = ", with suffix after the last part.
  void Key(const char* key, const char* index = nullptr, const char* suffix = "") {
    out_ += path_;
    out_ += key;
    if (index) {
      out_ += '.';
      out_ += index;
    }
    out_ += suffix;
    out_ += " = ";
  }

  // A text up to its NUL; the bytes behind the NUL, when any is not zero, as key_rest.
  void Text(const char* key, const char* index, const uint8_t* p, size_t size) {
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(p, 0, size));
    // Without a NUL the text fills its whole field, which build accepts as well.
    const size_t length = nul ? static_cast<size_t>(nul - p) : size;
    Key(key, index);
    AppendQuoted(out_, p, length);
    out_ += '\n';
    // Nothing follows a text that fills the field or whose NUL is the last byte. Returning here
    // also keeps the unsigned rest_size below from wrapping when length equals size.
    if (length + 1 >= size) return;
    const uint8_t* rest = p + length + 1;
    const size_t rest_size = size - length - 1;
    for (size_t i = 0; i < rest_size; ++i) {
      // One byte that is not zero brings out the whole rest, zeros included, so positions survive:
      // in a field of 8 holding "AB", a NUL and then 00 00 00 05 00, all five bytes are written.
      // An all-zero rest can be dropped because build clears the field first.
      if (rest[i]) {
        Key(key, index, kRestSuffix);
        AppendHex(out_, rest, rest_size);
        out_ += '\n';
        return;
      }
    }
  }

  // Refers to the caller's string, which must outlive the Writer.
  std::string& out_;
  std::string path_;
};

}  // namespace

// Works from the globals of the mission in memory, so one must be loaded first. The tables follow
// the order in which ReadMissionText numbers its places, which it uses to recognise a text cut
// short.
std::string WriteMissionText() {
  std::string out;
  // Only an estimate to spare reallocations; the string still grows if it falls short.
  out.reserve(4096 + static_cast<size_t>(tie.groups) * 4096 + static_cast<size_t>(tie.messages) * 1024 +
              static_cast<size_t>(tie.buffer_size) * 3);
  out += kPreamble;
  Writer w(out);
  w.Table(std::string("[") + kHeaderTable + "]", "");
  w.Record(kHeaderRecord, reinterpret_cast<const uint8_t*>(&hdr));
  for (int i = 0; i < tie.groups; ++i) {
    w.Table(std::string("[[") + kGroupTable + "]]", GroupName(i));
    w.Record(kGroupRecord, reinterpret_cast<const uint8_t*>(&gp[i]));
  }
  for (int i = 0; i < tie.messages; ++i) {
    w.Table(std::string("[[") + kMessageTable + "]]", std::to_string(i + 1));
    w.Record(kMessageRecord, reinterpret_cast<const uint8_t*>(&msg[i]));
  }
  const uint8_t* goals = reinterpret_cast<const uint8_t*>(&gbl);
  // Each goal record becomes a table of its own, so its keys start with an empty path.
  for (const Field& f : kGoalsRecord.fields) {
    w.Table(std::string("[") + kGoalsTable + "." + f.key + "]", "");
    w.Record(*f.sub, goals + f.offset);
  }
  w.Table(std::string("[") + kAnimTable + "]", "the 818-byte block, carried as read");
  w.Bytes(kBytesKey, anim, tie.anim_size);
  w.Table(std::string("[") + kBufferTable + "]", "the trailing bytes, carried as read");
  // Written even when there are no trailing bytes: build takes the absence of this last table or
  // its key as a sign that the text ends early.
  w.Bytes(kBytesKey, buffer, tie.buffer_size);
  return out;
}

}  // namespace text
