#include "state/journal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mission/format.h"
#include "mission/tieclass.h"
#include "state/history.h"

namespace journal {
namespace {

// A lock or journal: a text head, a blank line, then (for a journal) the mission's bytes.
//   QAV 1
//   pid PID START
//   since SECONDS
//   host NAME                  (only shown)
//   machine MACHINE-ID         (/etc/machine-id)
//   boot BOOT-ID               (/proc/sys/kernel/random/boot_id)
//   mission ABSOLUTE-PATH
constexpr char kMagic[] = "QAV 1\n";
constexpr char kLockSuffix[] = ".qav-lock";
constexpr char kJournalSuffix[] = ".qav-journal";
constexpr char kDeclinedSuffix[] = ".qav-declined";
constexpr size_t kNameKept = 64;  // characters of a mission's name in the names of its files
constexpr size_t kHeadLimit = 8192;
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
  std::vector<uint8_t> body;
};
Parsed Parse(const std::vector<uint8_t>& bytes) {
  Parsed p;
  const std::string text(bytes.begin(), bytes.begin() + std::min(bytes.size(), kHeadLimit));
  const size_t end = text.find("\n\n");
  if (text.compare(0, std::strlen(kMagic), kMagic) != 0 || end == std::string::npos) return p;
  long long pid = 0, start = 0, when = 0;
  const char* pid_line = std::strstr(text.c_str(), "\npid ");
  const char* since_line = std::strstr(text.c_str(), "\nsince ");
  if (!pid_line || !since_line ||
      std::sscanf(pid_line, "\npid %lld %lld", &pid, &start) != 2 ||
      std::sscanf(since_line, "\nsince %lld", &when) != 1)
    return p;
  const std::string head = text.substr(0, end + 1);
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
  p.body.assign(bytes.begin() + static_cast<long>(end) + 2, bytes.end());
  return p;
}

// The process ids of the files of a mission in one folder with the given suffix.
std::vector<long> PidsOf(const Place& place, const char* suffix) {
  std::vector<long> pids;
  for (const std::string& name : platform::names_in(place.dir, place.stem, suffix)) {
    const std::string middle =
        name.substr(place.stem.size(), name.size() - place.stem.size() - std::strlen(suffix));
    if (middle.empty() || middle.find_first_not_of("0123456789") != std::string::npos) continue;
    pids.push_back(std::strtol(middle.c_str(), nullptr, 10));
  }
  return pids;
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

// Reads a journal or recovery file: only a regular file of this user's own, never through a
// link. One that another user owns is named in foreign: it is never offered as this user's work.
bool ReadOwn(const std::string& file, size_t limit, std::vector<uint8_t>* bytes,
             std::vector<std::string>* foreign) {
  const platform::ReadResult r = platform::read_whole_file(
      file, {.limit = limit, .follow_links = false, .own_only = true}, bytes, nullptr, nullptr);
  if (r == platform::ReadResult::foreign && foreign) foreign->push_back(file);
  return r == platform::ReadResult::ok;
}

void RemoveOwn(const char* suffix) {
  if (mission.empty()) return;
  const long pid = platform::this_process().pid;
  platform::remove_file(NameFor(mission, false, pid, suffix));
  platform::remove_file(NameFor(mission, true, pid, suffix));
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

// Removes the open mission's lock and journal (the journal only without keep_journal).
void EndMission(bool keep_journal) {
  if (!keep_journal) RemoveOwn(kJournalSuffix);
  RemoveOwn(kLockSuffix);
  mission.clear();
  journal_written = false;
}

}  // namespace

void Begin(const char* path) {
  const std::string abs = platform::absolute_path(path);  // the same files whatever the folder
  const bool have_claim = claimed.path == abs;
  if (!have_claim) Unclaim();
  EndMission(false);
  mission = abs;
  history::SetChangeListener(&Write);  // every change of the history goes to the journal
  warned = false;
  // What killed editors left: the temporaries of their journals, their saves and their copies.
  for (bool state : {false, true}) platform::remove_stale_temps(PlaceOf(mission, state).dir);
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

void Write() {
  if (mission.empty() || disabled) return;
  if (history::AtSavedState()) {
    Saved();
    return;
  }
  // The head, then the mission's bytes where they lie in memory.
  const std::string& head = head_text;
  HEADER shown_header;
  std::vector<platform::Part> parts = {{head.data(), head.size()}};
  for (const history::Piece& p : history::PiecesAsShown(&shown_header))
    parts.push_back({p.data, p.size});
  std::string reason;
  const long pid = platform::this_process().pid;
  if (platform::replace_file(NameFor(mission, in_state_folder, pid, kJournalSuffix), parts,
                             &reason)) {
    journal_written = true;
    return;
  }
  if (!in_state_folder) {
    // The mission's folder no longer takes files: the lock and the journal move.
    platform::remove_file(NameFor(mission, false, pid, kLockSuffix));
    in_state_folder = true;
    if (WriteLock(true) &&
        platform::replace_file(NameFor(mission, true, pid, kJournalSuffix), parts, &reason)) {
      journal_written = true;
      warning.clear();
      return;
    }
  }
  if (warning.empty()) warning = "No journal can be kept: " + reason;
  disabled = true;
  journal_written = false;
}

void Saved() {
  RemoveOwn(kJournalSuffix);
  journal_written = false;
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
  for (bool state : {false, true}) {
    const Place place = PlaceOf(path, state);
    for (long pid : PidsOf(place, kLockSuffix)) {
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

std::vector<Recovery> FindRecoveries(const char* path, const std::vector<uint8_t>& file_bytes,
                                     std::vector<std::string>* foreign) {
  std::vector<Recovery> found;
  auto consider = [&](const std::string& file, bool is_journal, std::vector<uint8_t> image) {
    if (image == file_bytes || CheckMission(image.data(), image.size()) != MissionCheck::ok)
      return;
    found.push_back({file, is_journal, platform::file_time(file), std::move(image)});
  };
  constexpr size_t kLimit = kHeadLimit + kFileSizeLimit;
  for (bool state : {false, true}) {
    const Place place = PlaceOf(path, state);
    // A journal of this process is not offered, since its owner runs; one left under the same
    // pid by an editor that ran before is.
    for (long pid : PidsOf(place, kJournalSuffix)) {
      const std::string file = NameFor(path, state, pid, kJournalSuffix);
      std::vector<uint8_t> bytes;
      if (!ReadOwn(file, kLimit, &bytes, foreign)) continue;
      Parsed p = Parse(bytes);
      if (!p.ok || p.elsewhere || p.owner.pid != pid || platform::owner_running(p.owner)) continue;
      consider(file, true, std::move(p.body));
    }
  }
  // The recovery files of a hangup: NAME.save, NAME.save.1, ...
  const platform::PathParts where = platform::split_path(path);
  for (const std::string& entry :
       platform::names_in(where.dir, where.name.substr(0, kNameKept), "")) {
    if (platform::recovery_file_number(where.name, entry) < 0) continue;
    std::vector<uint8_t> bytes;
    const std::string file = where.dir + "/" + entry;
    if (ReadOwn(file, kFileSizeLimit, &bytes, foreign)) consider(file, false, bytes);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Recovery& a, const Recovery& b) { return a.time > b.time; });
  return found;
}

std::string SetAside(const Recovery& r) {
  std::string base = r.file;
  if (r.is_journal) base = base.substr(0, base.size() - std::strlen(kJournalSuffix)) + kDeclinedSuffix;
  else base += ".declined";
  std::string to = base;
  for (int n = 1; platform::file_exists(to) && n < 1000; ++n) to = base + "." + std::to_string(n);
  return platform::rename_file(r.file, to) ? to : "";
}

void Recovered(const Recovery& r) {
  // A journal left under this process's pid has the name this editor's own journal now has.
  const std::string own =
      NameFor(mission, in_state_folder, platform::this_process().pid, kJournalSuffix);
  if (journal_written && r.file != own) platform::remove_file(r.file);
}

}  // namespace journal
