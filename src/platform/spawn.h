// Running another program as a child process: found beside this program or on PATH, started
// with an argument array (no shell ever reads a command line), and waited for.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder of the running program (of /proc/self/exe), or "" when it cannot be read.
std::string own_folder();

// Where program name is: the executable file of that name in the running program's folder,
// else the first one in the folders of PATH; "" when there is none.
std::string find_program(const std::string& name);

// What a child process did.
struct ChildResult {
  bool started = false;  // false: it could not be started (reason says why)
  int status = -1;       // its exit status; -1 when it ended by a signal
  std::string errors;    // what it wrote on its standard error, up to a limit
  std::string reason;    // why it could not be started or waited for
};

// Runs path with args after argv[0] (which is path): input is its standard input, its standard
// output is thrown away and its standard error read back; no other file of this process is open
// in it. Returns when the child has ended.
ChildResult run_program(const std::string& path, const std::vector<std::string>& args,
                        std::string_view input);

}  // namespace platform
