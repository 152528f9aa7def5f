#include "platform/cmdline.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/filecore.h"

namespace platform {

bool read_options(const char* program, int argc, char* const* argv,
                  std::span<const LongOption> options, std::vector<int>* given,
                  std::vector<std::string>* operands) {
  // getopt_long names the program by argv[0] in its messages: a copy of argv carries the name.
  std::string name = program;
  std::vector<char*> args{name.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  const int count = static_cast<int>(args.size()) - 1;

  std::vector<option> table;
  for (const LongOption& o : options) table.push_back({o.name, no_argument, nullptr, o.id});
  table.push_back({nullptr, 0, nullptr, 0});
  given->clear();
  operands->clear();
  optind = 0;  // a fresh scan, also when argv has been read before
  opterr = 1;
  // "-": operands are returned in place (as option 1), so that their order is kept and
  // argv is not permuted; no short options.
  for (;;) {
    const int c = getopt_long(count, args.data(), "-", table.data(), nullptr);
    if (c == -1) break;
    if (c == '?') return false;
    if (c == 1)
      operands->push_back(optarg);
    else
      given->push_back(c);
  }
  for (int i = optind; i < count; ++i) operands->push_back(args[i]);  // after "--"
  return true;
}

bool enter_directory_of(const std::string& path, std::string* name, std::string* reason) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      *reason = "Is a directory";
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      *reason = "Not a regular file";
      return false;
    }
  } else if (errno != ENOENT) {
    *reason = std::strerror(errno);
    return false;
  }
  const PathParts parts = split_path(path);
  *name = parts.name;
  if (name->empty()) {  // "" or "missing/": no file to name
    *reason = std::strerror(ENOENT);
    return false;
  }
  if (path.find('/') == std::string::npos) return true;
  if (chdir(parts.dir.c_str()) != 0) {
    *reason = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
