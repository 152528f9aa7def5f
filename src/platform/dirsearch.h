// Directory search in the manner of DOS find first / find next, over the current directory.
#pragma once
#include <cstdint>

#include <climits>
#include <string>

// The find-file record. Its first fields keep the DOS layout; the name holds the file's exact
// name, which may be longer than 8.3.
struct ffblk {
  uint8_t ff_reserved[21];
  uint8_t ff_attrib;
  uint16_t ff_ftime;  // DOS packed time
  uint16_t ff_fdate;  // DOS packed date
  uint32_t ff_fsize;
  char ff_name[NAME_MAX + 1];
};

// Starts a search of the current directory for regular files whose name matches pattern
// ("*.tie" matches without regard to case; a pattern without wildcards names one file exactly).
// Names come in NaturalLess order. Returns 0 and fills rec when a file is found, -1 otherwise.
int findfirst(const char* pattern, ffblk* rec);
// The next match of the search that rec belongs to: 0 when found, -1 when there are no more.
int findnext(ffblk* rec);

// Natural order of names: runs of digits compare as numbers (M2 before M10), letters without
// regard to case; names that are equal so (M01 and m1) keep their byte order.
bool NaturalLess(const std::string& a, const std::string& b);

// The current directory's full path, as the system gives it; "." when it cannot be told.
std::string CurrentDirectory();

// Finds the file of exactly this name in the current directory, also when the name holds the
// characters of a pattern (* and ?). Returns 0 and fills rec when it is there, -1 otherwise.
int FindFileNamed(const char* name, ffblk* rec);

// The current directory's absolute path, or "" when the system cannot give it.
std::string CurrentDirectory();
