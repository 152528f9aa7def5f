// Reading a mission's text into memory.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "text/encode.h"
#include "mission/fields.h"
#include "mission/names.h"
#include "text/text.h"

namespace text {
using namespace fields;  // the record tables these routines walk
namespace {

std::string Range(long lo, long hi) { return std::to_string(lo) + ".." + std::to_string(hi); }

std::string Count(size_t n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

// Whether key is f's key followed by suffix.
bool KeyIs(std::string_view key, const char* name, std::string_view suffix = {}) {
  const size_t n = std::strlen(name);
  return key.size() == n + suffix.size() && key.compare(0, n, name) == 0 &&
         key.substr(n) == suffix;
}

// The index that a key "0", "1", ... names, or -1.
int IndexOf(std::string_view key) {
  if (key.empty() || key.size() > 4 || (key.size() > 1 && key[0] == '0')) return -1;
  int i = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return -1;
    i = i * 10 + (c - '0');
  }
  return i;
}

constexpr const char* kMissing = "missing";

// Reads tables into records. where_ names the table being read ("group 3"), path_ the keys of
// the sub-records around ("order.1."); both only go into messages. place_ is the table's place in
// the order of a dump (the header 0, then each group, message, goal table and block), so that a
// text cut short can be told from one with fields left out.
class Reader {
 public:
  std::vector<TextError> errors;

  void Fail(const toml::source_region& at, const std::string& what) {
    std::string message = where_;
    if (!message.empty()) message += ": ";
    message += what;
    errors.push_back(TextError{at.begin.line, at.begin.column, std::move(message)});
    notes_.push_back(Note{place_, false});
  }

  void Missing(const toml::source_region& at, std::string_view key) {
    Fail(at, key, kMissing);
    notes_.back().missing = true;
  }

  // A table of the dump's order that the text lacks; where names it.
  void MissingTable(int place, const std::string& where) {
    errors.push_back(TextError{0, 0, "[" + where + "]: " + kMissing});
    notes_.push_back(Note{place, true});
  }

  // The table of the given place is read next.
  void Place(int place) {
    place_ = place;
    last_place_ = std::max(last_place_, place);
  }

  // A text that lacks the dump's last table, at place last, or its bytes, has been cut short: the
  // fields and tables missing from where it stops are one fault, said once at its end, instead
  // of one line each.
  void EndedEarly(std::string_view text, int last) {
    bool cut = false;
    for (const Note& n : notes_) cut = cut || (n.missing && n.place == last);
    if (!cut) return;
    std::vector<TextError> kept;
    std::string first;
    for (size_t i = 0; i < errors.size(); ++i) {
      const Note& n = notes_[i];
      if (!n.missing || n.place < last_place_) {
        kept.push_back(std::move(errors[i]));
      } else if (first.empty()) {
        const std::string& m = errors[i].message;
        first = m.substr(0, m.size() - std::strlen(kMissing) - 2);  // without ": missing"
      }
    }
    uint32_t line = 1, column = 1;
    for (char c : text) {
      if (c == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    kept.push_back(TextError{line, column, "the file ends early, before " + first});
    errors = std::move(kept);
    notes_.clear();
  }

  // A fault of a field: "where: path.key: what".
  void Fail(const toml::source_region& at, std::string_view key, const std::string& what) {
    std::string field = path_;
    field += key;
    field += ": ";
    Fail(at, field + what);
  }

  void Where(std::string where) {
    where_ = std::move(where);
    path_.clear();
  }

  // Reads the fields of r from t into the record at base.
  void Record(const text::Record& r, const toml::table& t, uint8_t* base) {
    for (const Field& f : r.fields) {
      if (f.kind == Kind::implied) continue;
      if (const toml::node* n = t.get(f.key))
        Member(f, t, *n, base);
      else
        Missing(t.source(), f.key);
    }
    for (const auto& [key, value] : t) {
      bool known = false;
      for (const Field& f : r.fields) {
        known = f.kind != Kind::implied &&
                (KeyIs(key.str(), f.key) ||
                 (f.kind == Kind::text && f.count == 1 && KeyIs(key.str(), f.key, kRestSuffix)));
        if (known) break;
      }
      if (!known) Fail(key.source(), key.str(), "unknown field");
    }
  }

  // The keys of a table that are none of names.
  void Unknown(const toml::table& t, std::initializer_list<const char*> names) {
    for (const auto& [key, value] : t) {
      bool known = false;
      for (const char* name : names) known = known || KeyIs(key.str(), name);
      if (!known) Fail(key.source(), key.str(), "unknown field");
    }
  }

  bool Hex(const toml::node& n, std::vector<uint8_t>* out, std::string_view key) {
    const toml::value<std::string>* s = n.as_string();
    std::string reason;
    if (!s) {
      Fail(n.source(), key, "expects bytes in hex, e.g. \"00 1f a0\"");
      return false;
    }
    if (!DecodeHex(s->get(), out, &reason)) {
      Fail(n.source(), key, reason);
      return false;
    }
    return true;
  }

  void Bytes(const toml::node& n, uint8_t* p, size_t size, std::string_view key) {
    std::vector<uint8_t> bytes;
    if (!Hex(n, &bytes, key)) return;
    if (bytes.size() != size) {
      Fail(n.source(), key, Count(bytes.size(), "byte") + "; the field has " + std::to_string(size));
      return;
    }
    std::memcpy(p, bytes.data(), size);
  }

 private:
  // A field of the record at base; a code's name table is known from the fields read before it
  // (a target's type comes before the target).
  void Member(const Field& f, const toml::table& t, const toml::node& n, uint8_t* base) {
    uint8_t* p = base + f.offset;
    switch (f.kind) {
      case Kind::implied:
        return;
      case Kind::number:
        if (f.count == 1) {
          Number(f, n, p, f.key, NamesOf(f, base));
        } else if (const toml::array* a = n.as_array(); a && a->size() == f.count) {
          for (int i = 0; i < f.count; ++i)
            Number(f, (*a)[static_cast<size_t>(i)], p + i * f.size, f.key, nullptr);
        } else {
          Fail(n.source(), f.key, "expects a list of " + std::to_string(f.count) + " numbers");
        }
        return;
      case Kind::text:
        if (f.count == 1) {
          Text(t, f.key, n, p, f.size);
        } else if (const toml::table* e = Elements(f, n)) {
          const size_t outer = Push(f.key);
          for (int i = 0; i < f.count; ++i) {
            const std::string index = std::to_string(i);
            if (const toml::node* text = e->get(index))
              Text(*e, index, *text, p + i * f.size, f.size);
            else
              Missing(e->source(), index);
          }
          for (const auto& [key, value] : *e) {
            const std::string_view k = key.str();
            const bool rest = k.size() > std::strlen(kRestSuffix) &&
                              k.substr(k.size() - std::strlen(kRestSuffix)) == kRestSuffix;
            const int i = IndexOf(rest ? k.substr(0, k.size() - std::strlen(kRestSuffix)) : k);
            if (i < 0 || i >= f.count) Fail(key.source(), k, "unknown field");
          }
          path_.resize(outer);
        }
        return;
      case Kind::bytes:
        Bytes(n, p, f.size, f.key);
        return;
      case Kind::record:
        if (f.count == 1) {
          if (const toml::table* sub = n.as_table()) {
            const size_t outer = Push(f.key);
            Record(*f.sub, *sub, p);
            path_.resize(outer);
          } else {
            Fail(n.source(), f.key, std::string("expects its fields (") + f.key + ".NAME = ...)");
          }
        } else if (const toml::table* e = Elements(f, n)) {
          const size_t outer = Push(f.key);
          for (int i = 0; i < f.count; ++i) {
            const std::string index = std::to_string(i);
            const toml::node* element = e->get(index);
            const toml::table* sub = element ? element->as_table() : nullptr;
            if (sub) {
              const size_t inner = Push(index);
              Record(*f.sub, *sub, p + i * f.size);
              path_.resize(inner);
            } else if (element) {
              Fail(element->source(), index, "expects its fields");
            } else {
              Missing(e->source(), index);
            }
          }
          for (const auto& [key, value] : *e) {
            const int i = IndexOf(key.str());
            if (i < 0 || i >= f.count) Fail(key.source(), key.str(), "unknown field");
          }
          path_.resize(outer);
        }
        return;
    }
  }

  // Adds "key." to the path; returns the length to go back to.
  size_t Push(std::string_view key) {
    const size_t outer = path_.size();
    path_ += key;
    path_ += '.';
    return outer;
  }

  // The elements "0", "1", ... of an array of texts or records, as a table.
  const toml::table* Elements(const Field& f, const toml::node& n) {
    const toml::table* t = n.as_table();
    if (!t) {
      const std::string key = path_ + f.key;
      Fail(n.source(), f.key,
           "expects " + key + ".0 ... " + key + "." + std::to_string(f.count - 1));
    }
    return t;
  }

  // A number, or for a field with names a name of its table that names one code.
  void Number(const Field& f, const toml::node& n, uint8_t* p, std::string_view key,
              const char* const* names) {
    const toml::value<int64_t>* v = n.as_integer();
    const toml::value<std::string>* name = names ? n.as_string() : nullptr;
    if (!v && !name) {
      Fail(n.source(), key, names ? "expects a whole number or a name" : "expects a whole number");
      return;
    }
    const long bits = 8L * f.size;
    const long lo = f.is_signed ? -(1L << (bits - 1)) : 0;
    const long hi = f.is_signed ? (1L << (bits - 1)) - 1 : (1L << bits) - 1;
    int64_t x = 0;
    if (name) {
      const std::vector<int> codes = CodesNamed(names, name->get());
      const NameTable* table = NameTableOf(names);
      const std::string in = std::string(" of table ") + (table ? table->name : "?");
      if (codes.size() != 1) {
        std::string codes_text;
        for (int c : codes) codes_text += (codes_text.empty() ? "" : ", ") + std::to_string(c);
        Fail(n.source(), key,
             codes.empty() ? "\"" + name->get() + "\" is no name" + in
                           : "\"" + name->get() + "\" names codes " + codes_text + in +
                                 ": give the number");
        return;
      }
      x = codes[0];
    } else {
      x = v->get();
    }
    if (x < lo || x > hi) {
      Fail(n.source(), key, std::to_string(x) + " is outside " + Range(lo, hi));
      return;
    }
    const uint16_t raw = static_cast<uint16_t>(x);
    p[0] = static_cast<uint8_t>(raw & 0xFF);
    if (f.size == 2) p[1] = static_cast<uint8_t>(raw >> 8);
  }

  // A text, and the bytes behind its NUL from name_rest of the same table.
  void Text(const toml::table& t, std::string_view name, const toml::node& n, uint8_t* p,
            size_t size) {
    const toml::value<std::string>* s = n.as_string();
    if (!s) {
      Fail(n.source(), name, "expects a text in quotes");
      return;
    }
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!DecodeText(s->get(), &bytes, &reason)) {
      Fail(n.source(), name, reason);
      return;
    }
    if (bytes.size() > size) {
      Fail(n.source(), name,
           Count(bytes.size(), "character") + ", longer than its field of " + std::to_string(size));
      return;
    }
    std::memset(p, 0, size);
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    std::string rest_key(name);
    rest_key += kRestSuffix;
    const toml::node* rest = t.get(rest_key);
    if (!rest) return;
    std::vector<uint8_t> tail;
    if (!Hex(*rest, &tail, rest_key)) return;
    const size_t room = bytes.size() < size ? size - bytes.size() - 1 : 0;
    if (tail.size() > room) {
      Fail(rest->source(), rest_key,
           Count(tail.size(), "byte") + ", but only " + std::to_string(room) +
               " follow the text and its NUL");
      return;
    }
    if (!tail.empty()) std::memcpy(p + bytes.size() + 1, tail.data(), tail.size());
  }

  struct Note {
    int place;
    bool missing;
  };

  std::string where_;
  std::string path_;
  int place_ = 0;
  int last_place_ = -1;     // the last table of the text, in the dump's order
  std::vector<Note> notes_;  // one per error
};

// The tables of a [[name]] array; nothing when it is absent.
const toml::array* Tables(const toml::table& root, const char* name, Reader& r) {
  const toml::node* n = root.get(name);
  if (!n) return nullptr;
  const toml::array* a = n->as_array();
  if (!a || !a->is_array_of_tables()) {
    r.Where("");
    r.Fail(n->source(), name, std::string("expects [[") + name + "]] tables");
    return nullptr;
  }
  return a;
}

// A table that must be there, at place in the dump's order; where names it in messages.
const toml::table* Required(const toml::table& root, const char* name, Reader& r,
                            const std::string& where, int place) {
  const toml::node* n = root.get(name);
  if (!n) {
    r.MissingTable(place, where);
    return nullptr;
  }
  const toml::table* t = n->as_table();
  r.Place(place);
  r.Where(where);
  if (!t) r.Fail(n->source(), "expects a table [" + where + "]");
  return t;
}

// One of the blocks carried as read: a table with the one key bytes.
const toml::table* Block(const toml::table& root, const char* name, Reader& r, int place) {
  const toml::table* t = Required(root, name, r, name, place);
  if (!t) return nullptr;
  r.Unknown(*t, {kBytesKey});
  if (t->get(kBytesKey)) return t;
  r.Missing(t->source(), kBytesKey);
  return nullptr;
}

// What the parser says of a text that is not UTF-8 (a Latin-1 file, say), and of one that stops
// inside a value: said in the user's terms, the parser's words after them.
std::string SyntaxError(std::string_view description) {
  const auto has = [description](std::string_view word) {
    return std::search(description.begin(), description.end(), word.begin(), word.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }) !=
           description.end();
  };
  std::string said(description);
  if (has("utf-8")) return "the file must be UTF-8, and is not here (" + said + ")";
  if (has("end-of-file")) return "the file ends early (" + said + ")";
  return said;
}

}  // namespace

bool ReadMissionText(std::string_view text, std::string_view source_name,
                     std::vector<TextError>* errors) {
  errors->clear();
  // The parser reports a syntax error by throwing; it is the only thing here that throws.
  toml::table root;
  try {
    root = toml::parse(text, source_name);
  } catch (const toml::parse_error& e) {
    errors->push_back(TextError{e.source().begin.line, e.source().begin.column,
                                SyntaxError(e.description())});
    return false;
  }
  Reader r;
  r.Unknown(root, {kHeaderTable, kGroupTable, kMessageTable, kGoalsTable, kAnimTable, kBufferTable});

  // The file grows section by section; the table that takes it past its limit is named.
  long size = kFixedSections;
  bool too_large = false;
  auto grow = [&](long bytes, const toml::source_region& at) {
    size += bytes;
    if (size > kFileSizeLimit && !too_large) {
      too_large = true;
      r.Fail(at, "the mission file would reach 65,536 bytes (65,535 at most)");
    }
  };

  HEADER h;
  std::memset(&h, 0, sizeof h);
  int place = 0;
  if (const toml::table* t = Required(root, kHeaderTable, r, kHeaderTable, place++))
    r.Record(kHeaderRecord, *t, reinterpret_cast<uint8_t*>(&h));

  std::vector<GROUP> groups;
  if (const toml::array* a = Tables(root, kGroupTable, r)) {
    for (size_t i = 0; i < a->size() && !too_large; ++i) {
      const toml::table& t = *(*a)[i].as_table();
      r.Place(place++);
      r.Where(std::string(kGroupTable) + " " + std::to_string(i + 1));
      grow(kGroupSize, t.source());
      GROUP g;
      std::memset(&g, 0, sizeof g);
      r.Record(kGroupRecord, t, reinterpret_cast<uint8_t*>(&g));
      groups.push_back(g);
    }
  }

  std::vector<MESSAGE> messages;
  if (const toml::array* a = Tables(root, kMessageTable, r)) {
    for (size_t i = 0; i < a->size() && !too_large; ++i) {
      const toml::table& t = *(*a)[i].as_table();
      r.Place(place++);
      r.Where(std::string(kMessageTable) + " " + std::to_string(i + 1));
      grow(kMessageSize, t.source());
      MESSAGE m;
      std::memset(&m, 0, sizeof m);
      r.Record(kMessageRecord, t, reinterpret_cast<uint8_t*>(&m));
      messages.push_back(m);
    }
  }

  // The goal records, each its own table [goals.NAME].
  GLOBALGOALS goals;
  std::memset(&goals, 0, sizeof goals);
  if (const toml::table* t = Required(root, kGoalsTable, r, kGoalsTable, place)) {
    for (const Field& f : kGoalsRecord.fields) {
      if (const toml::table* set =
              Required(*t, f.key, r, std::string(kGoalsTable) + "." + f.key, place++))
        r.Record(*f.sub, *set, reinterpret_cast<uint8_t*>(&goals) + f.offset);
    }
    r.Where(kGoalsTable);
    for (const auto& [key, value] : *t)
      if (!FieldAt(kGoalsRecord, key.str())) r.Fail(key.source(), key.str(), "unknown field");
  } else {
    place += static_cast<int>(kGoalsRecord.fields.size());
  }

  std::vector<uint8_t> block(kAnimSize);
  if (const toml::table* t = Block(root, kAnimTable, r, place++))
    r.Bytes(*t->get(kBytesKey), block.data(), block.size(), kBytesKey);
  std::vector<uint8_t> trailing;
  if (const toml::table* t = Block(root, kBufferTable, r, place)) {
    const toml::node& n = *t->get(kBytesKey);
    if (r.Hex(n, &trailing, kBytesKey)) grow(static_cast<long>(trailing.size()), n.source());
  }
  r.EndedEarly(text, place);

  if (!r.errors.empty()) {
    std::stable_sort(r.errors.begin(), r.errors.end(), [](const TextError& a, const TextError& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    *errors = std::move(r.errors);
    return false;
  }

  // Everything is read: the text, as a file image, replaces the mission in memory.
  TIE t = tie;
  t.groups = static_cast<int16_t>(groups.size());
  t.messages = static_cast<int16_t>(messages.size());
  t.file_size = static_cast<int32_t>(size);
  t.calc_sizes();
  h.marker = kMissionMarker;
  h.num_groups = t.groups;
  h.num_messages = t.messages;
  std::vector<uint8_t> image;
  image.reserve(static_cast<size_t>(size));
  AppendSection(&image, &h, sizeof h);
  AppendSection(&image, groups.data(), groups.size() * sizeof(GROUP));
  AppendSection(&image, messages.data(), messages.size() * sizeof(MESSAGE));
  AppendSection(&image, &goals, sizeof goals);
  AppendSection(&image, block.data(), block.size());
  AppendSection(&image, trailing.data(), trailing.size());
  if (PutMissionInMemory(t, image.data()) != ALLOC_OK) {
    errors->push_back(TextError{0, 0, "out of memory"});
    return false;
  }
  return true;
}

}  // namespace text
