// The command line: options read with getopt_long, and the directory a file named on it is
// worked on in.
#pragma once
#include <span>
#include <string>
#include <vector>

namespace platform {

// A long option without an argument, and the number it is reported by (neither 1 nor '?',
// which getopt_long gives operands and errors).
struct LongOption {
  const char* name;
  int id;
};

// Reads argv (argv[0] is skipped) with getopt_long: the ids of the options given, in order, and
// the operands (everything that is not an option, and everything after "--"). Returns false on
// an option that is not known or is given an argument; getopt_long has then said why on
// standard error, after "program: ".
bool read_options(const char* program, int argc, char* const* argv,
                  std::span<const LongOption> options, std::vector<int>* given,
                  std::vector<std::string>* operands);

// Makes the directory of path current and gives the file's name within it ("a/b.tie": "a" and
// "b.tie"; "b.tie" leaves the current directory as it is). The file itself may not exist yet.
// Fails, changing nothing, when path names a directory or anything else that is not a regular
// file, or its directory cannot be entered; reason then says why.
bool enter_directory_of(const std::string& path, std::string* name, std::string* reason);

}  // namespace platform
