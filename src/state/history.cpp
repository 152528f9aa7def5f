#include "state/history.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "mission/fields.h"
#include "mission/format.h"
#include "mission/tieclass.h"

namespace history {
namespace {

// The mission as sections of bytes, in file order.
enum Section { kHeader, kGroups, kMessages, kGoals, kAnim, kTrailing, kSections };
using Bytes = std::vector<uint8_t>;
using State = std::array<Bytes, kSections>;

// The size of one record of a section; 0 for a section that is one block.
constexpr size_t kRecordSize[kSections] = {0, kGroupSize, kMessageSize, 0, 0, 0};

// A step, packed into one block so that a field edit costs tens of bytes:
//   label length (1), label,
//   per changed section: section (1), splice offset (4), removed length (4), inserted length (4),
//   removed bytes, inserted bytes, patch count (4), per patch: offset (4), length (2), the bytes
//   before, the bytes after.
// Forward, the splice replaces the removed bytes by the inserted ones, then each patch writes
// its bytes after (offsets into the spliced section); backward, the reverse.
using Step = Bytes;

bool active = false;
size_t starts = 0;
State recorded;               // the mission as of the last step
std::deque<Step> steps;       // oldest first
size_t done = 0;              // steps[0, done) are done, the rest undone
State saved;                  // the mission as its file holds it (a new one: the template)
void (*listener)() = nullptr;
std::vector<GROUP**> group_views;
std::vector<MESSAGE**> message_views;

template <typename T>
void Append(Bytes* out, const T& v) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
  out->insert(out->end(), p, p + sizeof v);
}
void Append(Bytes* out, const uint8_t* p, size_t n) { out->insert(out->end(), p, p + n); }

template <typename T>
T Take(const uint8_t** p) {
  T v;
  std::memcpy(&v, *p, sizeof v);
  *p += sizeof v;
  return v;
}

// The mission as shown, section by section, as the pieces of memory that hold it (no copy):
// the record being set up on its screen is the last of its section, and the header's counts
// include it.
struct Shown {
  HEADER head;
  std::array<std::vector<Piece>, kSections> pieces;
};
void View(Shown* v) {
  const int groups = std::max<int>(tie.groups, 0), messages = std::max<int>(tie.messages, 0);
  const GROUP* pg = PendingGroupRecord();
  const MESSAGE* pm = PendingMessageRecord();
  v->head = hdr;
  v->head.num_groups = static_cast<int16_t>(groups + (pg ? 1 : 0));
  v->head.num_messages = static_cast<int16_t>(messages + (pm ? 1 : 0));
  auto put = [v](int s, const void* p, size_t n) {
    if (p && n) v->pieces[s].push_back({p, n});
  };
  put(kHeader, &v->head, sizeof v->head);
  put(kGroups, gp, groups * sizeof(GROUP));
  put(kGroups, pg, sizeof(GROUP));
  put(kMessages, msg, messages * sizeof(MESSAGE));
  put(kMessages, pm, sizeof(MESSAGE));
  put(kGoals, &gbl, sizeof gbl);
  put(kAnim, anim, sizeof anim);
  put(kTrailing, buffer, tie.buffer_size);
}

size_t SizeOf(const std::vector<Piece>& pieces) {
  size_t n = 0;
  for (const Piece& p : pieces) n += p.size;
  return n;
}

Bytes Join(const std::vector<Piece>& pieces) {
  Bytes b;
  b.reserve(SizeOf(pieces));
  for (const Piece& p : pieces) Append(&b, static_cast<const uint8_t*>(p.data), p.size);
  return b;
}

State Capture() {
  Shown v;
  View(&v);
  State s;
  for (int i = 0; i < kSections; ++i) s[i] = Join(v.pieces[i]);
  return s;
}

// Patches: runs of differing bytes of two blocks of n bytes, runs closer than a patch's own
// header merged into one; offsets start at base.
void AddPatches(const uint8_t* from, const uint8_t* to, size_t n, size_t base, Bytes* out,
                uint32_t* count) {
  constexpr size_t kMerge = 6, kMaxRun = 0xFFFF;
  size_t i = 0;
  constexpr size_t kBlock = 64;
  while (i < n) {
    if (i + kBlock <= n && std::memcmp(from + i, to + i, kBlock) == 0) {
      i += kBlock;  // the bulk of a section is unchanged
      continue;
    }
    if (from[i] == to[i]) {
      ++i;
      continue;
    }
    size_t end = i + 1, last = i;
    while (end < n && end - i < kMaxRun) {
      if (from[end] != to[end]) last = end;
      else if (end - last > kMerge) break;
      ++end;
    }
    const size_t len = last + 1 - i;
    Append(out, static_cast<uint32_t>(base + i));
    Append(out, static_cast<uint16_t>(len));
    Append(out, from + i, len);
    Append(out, to + i, len);
    ++*count;
    i = last + 1;
  }
}
void AddPatches(const Bytes& from, const Bytes& to, Bytes* out, uint32_t* count) {
  AddPatches(from.data(), to.data(), from.size(), 0, out, count);
}

void PutChange(int section, size_t at, const uint8_t* removed, size_t removed_size,
               const uint8_t* inserted, size_t inserted_size, const Bytes& patches,
               uint32_t count, Bytes* out) {
  out->push_back(static_cast<uint8_t>(section));
  Append(out, static_cast<uint32_t>(at));
  Append(out, static_cast<uint32_t>(removed_size));
  Append(out, static_cast<uint32_t>(inserted_size));
  Append(out, removed, removed_size);
  Append(out, inserted, inserted_size);
  Append(out, count);
  Append(out, patches.data(), patches.size());
}

size_t RecordDiff(const uint8_t* a, const uint8_t* b, size_t r) {
  size_t d = 0;
  for (size_t i = 0; i < r; ++i) d += a[i] != b[i];
  return d;
}

// One section's change, appended to out; false when there is none.
bool Encode(int section, const Bytes& a, const Bytes& b, Bytes* out) {
  if (a == b) return false;
  size_t at = 0, removed = 0, inserted = 0;
  const size_t r = kRecordSize[section];
  if (a.size() != b.size()) {
    if (r == 0 || a.size() % r || b.size() % r) {
      removed = a.size();  // a block of another size: replaced whole
      inserted = b.size();
    } else {
      // The records that went out or came in lie together at one place q; the others are
      // compared pairwise. q is where the fewest bytes of the others differ, so that an add or
      // delete costs its records and any references it changed elsewhere, nothing more.
      const size_t n = a.size() / r, m = b.size() / r;
      const bool grew = m > n;
      const size_t k = grew ? m - n : n - m, shorter = grew ? n : m;
      const uint8_t* longer = grew ? b.data() : a.data();
      const uint8_t* other = grew ? a.data() : b.data();
      // before[q]: records 0..q-1 pairwise; after[q]: the rest, the longer side shifted by k.
      std::vector<size_t> before(shorter + 1, 0), after(shorter + 2, 0);
      for (size_t i = 0; i < shorter; ++i)
        before[i + 1] = before[i] + RecordDiff(other + i * r, longer + i * r, r);
      for (size_t i = shorter; i-- > 0;)
        after[i] = after[i + 1] + RecordDiff(other + i * r, longer + (i + k) * r, r);
      size_t q = 0;
      for (size_t c = 1; c <= shorter; ++c)
        if (before[c] + after[c] < before[q] + after[q]) q = c;
      at = q * r;
      (grew ? inserted : removed) = k * r;
    }
  }
  // The section as the splice alone makes it; the patches take it the rest of the way.
  Bytes patches;
  uint32_t count = 0;
  if (removed == 0 && inserted == 0) {
    AddPatches(a, b, &patches, &count);
  } else {
    Bytes spliced(a.begin(), a.begin() + at);
    spliced.insert(spliced.end(), b.begin() + at, b.begin() + at + inserted);
    spliced.insert(spliced.end(), a.begin() + at + removed, a.end());
    if (spliced.size() == b.size()) AddPatches(spliced, b, &patches, &count);
  }
  PutChange(section, at, a.data() + at, removed, b.data() + at, inserted, patches, count, out);
  return true;
}

// The same against the mission as shown: a section of the same size is compared where it lies,
// without a copy; only one whose size changed (records added or taken out) is put together.
bool Encode(int section, const Bytes& a, const std::vector<Piece>& pieces, Bytes* out) {
  if (SizeOf(pieces) != a.size()) return Encode(section, a, Join(pieces), out);
  Bytes patches;
  uint32_t count = 0;
  size_t base = 0;
  for (const Piece& p : pieces) {
    const uint8_t* from = a.data() + base;
    if (std::memcmp(from, p.data, p.size) != 0)
      AddPatches(from, static_cast<const uint8_t*>(p.data), p.size, base, &patches, &count);
    base += p.size;
  }
  if (count == 0) return false;
  PutChange(section, 0, nullptr, 0, nullptr, 0, patches, count, out);
  return true;
}

// One section's change as read back from a step.
struct Change {
  int section;
  uint32_t at, removed, inserted;
  const uint8_t* removed_bytes;
  const uint8_t* inserted_bytes;
  uint32_t patch_count;
  const uint8_t* patches;
};

struct Patch {
  uint32_t offset;
  uint16_t len;
  const uint8_t* before;
  const uint8_t* after;
};

std::vector<Patch> PatchesOf(const Change& c) {
  std::vector<Patch> out;
  const uint8_t* p = c.patches;
  for (uint32_t i = 0; i < c.patch_count; ++i) {
    Patch patch;
    patch.offset = Take<uint32_t>(&p);
    patch.len = Take<uint16_t>(&p);
    patch.before = p;
    p += patch.len;
    patch.after = p;
    p += patch.len;
    out.push_back(patch);
  }
  return out;
}

std::string LabelOf(const Step& s) { return std::string(s.begin() + 1, s.begin() + 1 + s[0]); }

std::vector<Change> ChangesOf(const Step& s) {
  std::vector<Change> out;
  const uint8_t* p = s.data() + 1 + s[0];
  const uint8_t* end = s.data() + s.size();
  while (p < end) {
    Change c;
    c.section = *p++;
    c.at = Take<uint32_t>(&p);
    c.removed = Take<uint32_t>(&p);
    c.inserted = Take<uint32_t>(&p);
    c.removed_bytes = p;
    p += c.removed;
    c.inserted_bytes = p;
    p += c.inserted;
    c.patch_count = Take<uint32_t>(&p);
    c.patches = p;
    for (uint32_t i = 0; i < c.patch_count; ++i) {
      p += 4;
      const uint16_t len = Take<uint16_t>(&p);
      p += 2 * len;
    }
    out.push_back(c);
  }
  return out;
}

void Forward(const Change& c, Bytes* s) {
  s->erase(s->begin() + c.at, s->begin() + c.at + c.removed);
  s->insert(s->begin() + c.at, c.inserted_bytes, c.inserted_bytes + c.inserted);
  for (const Patch& p : PatchesOf(c)) std::memcpy(s->data() + p.offset, p.after, p.len);
}

void Backward(const Change& c, Bytes* s) {
  const std::vector<Patch> patches = PatchesOf(c);
  for (auto p = patches.rbegin(); p != patches.rend(); ++p)
    std::memcpy(s->data() + p->offset, p->before, p->len);
  s->erase(s->begin() + c.at, s->begin() + c.at + c.inserted);
  s->insert(s->begin() + c.at, c.removed_bytes, c.removed_bytes + c.removed);
}

// A record's kind on the undo line: "FG 3", "message 2"; its fields named by the field tables.
struct RecordKind {
  const char* prefix;
  const char* plural;
  const fields::Record* record;
};
const RecordKind kGroupKind = {"FG", "flight groups", &fields::kGroupRecord};
const RecordKind kMessageKind = {"message", "messages", &fields::kMessageRecord};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The names of the fields a change of a section touches, in file order, each once; at most two
// are said, where names that differ only in their last word, as the coordinates of one point
// do, are said as one: "Arrival Point 2 X, Y, Z".
constexpr size_t kNamesSaid = 2;
void AddName(std::vector<std::string>* names, const fields::Record& r, size_t at) {
  std::string name = fields::LabelAt(r, at);
  if (!name.empty() && !Has(*names, name)) names->push_back(std::move(name));
}
std::string NamesText(const std::vector<std::string>& names) {
  struct Said {
    std::string head;  // the name's words but its last one, with the blank after them
    std::string text;
  };
  std::vector<Said> said;
  for (const std::string& name : names) {
    const size_t last = name.rfind(' ');
    const std::string head = last == std::string::npos ? "" : name.substr(0, last + 1);
    auto same = std::find_if(said.begin(), said.end(), [&head](const Said& s) {
      return !head.empty() && s.head == head;
    });
    if (same != said.end()) same->text += ", " + name.substr(last + 1);
    else if (said.size() < kNamesSaid) said.push_back({head, name});
  }
  std::string text;
  for (const Said& s : said) text += (text.empty() ? "" : ", ") + s.text;
  return text;
}

bool Overlaps(size_t a, size_t alen, size_t b, size_t blen) { return a < b + blen && b < a + alen; }

// "FG 3 Wavs", "FG 5 added", "FG 3, FG 4", "12 flight groups".
std::string RecordLabel(const Change& c, const RecordKind& kind, size_t r) {
  if (c.removed != c.inserted) {
    const size_t first = c.at / r + 1, k = (c.removed + c.inserted) / r;
    const char* what = c.inserted ? "added" : "deleted";
    if (k == 1) return Format("%s %zu %s", kind.prefix, first, what);
    return Format("%s %zu-%zu %s", kind.prefix, first, first + k - 1, what);
  }
  std::vector<size_t> records;
  std::vector<std::string> names;
  for (const Patch& p : PatchesOf(c)) {
    for (size_t j = 0; j < p.len; ++j) {
      if (p.before[j] == p.after[j]) continue;  // inside a merged run
      const size_t rec = (p.offset + j) / r, at = (p.offset + j) % r;
      if (std::find(records.begin(), records.end(), rec) == records.end()) records.push_back(rec);
      AddName(&names, *kind.record, at);
    }
  }
  if (records.size() > 2) return Format("%zu %s", records.size(), kind.plural);
  if (records.size() == 2)
    return Format("%s %zu, %s %zu", kind.prefix, records[0] + 1, kind.prefix, records[1] + 1);
  std::string label = Format("%s %zu", kind.prefix, (records.empty() ? 0 : records[0]) + 1);
  if (!names.empty()) label += " " + NamesText(names);
  return label;
}

// "primary goal 1 condition", or "global goals" for bytes without a name.
std::string GoalsLabel(const Change& c) {
  std::vector<std::string> names;
  for (const Patch& p : PatchesOf(c))
    for (size_t j = 0; j < p.len; ++j)
      if (p.before[j] != p.after[j]) AddName(&names, fields::kGoalsRecord, p.offset + j);
  return names.empty() ? "global goals" : NamesText(names);
}

std::string HeaderLabel(const Change& c) {
  for (const Patch& p : PatchesOf(c)) {
    const size_t end = p.offset + p.len;
    for (int k = 0; k < kEndMessages; ++k)
      if (Overlaps(p.offset, p.len, offsetof(HEADER, end_msg) + k * kEndMessageSize,
                   kEndMessageSize))
        return Format("end-of-mission text %d", k + 1);
    for (int k = 0; k < kIffNamesInHeader; ++k) {
      const size_t at = offsetof(HEADER, iff) + k * sizeof(IFFNAME);
      if (Overlaps(p.offset, p.len, at + offsetof(IFFNAME, name), sizeof(IFFNAME::name)))
        return Format("IFF %d name", k + 3);
      if (Overlaps(p.offset, p.len, at, 1)) return Format("IFF %d", k + 3);  // on or off
    }
    if (Overlaps(p.offset, p.len, offsetof(HEADER, brief_people), 2)) return "briefing personnel";
    if (end > offsetof(HEADER, word_06)) return "mission header";
  }
  return "";  // the counts alone: they come with a record added or deleted
}

std::string MakeLabel(const Step& s) {
  std::string others;
  for (const Change& c : ChangesOf(s)) {
    switch (c.section) {
      case kGroups: return RecordLabel(c, kGroupKind, kGroupSize);
      case kMessages: return RecordLabel(c, kMessageKind, kMessageSize);
      case kHeader:
        if (others.empty()) others = HeaderLabel(c);
        break;
      case kGoals:
        if (others.empty()) others = GoalsLabel(c);
        break;
      default:
        if (others.empty()) others = "mission data";
        break;
    }
  }
  return others.empty() ? "change" : others;
}

// Where record i of a section ends up when the change is made forward (backward when undo): -1
// when it is taken out.
long MapIndex(const Change& c, size_t r, long i, bool undo) {
  const long at = static_cast<long>(c.at / r);
  const long out = static_cast<long>((undo ? c.inserted : c.removed) / r);
  const long in = static_cast<long>((undo ? c.removed : c.inserted) / r);
  if (i < at) return i;
  if (i < at + out) return -1;
  return i - out + in;
}

const Change* ChangeOf(const std::vector<Change>& changes, int section) {
  for (const Change& c : changes)
    if (c.section == section) return &c;
  return nullptr;
}

// Puts a recorded state into the mission in memory; the record counts may differ, and the
// screens' pointers follow their records. False (nothing changed) when memory runs out.
bool Install(const State& s, const std::vector<Change>& changes, bool undo) {
  GROUP* pg = PendingGroupRecord();
  MESSAGE* pm = PendingMessageRecord();
  const int groups = static_cast<int>(s[kGroups].size() / kGroupSize) - (pg ? 1 : 0);
  const int messages = static_cast<int>(s[kMessages].size() / kMessageSize) - (pm ? 1 : 0);
  GROUP* new_gp = gp;
  MESSAGE* new_msg = msg;
  if (groups != tie.groups && !(new_gp = static_cast<GROUP*>(MissionAlloc(groups * sizeof(GROUP)))))
    return false;
  if (messages != tie.messages &&
      !(new_msg = static_cast<MESSAGE*>(MissionAlloc(messages * sizeof(MESSAGE))))) {
    if (new_gp != gp) MissionFree(new_gp);
    return false;
  }
  if (new_gp != gp) {
    const Change* c = ChangeOf(changes, kGroups);
    for (GROUP** v : group_views) {
      if (*v < gp || *v >= gp + tie.groups) continue;  // the pending record, or a copy
      const long i = c ? MapIndex(*c, kGroupSize, *v - gp, undo) : *v - gp;
      if (i >= 0 && i < groups) *v = new_gp + i;
    }
    MissionFree(gp);
    gp = new_gp;
  }
  if (new_msg != msg) {
    const Change* c = ChangeOf(changes, kMessages);
    for (MESSAGE** v : message_views) {
      if (*v < msg || *v >= msg + tie.messages) continue;
      const long i = c ? MapIndex(*c, kMessageSize, *v - msg, undo) : *v - msg;
      if (i >= 0 && i < messages) *v = new_msg + i;
    }
    MissionFree(msg);
    msg = new_msg;
  }
  std::memcpy(&hdr, s[kHeader].data(), sizeof hdr);
  if (groups) std::memcpy(gp, s[kGroups].data(), groups * sizeof(GROUP));
  if (pg) std::memcpy(pg, s[kGroups].data() + groups * sizeof(GROUP), sizeof(GROUP));
  if (messages) std::memcpy(msg, s[kMessages].data(), messages * sizeof(MESSAGE));
  if (pm) std::memcpy(pm, s[kMessages].data() + messages * sizeof(MESSAGE), sizeof(MESSAGE));
  SetMissionCounts(groups, messages);  // the header's counts leave out the pending records
  std::memcpy(&gbl, s[kGoals].data(), sizeof gbl);
  std::memcpy(anim, s[kAnim].data(), sizeof anim);
  if (buffer && tie.buffer_size > 0 && s[kTrailing].size() == tie.buffer_size)
    std::memcpy(buffer, s[kTrailing].data(), tie.buffer_size);
  return true;
}

// Why the change may not be made while the screens are as they are; empty when it may.
std::string Refusal(const std::vector<Change>& changes, bool undo, const std::string& label) {
  const char* verb = undo ? "undo" : "redo";
  for (const Change& c : changes) {
    if (c.removed == c.inserted) continue;
    if ((c.section == kGroups && PendingGroupRecord()) ||
        (c.section == kMessages && PendingMessageRecord()))
      return Format("Cannot %s %s while a new %s is being set up", verb, label.c_str(),
                    c.section == kGroups ? "flight group" : "message");
    if (c.section == kGroups)
      for (GROUP** v : group_views)
        if (*v >= gp && *v < gp + tie.groups && MapIndex(c, kGroupSize, *v - gp, undo) < 0)
          return Format("Cannot %s %s while FG %ld is open", verb, label.c_str(),
                        static_cast<long>(*v - gp) + 1);
    if (c.section == kMessages)
      for (MESSAGE** v : message_views)
        if (*v >= msg && *v < msg + tie.messages && MapIndex(c, kMessageSize, *v - msg, undo) < 0)
          return Format("Cannot %s %s while message %ld is open", verb, label.c_str(),
                        static_cast<long>(*v - msg) + 1);
  }
  return "";
}

void Changed() {
  if (listener) listener();
}

Outcome Move(bool undo) {
  if (!active) return {Outcome::kNothing, undo ? "Nothing to undo" : "Nothing to redo"};
  Commit();
  if (undo ? done == 0 : done == steps.size())
    return {Outcome::kNothing, undo ? "Nothing to undo" : "Nothing to redo"};
  const Step& step = steps[undo ? done - 1 : done];
  const std::vector<Change> changes = ChangesOf(step);
  const std::string label = LabelOf(step);
  if (std::string why = Refusal(changes, undo, label); !why.empty())
    return {Outcome::kRefused, why};
  State next = recorded;
  if (undo)
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) Backward(*c, &next[c->section]);
  else
    for (const Change& c : changes) Forward(c, &next[c.section]);
  if (!Install(next, changes, undo))
    return {Outcome::kRefused, Format("Not enough memory to %s %s", undo ? "undo" : "redo",
                                      label.c_str())};
  recorded = std::move(next);
  undo ? --done : ++done;
  Changed();
  return {Outcome::kDone, (undo ? "Undone: " : "Redone: ") + label};
}

// The sections of a mission image, as its header's counts lay them out; false when they do not.
bool Split(const Bytes& image, State* s) {
  if (image.size() < static_cast<size_t>(kFixedSections)) return false;
  int16_t groups, messages;
  std::memcpy(&groups, image.data() + offsetof(HEADER, num_groups), sizeof groups);
  std::memcpy(&messages, image.data() + offsetof(HEADER, num_messages), sizeof messages);
  if (groups < 0 || messages < 0) return false;
  const size_t sizes[kSections - 1] = {kHeaderSize, size_t(groups) * kGroupSize,
                                       size_t(messages) * kMessageSize, kGoalsSize, kAnimSize};
  size_t at = 0;
  for (int i = 0; i < kSections - 1; ++i) {
    if (image.size() - at < sizes[i]) return false;
    (*s)[i].assign(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + sizes[i]));
    at += sizes[i];
  }
  (*s)[kTrailing].assign(image.begin() + static_cast<long>(at), image.end());
  return true;
}

// A reader of a block that may hold anything: every take checks what is left.
struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool Has(size_t n) const { return static_cast<size_t>(end - p) >= n; }
  template <typename T>
  bool Get(T* v) {
    if (!Has(sizeof *v)) return false;
    *v = Take<T>(&p);
    return true;
  }
  const uint8_t* Skip(size_t n) {
    if (!Has(n)) return nullptr;
    const uint8_t* at = p;
    p += n;
    return at;
  }
};

// One section's change of a block, checked against the section it applies to, and made on it.
bool ReplayChange(Reader* r, State* s) {
  uint8_t section;
  uint32_t at, removed, inserted, count;
  if (!r->Get(&section) || section >= kSections || !r->Get(&at) || !r->Get(&removed) ||
      !r->Get(&inserted))
    return false;
  Bytes& b = (*s)[section];
  if (at > b.size() || removed > b.size() - at) return false;
  const uint8_t* removed_bytes = r->Skip(removed);
  const uint8_t* inserted_bytes = r->Skip(inserted);
  if (!removed_bytes || !inserted_bytes || !r->Get(&count)) return false;
  if (!std::equal(removed_bytes, removed_bytes + removed, b.begin() + at)) return false;
  b.erase(b.begin() + at, b.begin() + at + removed);
  b.insert(b.begin() + at, inserted_bytes, inserted_bytes + inserted);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset;
    uint16_t len;
    if (!r->Get(&offset) || !r->Get(&len)) return false;
    const uint8_t* before = r->Skip(len);
    const uint8_t* after = r->Skip(len);
    if (!before || !after || offset > b.size() || len > b.size() - offset ||
        !std::equal(before, before + len, b.begin() + offset))
      return false;
    std::copy(after, after + len, b.begin() + offset);  // len may be 0 on an empty section
  }
  return true;
}

}  // namespace

Bytes EncodeChanges(const Bytes& from, const Bytes& to) {
  State a, b;
  if (!Split(from, &a) || !Split(to, &b)) return {};
  Step step(1, 0);  // no label
  for (int s = 0; s < kSections; ++s) Encode(s, a[s], b[s], &step);
  if (step.size() == 1) return {};
  return step;
}

bool ReplayChanges(const uint8_t* block, size_t size, Bytes* image) {
  State s;
  if (!Split(*image, &s) || size < 1) return false;
  Reader r{block, block + size};
  if (!r.Skip(1 + size_t(block[0]))) return false;  // the label
  while (r.p < r.end)
    if (!ReplayChange(&r, &s)) return false;
  Bytes out;
  for (const Bytes& section : s) out.insert(out.end(), section.begin(), section.end());
  // A change of the header's counts must come with its records, or the image is no mission.
  State check;
  if (!Split(out, &check) || check[kTrailing].size() != s[kTrailing].size()) return false;
  *image = std::move(out);
  return true;
}


void Start() {
  ++starts;
  active = true;
  steps.clear();
  done = 0;
  recorded = Capture();
  saved = recorded;
}

void Stop() {
  active = false;
  steps.clear();
  done = 0;
  recorded = State{};
  saved = State{};
}

bool Active() { return active; }

std::vector<Piece> PiecesAsShown(HEADER* head) {
  Shown v;
  View(&v);
  *head = v.head;
  std::vector<Piece> out;
  for (int s = 0; s < kSections; ++s)
    for (const Piece& p : v.pieces[s]) out.push_back(s == kHeader ? Piece{head, sizeof *head} : p);
  return out;
}

size_t Starts() { return starts; }

bool Commit(const char* label) {
  if (!active) return false;
  Shown now;
  View(&now);
  Step step(1, 0);
  for (int s = 0; s < kSections; ++s) Encode(s, recorded[s], now.pieces[s], &step);
  if (step.size() == 1) return false;
  std::string name = label && *label ? label : MakeLabel(step);
  name.resize(std::min<size_t>(name.size(), 255));
  step[0] = static_cast<uint8_t>(name.size());
  step.insert(step.begin() + 1, name.begin(), name.end());
  step.shrink_to_fit();
  steps.erase(steps.begin() + static_cast<long>(done), steps.end());
  steps.push_back(std::move(step));
  ++done;
  while (steps.size() > kMaxSteps) {
    steps.pop_front();
    --done;
  }
  for (const Change& c : ChangesOf(steps.back())) Forward(c, &recorded[c.section]);
  Changed();
  return true;
}

Outcome Undo() { return Move(true); }
Outcome Redo() { return Move(false); }

void MarkSaved() {
  Commit();
  saved = recorded;
}

bool AtSavedState() { return recorded == saved; }

bool Unsaved() {
  if (!active) return false;
  Shown now;
  View(&now);
  for (int s = 0; s < kSections; ++s) {
    const Bytes& file = saved[s];
    size_t at = 0;
    for (const Piece& p : now.pieces[s]) {
      if (at + p.size > file.size() || std::memcmp(file.data() + at, p.data, p.size) != 0)
        return true;
      at += p.size;
    }
    if (at != file.size()) return true;
  }
  return false;
}

size_t StepCount() { return steps.size(); }

size_t MemoryUsed() {
  size_t bytes = 0;
  for (const Step& s : steps) bytes += sizeof s + s.capacity();
  return bytes;
}

void SetChangeListener(void (*l)()) { listener = l; }

GroupOnScreen::GroupOnScreen(GROUP** g) : g_(g) { group_views.push_back(g); }
GroupOnScreen::~GroupOnScreen() {
  group_views.erase(std::find(group_views.begin(), group_views.end(), g_));
}
MessageOnScreen::MessageOnScreen(MESSAGE** m) : m_(m) { message_views.push_back(m); }
MessageOnScreen::~MessageOnScreen() {
  message_views.erase(std::find(message_views.begin(), message_views.end(), m_));
}

}  // namespace history
