#include "platform/dirsearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Match {
  std::string name;
  struct stat st;
};

// Live searches by id; the id and the position of the next match are kept in the record's
// reserved bytes, as DOS kept its search state there.
struct Search {
  std::vector<Match> matches;
  size_t next = 0;
};
std::map<uint32_t, Search> searches;
uint32_t last_id = 0;
constexpr size_t kMaxLiveSearches = 16;  // abandoned searches are dropped, oldest first

int lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

// Wildcard match of * and ?, without regard to case.
bool wild_match(const char* pat, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pat == '*') {
      star = pat++;
      resume = name;
    } else if (*pat == '?' || (*pat && lower(*pat) == lower(*name))) {
      ++pat;
      ++name;
    } else if (star) {
      pat = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pat == '*') ++pat;
  return *pat == '\0';
}

bool has_wildcards(const char* pattern) { return std::strpbrk(pattern, "*?") != nullptr; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of digits that starts at s[*at], without its leading zeros; *at moves past the run.
std::string_view digit_run(const std::string& s, size_t* at) {
  size_t from = *at;
  while (*at < s.size() && is_digit(s[*at])) ++*at;
  while (from + 1 < *at && s[from] == '0') ++from;
  return std::string_view(s).substr(from, *at - from);
}

bool name_less(const Match& a, const Match& b) { return NaturalLess(a.name, b.name); }

// Regular files, a symbolic link counting as the file it names.
bool regular_file(const char* name, struct stat* st) {
  return stat(name, st) == 0 && S_ISREG(st->st_mode);
}

std::vector<Match> find_matches(const char* pattern) {
  std::vector<Match> found;
  if (!has_wildcards(pattern)) {
    Match m;
    // One name, exactly as given; it must fit the record's name field.
    if (std::strlen(pattern) < sizeof(ffblk::ff_name) && regular_file(pattern, &m.st)) {
      m.name = pattern;
      found.push_back(std::move(m));
    }
    return found;
  }
  DIR* dir = opendir(".");
  if (!dir) return found;
  while (dirent* e = readdir(dir)) {
    if (!wild_match(pattern, e->d_name)) continue;
    Match m;
    if (!regular_file(e->d_name, &m.st)) continue;
    m.name = e->d_name;
    found.push_back(std::move(m));
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), name_less);
  return found;
}

void fill_record(const Match& m, ffblk* rec) {
  rec->ff_attrib = 0x20;  // archive: a normal file
  std::tm t{};
  const time_t mtime = m.st.st_mtime;
  if (localtime_r(&mtime, &t)) {
    const int year = std::clamp(t.tm_year + 1900, 1980, 2107) - 1980;
    rec->ff_ftime = static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    rec->ff_fdate = static_cast<uint16_t>((year << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
  } else {
    rec->ff_ftime = rec->ff_fdate = 0;
  }
  rec->ff_fsize = m.st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(m.st.st_size);
  std::memset(rec->ff_name, 0, sizeof rec->ff_name);
  std::memcpy(rec->ff_name, m.name.data(), std::min(m.name.size(), sizeof rec->ff_name - 1));
}

void store_state(ffblk* rec, uint32_t id) { std::memcpy(rec->ff_reserved, &id, sizeof id); }

uint32_t load_state(const ffblk* rec) {
  uint32_t id;
  std::memcpy(&id, rec->ff_reserved, sizeof id);
  return id;
}

// Hands out the next match of a search, or ends it.
int deliver(uint32_t id, ffblk* rec) {
  auto it = searches.find(id);
  if (it == searches.end()) return -1;
  Search& s = it->second;
  if (s.next >= s.matches.size()) {
    searches.erase(it);
    return -1;
  }
  fill_record(s.matches[s.next++], rec);
  store_state(rec, id);
  return 0;
}

}  // namespace

bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      const std::string_view x = digit_run(a, &i), y = digit_run(b, &j);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      continue;
    }
    const int ca = lower(a[i++]), cb = lower(b[j++]);
    if (ca != cb) return ca < cb;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();  // a prefix comes first
  return a < b;
}

int findfirst(const char* pattern, ffblk* rec) {
  std::memset(rec, 0, sizeof *rec);
  std::vector<Match> found = find_matches(pattern);
  if (found.empty()) return -1;
  while (searches.size() >= kMaxLiveSearches) searches.erase(searches.begin());
  if (++last_id == 0) ++last_id;  // 0 never names a search
  searches[last_id] = Search{std::move(found), 0};
  return deliver(last_id, rec);
}

int findnext(ffblk* rec) {
  const uint32_t id = load_state(rec);
  if (id == 0) return -1;
  return deliver(id, rec);
}

int FindFileNamed(const char* name, ffblk* rec) {
  // Taken as a pattern, a name matches itself and perhaps other names before it.
  for (int r = findfirst(name, rec); r == 0; r = findnext(rec))
    if (std::strcmp(rec->ff_name, name) == 0) return 0;
  return -1;
}

std::string CurrentDirectory() {
  std::vector<char> buf(256);
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}
