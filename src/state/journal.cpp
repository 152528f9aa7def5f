#include "state/journal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mission/format.h"
#include "platform/bytefile.h"
#include "mission/tieclass.h"
#include "state/history.h"

namespace journal {
namespace {

using Image = std::vector<uint8_t>;

// A lock or journal: a text head, a blank line, then (for a journal) its records.
//   QAV 1
//   pid PID START
//   since SECONDS
//   host NAME                  (only shown)
//   machine MACHINE-ID         (/etc/machine-id)
//   boot BOOT-ID               (/proc/sys/kernel/random/boot_id)
//   mission ABSOLUTE-PATH
// A record: "QJR1", its kind (1 byte), its sequence number (8), the length of what it carries
// (4), that, and the CRC-32 of all before it (4); numbers little-endian. The first record
// carries the mission whole, each later one the changes since the record before it. A journal
// of an earlier version holds the mission's bytes after its head instead.
constexpr char kMagic[] = "QAV 1\n";
constexpr char kRecordMagic[] = "QJR1";
constexpr size_t kRecordMagicSize = 4;
constexpr uint8_t kWholeRecord = 'M';
constexpr uint8_t kChangesRecord = 'D';
constexpr size_t kRecordHeadSize = kRecordMagicSize + 1 + 8 + 4;
constexpr size_t kRecordCheckSize = 4;
constexpr char kLockSuffix[] = ".qav-lock";
constexpr char kJournalSuffix[] = ".qav-journal";
constexpr char kDeclinedSuffix[] = ".qav-declined";     // work that earlier versions set aside
constexpr char kDamagedSuffix[] = ".qav-damaged";       // a journal that held nothing whole
constexpr char kDeclinedSave[] = ".declined";  // NAME.save set aside by earlier versions
constexpr size_t kNameKept = 64;  // characters of a mission's name in the names of its files
constexpr size_t kHeadLimit = 8192;
// A journal is the mission and its changes up to the mission's size again, and some records.
constexpr size_t kJournalLimit = kHeadLimit + 3 * kFileSizeLimit;
constexpr int64_t kIdleMs = 250;           // input idle this long: the journal is written
constexpr int64_t kLongestWaitMs = 1000;   // a change waits no longer while keys keep coming
constexpr int64_t kDamagedKeptSeconds = 7 * 24 * 3600;  // a set-aside journal goes after a week
constexpr int64_t kEarliestTime = 1577836800;  // 2020-01-01: no lock of this program is older
constexpr int64_t kClockSlack = 86400;         // another machine's clock may run ahead a little

std::string mission;         // the open mission's path, "" when none
bool in_state_folder = false;  // the mission's folder could not be written
bool disabled = false;       // neither folder could be written
std::string warning;         // why, until it has been said
bool warned = false;
bool journal_written = false;
int64_t since = 0;
std::string head_text;       // the head of this editor's lock and journal, the same all along
Image journaled;             // the mission as the journal now holds it
size_t appended = 0;         // bytes of change records after the whole copy
int append_fd = -1;          // the journal, open for appending
bool pending = false;        // a change not yet written
int64_t pending_since = -1;  // when it came, on the key clock; -1 not yet known
bool unflushed = false;      // records appended while keys kept coming, not yet on the disk
bool burst_write = false;    // the write now due comes while keys keep coming: no flush
uint64_t last_seq = 0;

std::string Hex(uint64_t v, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(v));
  return text;
}

// The folder and the start of the names of a mission's files there: beside it, ".NAME."; in the
// state folder, "NAME-HASH." with the hash of its absolute path.
struct Place {
  std::string dir, stem;
};
Place PlaceOf(const std::string& path, bool state) {
  const std::string name = platform::base_of(path);
  std::string kept = name.substr(0, kNameKept);
  if (state) {
    const std::string abs = platform::absolute_path(path);
    return {platform::state_folder(),
            kept + "-" + Hex(platform::content_hash(abs.data(), abs.size()), 16) + "."};
  }
  if (kept.size() < name.size()) kept += "~" + Hex(platform::content_hash(name.data(), name.size()), 8);
  return {platform::dir_of(path), "." + kept + "."};
}

std::string NameFor(const std::string& path, bool state, long pid, const char* suffix) {
  const Place p = PlaceOf(path, state);
  return p.dir + "/" + p.stem + std::to_string(pid) + suffix;
}

// The names of both folders of a mission's files, read once as the mission opens: the check for
// another editor, the removal of what killed editors left and the search for unsaved work all
// look at the same listing.
struct Listing {
  std::string mission;  // absolute
  std::vector<std::string> names[2];  // beside the mission, in the state folder
  bool checked = false;  // read by the check for another editor, for the Begin that follows
  bool fresh = false;    // read for the opening under way, for the search that follows
};
Listing listing;

enum class Use { kCheck, kBegin, kSearch };
const Listing& ListingOf(const std::string& path, Use use) {
  const std::string abs = platform::absolute_path(path);
  const bool keep = listing.mission == abs &&
                    (use == Use::kBegin ? listing.checked : use == Use::kSearch && listing.fresh);
  if (!keep) {
    listing.mission = abs;
    for (bool state : {false, true}) listing.names[state] = platform::list_folder(PlaceOf(abs, state).dir);
  }
  listing.checked = use == Use::kCheck;
  listing.fresh = use != Use::kSearch;
  return listing;
}

// The process ids of the files of a mission in one folder with the given suffix.
std::vector<long> PidsOf(const std::vector<std::string>& names, const Place& place,
                         const char* suffix) {
  std::vector<long> pids;
  for (const std::string& name : names) {
    if (!name.starts_with(place.stem) || !name.ends_with(suffix)) continue;
    if (name.size() <= place.stem.size() + std::strlen(suffix)) continue;
    const std::string middle =
        name.substr(place.stem.size(), name.size() - place.stem.size() - std::strlen(suffix));
    if (middle.find_first_not_of("0123456789") != std::string::npos || middle.size() > 9) continue;
    pids.push_back(std::strtol(middle.c_str(), nullptr, 10));
  }
  return pids;
}

// Made once as a mission begins: the process, the time, the host and the path do not change.
std::string Head(const std::string& path, int64_t when) {
  const platform::Owner me = platform::this_process();
  return Format("%spid %ld %lld\nsince %lld\nhost ", kMagic, me.pid,
                static_cast<long long>(me.start), static_cast<long long>(when)) +
         platform::host_name() + "\nmachine " + me.machine + "\nboot " + me.boot + "\nmission " +
         platform::absolute_path(path) + "\n\n";
}

// The claim: the lock of the mission this editor is about to open, taken before it looks for
// the locks of others, so that of two editors starting at once each sees the other's.
struct Claimed {
  std::string path;  // absolute; "" when there is none
  int64_t since = 0;
  std::string head;
  bool in_state_folder = false;
  bool written = false;
  std::string warning;
} claimed;

struct Parsed {
  bool ok = false;
  platform::Owner owner;
  int64_t since = 0;
  bool elsewhere = false;  // written on another machine
  std::string host;
  size_t body = 0;         // where what follows the head begins
};
Parsed Parse(const Image& bytes) {
  Parsed p;
  const std::string text(bytes.begin(), bytes.begin() + std::min(bytes.size(), kHeadLimit));
  const size_t end = text.find("\n\n");
  if (text.compare(0, std::strlen(kMagic), kMagic) != 0 || end == std::string::npos) return p;
  const std::string head = text.substr(0, end + 1);
  long long pid = 0, start = 0, when = 0;
  const char* pid_line = std::strstr(head.c_str(), "\npid ");
  const char* since_line = std::strstr(head.c_str(), "\nsince ");
  if (!pid_line || !since_line ||
      std::sscanf(pid_line, "\npid %lld %lld", &pid, &start) != 2 ||
      std::sscanf(since_line, "\nsince %lld", &when) != 1)
    return p;
  auto field = [&head](const char* key) {
    const std::string mark = std::string("\n") + key + " ";
    const size_t at = head.find(mark);
    if (at == std::string::npos) return std::string();
    const size_t from = at + mark.size();
    return head.substr(from, head.find('\n', from) - from);
  };
  p.owner = {static_cast<long>(pid), static_cast<int64_t>(start), field("machine"), field("boot")};
  // An editor on another machine sharing the folder cannot be looked up here: it counts as
  // running, so that its lock stands and its journal is not taken. Machines are told apart by
  // their machine id; the host name, which a container changes at every start, is only shown
  // (and decides only for files of older versions, which name no machine).
  const std::string host = field("host");
  p.elsewhere = p.owner.machine.empty()
                    ? !host.empty() && host != platform::host_name()
                    : platform::owner_state(p.owner) == platform::OwnerState::elsewhere;
  if (p.elsewhere) p.host = host;
  p.ok = true;
  p.since = when;
  p.body = end + 2;
  return p;
}

void PutNumber(Image* out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetNumber(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

Image Record(uint8_t kind, uint64_t seq, const Image& data) {
  Image r(kRecordMagic, kRecordMagic + kRecordMagicSize);
  r.reserve(kRecordHeadSize + data.size() + kRecordCheckSize);
  r.push_back(kind);
  PutNumber(&r, seq, 8);
  PutNumber(&r, data.size(), 4);
  r.insert(r.end(), data.begin(), data.end());
  PutNumber(&r, platform::crc32_of(r.data(), r.size()), 4);
  return r;
}

// Strictly increasing, and comparable between editors: the time in microseconds.
uint64_t NextSeq() {
  last_seq = std::max<uint64_t>(last_seq + 1, static_cast<uint64_t>(platform::now_micros()));
  return last_seq;
}

// Who may read the lock beside a mission: whoever may write the mission (its group, or
// everyone), so that a co-author in a shared folder is warned too. In the state folder only the
// user.
platform::WriteOptions LockOptions(const std::string& path, bool state) {
  platform::WriteOptions o = platform::lock_write();
  if (!state) platform::readable_by_writers_of(path, &o);
  return o;
}

// Writes the lock of the mission at path (beside it, or in the state folder): created whole
// under its name or not at all. A lock under this process's id is this editor's or one left by
// an editor that ran before under the same id (another boot): no running editor's.
bool WriteLockOf(const std::string& path, const std::string& head, bool state,
                 std::string* warn) {
  std::string reason;
  if (state && !platform::state_folder_ready(true, &reason)) {
    *warn = "No journal can be kept: " + reason;
    return false;
  }
  const std::string name = NameFor(path, state, platform::this_process().pid, kLockSuffix);
  platform::remove_file(name);
  const platform::Part part{head.data(), head.size()};
  if (!platform::write_file(name, {&part, 1}, LockOptions(path, state), &reason)) {
    *warn = "No journal can be kept: " + reason;
    return false;
  }
  return true;
}

bool WriteLock(bool state) { return WriteLockOf(mission, head_text, state, &warning); }

// Reads a journal or recovery file: only a regular file of this user's own, never through a link.
platform::ReadResult ReadOwn(const std::string& file, size_t limit, std::vector<uint8_t>* bytes) {
  return platform::read_whole_file(file, {.limit = limit, .follow_links = false, .own_only = true},
                                   bytes, nullptr, nullptr);
}

void RemoveOwn(const char* suffix) {
  if (mission.empty()) return;
  const long pid = platform::this_process().pid;
  platform::remove_file(NameFor(mission, false, pid, suffix));
  platform::remove_file(NameFor(mission, true, pid, suffix));
}

void CloseJournal() {
  platform::close_file(append_fd);
  append_fd = -1;
  unflushed = false;
  journaled.clear();
  appended = 0;
}

// No journal open, and nothing due to one.
void ForgetJournal() {
  CloseJournal();
  journal_written = false;
  pending = false;
  pending_since = -1;
  burst_write = false;
}

bool WriteWholeIn(bool state, const Image& record, std::string* reason) {
  const std::string path = NameFor(mission, state, platform::this_process().pid, kJournalSuffix);
  if (!platform::replace_file(path, {{head_text.data(), head_text.size()}, {record.data(), record.size()}},
                              reason))
    return false;
  append_fd = platform::open_for_append(path, reason);  // -1: the next write is whole again
  return true;
}

// The journal anew: its head and the mission whole.
void WriteWhole(const Image& now) {
  CloseJournal();
  const Image record = Record(kWholeRecord, NextSeq(), now);
  std::string reason;
  bool ok = WriteWholeIn(in_state_folder, record, &reason);
  if (!ok && !in_state_folder) {
    // The mission's folder no longer takes files: the lock and the journal move, and the
    // journal left there, which holds older work, goes once the new one is written.
    const long pid = platform::this_process().pid;
    platform::remove_file(NameFor(mission, false, pid, kLockSuffix));
    in_state_folder = true;
    ok = WriteLock(true) && WriteWholeIn(true, record, &reason);
    if (ok) {
      platform::remove_file(NameFor(mission, false, pid, kJournalSuffix));
      warning.clear();
    }
  }
  if (!ok) {
    if (warning.empty()) warning = "No journal can be kept: " + reason;
    disabled = true;
    journal_written = false;
    return;
  }
  journaled = now;
  journal_written = true;
}

Image Shown() {
  HEADER shown_header;
  Image now;
  for (const history::Piece& p : history::PiecesAsShown(&shown_header))
    now.insert(now.end(), static_cast<const uint8_t*>(p.data),
               static_cast<const uint8_t*>(p.data) + p.size);
  return now;
}

}  // namespace

std::string LockName(const char* path, bool state) {
  return NameFor(platform::absolute_path(path), state, platform::this_process().pid, kLockSuffix);
}

std::string JournalName(const char* path, bool state) {
  return NameFor(platform::absolute_path(path), state, platform::this_process().pid,
                 kJournalSuffix);
}

OtherEditor Claim(const char* path) {
  const std::string abs = platform::absolute_path(path);
  Unclaim();
  if (abs != mission) {  // the open mission's lock stands already
    claimed = {};
    claimed.path = abs;
    claimed.since = platform::now_seconds();
    claimed.head = Head(abs, claimed.since);
    claimed.written = WriteLockOf(abs, claimed.head, false, &claimed.warning);
    if (!claimed.written) {
      claimed.in_state_folder = true;
      claimed.written = WriteLockOf(abs, claimed.head, true, &claimed.warning);
    }
  }
  return FindOtherEditor(path);
}

void Unclaim() {
  if (claimed.path.empty()) return;
  if (claimed.path != mission) {
    const long pid = platform::this_process().pid;
    for (bool state : {false, true})
      platform::remove_file(NameFor(claimed.path, state, pid, kLockSuffix));
  }
  claimed = {};
}

namespace {

// Removes the open mission's lock and journal (the journal only without keep_journal), with
// what was not yet written in a journal that stays.
void EndMission(bool keep_journal) {
  if (keep_journal && (pending || unflushed)) {
    burst_write = false;  // what stays is flushed
    Write();
  }
  if (!keep_journal) RemoveOwn(kJournalSuffix);
  RemoveOwn(kLockSuffix);
  ForgetJournal();
  mission.clear();
}

}  // namespace

void Begin(const char* path) {
  const std::string abs = platform::absolute_path(path);  // the same files whatever the folder
  const bool have_claim = claimed.path == abs;
  if (!have_claim) Unclaim();
  EndMission(false);
  mission = abs;
  history::SetChangeListener(&Changed);  // every change of the history goes to the journal
  warned = false;
  // What killed editors left: the temporaries of their journals, their saves and their copies.
  const Listing& l = ListingOf(mission, Use::kBegin);
  for (bool state : {false, true}) platform::remove_stale_temps(PlaceOf(mission, state).dir, l.names[state]);
  if (have_claim) {
    since = claimed.since;
    head_text = claimed.head;
    in_state_folder = claimed.in_state_folder;
    disabled = !claimed.written;
    warning = disabled ? claimed.warning : "";
    claimed = {};
    return;
  }
  since = platform::now_seconds();
  head_text = Head(mission, since);
  in_state_folder = false;
  disabled = false;
  warning.clear();
  if (!WriteLock(false)) {
    in_state_folder = true;
    disabled = !WriteLock(true);
  }
  if (!disabled) warning.clear();
}

void End(bool keep_journal) {
  Unclaim();
  EndMission(keep_journal);
}

void Changed() {
  if (mission.empty() || disabled) return;
  if (history::AtSavedState()) {
    Saved();  // nothing to recover: the file holds it all
    return;
  }
  pending = true;
}

int DueInMs(int64_t now_ms, int64_t last_key_ms) {
  const int64_t idle_at = last_key_ms + kIdleMs;
  if (!pending) {
    // Records appended during a burst of keys go to the disk once input is idle.
    if (!unflushed) return -1;
    return static_cast<int>(std::clamp<int64_t>(idle_at - now_ms, 0, kIdleMs));
  }
  if (pending_since < 0) pending_since = std::min(now_ms, last_key_ms);
  const int64_t due = std::min(idle_at, pending_since + kLongestWaitMs) - now_ms;
  if (due <= 0) burst_write = now_ms < idle_at;
  return static_cast<int>(std::clamp<int64_t>(due, 0, kLongestWaitMs));
}

void Write() {
  // While keys keep coming the changes are appended without a flush, which would hold up the
  // next key's frame on a slow disk; the flush follows when input is idle.
  const bool flush = !burst_write;
  burst_write = false;
  pending = false;
  pending_since = -1;
  if (mission.empty() || disabled) return;
  if (history::AtSavedState()) {
    Saved();
    return;
  }
  Image now = Shown();
  if (journal_written && append_fd >= 0) {
    if (now == journaled) {
      std::string reason;
      if (!unflushed || !flush) return;
      if (platform::flush_file(append_fd, Path(), &reason)) {
        unflushed = false;
        return;
      }
      WriteWhole(now);  // written anew, and flushed, or its failure said as any write's
      return;
    }
    const Image changes = history::EncodeChanges(journaled, now);
    // The changes are appended while they stay smaller than the mission; past that, a whole
    // copy is shorter to read back.
    if (!changes.empty() && appended + changes.size() <= now.size()) {
      const Image record = Record(kChangesRecord, NextSeq(), changes);
      std::string reason;
      const platform::Part part{record.data(), record.size()};
      if (platform::append_parts(append_fd, Path(), {&part, 1}, &reason, flush)) {
        unflushed = !flush;
        appended += record.size();
        journaled = std::move(now);
        return;
      }
    }
  }
  WriteWhole(now);
}

void Saved() {
  RemoveOwn(kJournalSuffix);
  ForgetJournal();
}

std::string Path() {
  if (!journal_written) return "";
  return NameFor(mission, in_state_folder, platform::this_process().pid, kJournalSuffix);
}

std::string TakeWarning() {
  if (warned || warning.empty()) return "";
  warned = true;
  return warning;
}

OtherEditor FindOtherEditor(const char* path) {
  OtherEditor other;
  const platform::Owner me = platform::this_process();
  const Listing& l = ListingOf(path, Use::kCheck);
  for (bool state : {false, true}) {
    const Place place = PlaceOf(path, state);
    for (long pid : PidsOf(l.names[state], place, kLockSuffix)) {
      const std::string file = NameFor(path, state, pid, kLockSuffix);
      std::vector<uint8_t> bytes;
      // Another user's lock is read too: a co-author's editor warns as well as one's own.
      if (platform::read_whole_file(file, {.limit = kHeadLimit, .follow_links = false,
                                           .prefix = true},
                                    &bytes, nullptr, nullptr) != platform::ReadResult::ok)
        continue;
      const Parsed p = Parse(bytes);
      // Only a lock of this very process is its own: one left under the same pid by an editor
      // that ran before (after a reboot, or in another container) is a dead editor's.
      if (p.ok && !p.elsewhere && p.owner == me) continue;
      const platform::Owner owner = p.ok ? p.owner : platform::Owner{pid, 0, "", ""};
      if (!p.elsewhere && (owner.pid != pid || !platform::owner_running(owner))) {
        platform::remove_file(file);  // left by an editor that no longer runs
        continue;
      }
      if (other.found && p.since >= other.since) continue;
      other = {};
      other.found = true;
      other.pid = pid;
      other.since = p.since;
      other.host = p.host;
      // A lock names its process: one on this machine that runs another program is no editor
      // of ours (a reused process id); a time before this program was written, or in the
      // future, cannot be true.
      if (!p.elsewhere) {
        other.program = platform::process_name(pid);
        other.is_qav = other.program == platform::process_name(me.pid);
      }
      other.since_known = p.ok && p.since >= kEarliestTime && p.since <= platform::now_seconds() + kClockSlack;
    }
  }
  return other;
}

Contents ReadJournal(const std::vector<uint8_t>& bytes) {
  Contents c;
  const Parsed p = Parse(bytes);
  if (!p.ok) {
    c.damage = Contents::kDamaged;
    return c;
  }
  c.head = true;
  c.owner = p.owner;
  c.elsewhere = p.elsewhere;
  c.used = p.body;
  const size_t size = bytes.size();
  if (size - p.body >= kRecordMagicSize &&
      std::memcmp(bytes.data() + p.body, kRecordMagic, kRecordMagicSize) != 0) {
    // An earlier version's journal: the mission itself follows the head.
    c.image.assign(bytes.begin() + static_cast<long>(p.body), bytes.end());
    if (CheckMission(c.image.data(), c.image.size()) != MissionCheck::ok) {
      c.image.clear();
      c.damage = Contents::kDamaged;
      return c;
    }
    c.records = 1;
    c.used = size;
    return c;
  }
  Image image;
  size_t at = p.body;
  while (at < size) {
    const uint8_t* r = bytes.data() + at;
    const size_t left = size - at;
    if (std::memcmp(r, kRecordMagic, std::min(left, kRecordMagicSize)) != 0) {
      c.damage = Contents::kDamaged;
      break;
    }
    if (left < kRecordHeadSize) {
      c.damage = Contents::kCut;
      break;
    }
    const uint8_t kind = r[kRecordMagicSize];
    const uint64_t seq = GetNumber(r + kRecordMagicSize + 1, 8);
    const size_t length = GetNumber(r + kRecordMagicSize + 9, 4);
    if (length > left - kRecordHeadSize || left - kRecordHeadSize - length < kRecordCheckSize) {
      c.damage = Contents::kCut;
      break;
    }
    const size_t whole = kRecordHeadSize + length;
    if (platform::crc32_of(r, whole) != GetNumber(r + whole, 4)) {
      c.damage = Contents::kDamaged;
      break;
    }
    const uint8_t* data = r + kRecordHeadSize;
    Image next;
    if (kind == kWholeRecord) {
      next.assign(data, data + length);
    } else if (kind == kChangesRecord && !image.empty()) {
      next = image;
      if (!history::ReplayChanges(data, length, &next)) next.clear();
    }
    if (next.empty() || CheckMission(next.data(), next.size()) != MissionCheck::ok) {
      c.damage = Contents::kDamaged;
      break;
    }
    image = std::move(next);
    c.seq = seq;
    ++c.records;
    at += whole + kRecordCheckSize;
    c.used = at;
  }
  if (c.records == 0 && c.damage == Contents::kWhole) c.damage = Contents::kCut;  // a head only
  c.image = std::move(image);
  return c;
}

namespace {

// Sets a journal that holds nothing whole aside under a name that says so; "" when it stays.
std::string SetDamagedAside(const std::string& file) {
  const std::string to = file.substr(0, file.size() - std::strlen(kJournalSuffix)) + kDamagedSuffix;
  if (platform::file_exists(to) || !platform::rename_file(file, to)) return "";
  return to;
}

std::string ShownName(const std::string& file) {
  return file.rfind("./", 0) == 0 ? file.substr(2) : file;
}

// "the changes up to 21:54:10", of a sequence number.
std::string UpTo(uint64_t seq) {
  const std::string minute = platform::local_time_text(static_cast<int64_t>(seq / 1000000));
  return Format("%s:%02d", minute.c_str(), static_cast<int>(seq / 1000000 % 60));
}

}  // namespace

Found FindRecoveries(const char* path, const std::vector<uint8_t>& file_bytes, bool after_begin) {
  Found found;
  std::vector<Recovery>& offers = found.offers;
  std::vector<platform::Owner> owners;  // of the journals offered, in offers' order
  auto consider = [&](const std::string& file, bool is_journal, Image image, uint64_t seq,
                      std::string damage, platform::Owner owner) {
    if (image == file_bytes) {
      platform::remove_file(file);  // nothing in it the file does not hold
      return;
    }
    if (CheckMission(image.data(), image.size()) != MissionCheck::ok) return;
    offers.push_back({file, is_journal, static_cast<int64_t>(seq / 1000000), seq, std::move(image),
                      std::move(damage), false});
    owners.push_back(owner);
  };
  if (!after_begin) listing.fresh = false;
  const Listing& l = ListingOf(path, Use::kSearch);
  const int64_t now = platform::now_seconds();
  for (bool state : {false, true}) {
    const Place place = PlaceOf(path, state);
    // A journal of this process is not offered, since its owner runs; one left under the same
    // pid by an editor that ran before is.
    for (long pid : PidsOf(l.names[state], place, kJournalSuffix)) {
      const std::string file = NameFor(path, state, pid, kJournalSuffix);
      std::vector<uint8_t> bytes;
      const platform::ReadResult result = ReadOwn(file, kJournalLimit, &bytes);
      if (result == platform::ReadResult::foreign) {
        found.foreign.push_back(file);  // never offered, never moved
        continue;
      }
      const bool read = result == platform::ReadResult::ok;
      const Contents c = read ? ReadJournal(bytes) : Contents{};
      if (c.head && (c.elsewhere || c.owner.pid != pid || platform::owner_running(c.owner)))
        continue;
      if (!c.head && platform::owner_running({pid, 0, "", ""}) && pid != platform::this_process().pid)
        continue;  // perhaps a running editor's, being written
      if (c.image.empty()) {
        const std::string aside = SetDamagedAside(file);
        found.notes.push_back(
            Format("The journal %s was %s and held nothing to recover", ShownName(file).c_str(),
                   !read ? "not a file that can be read" : c.damage == Contents::kCut ? "cut short" : "damaged") +
            (aside.empty() ? "" : "; set aside as " + ShownName(aside)));
        continue;
      }
      const uint64_t seq = c.seq ? c.seq : static_cast<uint64_t>(platform::file_time_micros(file));
      std::string damage;
      if (c.damage != Contents::kWhole)
        damage = Format("Its journal was %s: the changes up to %s are recovered, %zu of %zu bytes.",
                        c.damage == Contents::kCut ? "cut short" : "damaged", UpTo(seq).c_str(),
                        c.used, bytes.size());
      consider(file, true, c.image, seq, damage, c.owner);
    }
    // Set-aside journals go after a week.
    for (const std::string& name : l.names[state])
      if (name.starts_with(place.stem) && name.ends_with(kDamagedSuffix) &&
          now - platform::file_time(place.dir + "/" + name) > kDamagedKeptSeconds)
        platform::remove_file(place.dir + "/" + name);
  }
  // The recovery file of a hangup (NAME.save, and NAME.save.N of earlier versions), and what
  // earlier versions set aside at an N: offered once more, the same way.
  const std::string dir = platform::dir_of(path), name = platform::base_of(path);
  const Place beside = PlaceOf(path, false);
  for (const std::string& entry : l.names[false]) {
    const std::string file = dir + "/" + entry;
    std::vector<uint8_t> bytes;
    if (entry.starts_with(beside.stem) && entry.ends_with(kDeclinedSuffix)) {
      const platform::ReadResult result = ReadOwn(file, kJournalLimit, &bytes);
      if (result == platform::ReadResult::foreign) found.foreign.push_back(file);
      if (result != platform::ReadResult::ok) continue;
      const Contents c = ReadJournal(bytes);
      if (!c.image.empty())
        consider(file, false, c.image, static_cast<uint64_t>(platform::file_time_micros(file)), "",
                 {});
      continue;
    }
    if (platform::recovery_file_number(name, entry) < 0 &&
        entry != platform::recovery_file_name(name, 0) + kDeclinedSave)
      continue;
    const platform::ReadResult result = ReadOwn(file, kFileSizeLimit, &bytes);
    if (result == platform::ReadResult::foreign) found.foreign.push_back(file);
    if (result == platform::ReadResult::ok)
      consider(file, false, bytes, static_cast<uint64_t>(platform::file_time_micros(file)), "", {});
  }
  // Newest first; older work of the same editor, or the same bytes again, is superseded.
  std::vector<size_t> order(offers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return offers[a].seq > offers[b].seq; });
  std::vector<Recovery> sorted;
  std::vector<platform::Owner> sorted_owners;
  for (size_t i : order) {
    Recovery r = std::move(offers[i]);
    for (size_t j = 0; j < sorted.size(); ++j)
      if (sorted[j].image == r.image ||
          (r.is_journal && sorted[j].is_journal && owners[i] == sorted_owners[j]))
        r.superseded = true;
    sorted.push_back(std::move(r));
    sorted_owners.push_back(owners[i]);
  }
  offers = std::move(sorted);
  return found;
}

std::string UnsavedName(const std::string& path, int64_t time) {
  std::string base = platform::base_of(path);
  if (base.size() > 4) {
    std::string ending = base.substr(base.size() - 4);
    for (char& ch : ending) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ending == ".tie") base.resize(base.size() - 4);
  }
  std::string when = platform::local_time_text(time);
  when.erase(std::remove(when.begin(), when.end(), ':'), when.end());
  base = base.substr(0, 200);
  const size_t slash = path.rfind('/');
  return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + base + " (unsaved " + when +
         ").tie";
}

std::string SetAside(const Recovery& r, const char* path) {
  const std::string base = UnsavedName(path, r.time);
  std::string to = base;
  for (int n = 2; platform::file_exists(to) && n < 100; ++n)
    to = base.substr(0, base.size() - 4) + " " + std::to_string(n) + ".tie";
  std::string reason;
  if (!platform::write_new_file(to, r.image.data(), r.image.size(), &reason)) return "";
  platform::remove_file(r.file);
  return to;
}

void Recovered(const Recovery& r) {
  // A journal left under this process's pid has the name this editor's own journal now has.
  const std::string own =
      NameFor(mission, in_state_folder, platform::this_process().pid, kJournalSuffix);
  if (journal_written && r.file != own) platform::remove_file(r.file);
}

}  // namespace journal
