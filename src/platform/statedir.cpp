/*
 * Works out the state folder from the environment, creates it on request, and tells the current
 * directory. state_dir_name only builds the name; make_state_dir calls it, has make_dirs create
 * what is missing, and sets dir only on success.
 */
#include "platform/statedir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

bool absolute(const char* path) { return path && path[0] == '/'; }

// Creates every missing folder of path; an existing one must be a folder.
bool make_dirs(const std::string& path, std::string* reason) {
  // Starting at 1 passes over the leading slash. "/a/b" is cut at 2 and at 4, giving "/a" and then
  // "/a/b", so each parent exists before its child.
  for (size_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && path[end] != '/') continue;
    const std::string part = path.substr(0, end);
    // EEXIST is also what mkdir reports for a plain file of that name, hence the stat.
    if (mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) {
      struct stat st;
      if (stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      if (reason) *reason = part + ": not a folder";
      return false;
    }
    if (reason) *reason = part + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string state_dir_name() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (absolute(xdg)) return std::string(xdg) + "/qav";
  const char* home = std::getenv("HOME");
  if (absolute(home)) return std::string(home) + "/.local/state/qav";
  return "";
}

bool make_state_dir(std::string* dir, std::string* reason) {
  const std::string name = state_dir_name();
  if (name.empty()) {
    if (reason) *reason = "No state folder: neither XDG_STATE_HOME nor HOME is set";
    return false;
  }
  if (!make_dirs(name, reason)) return false;
  *dir = name;
  return true;
}

std::string current_dir() {
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    if (getcwd(buf.data(), buf.size())) return buf.data();
    // Only ERANGE, a buffer too small, is worth another try; the doubling stops once the buffer
    // has passed 1 MiB.
    if (errno != ERANGE || buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

}  // namespace platform
