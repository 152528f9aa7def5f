// What the platform's file code shares: reasons made from errno and whole writes.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// A write past the process's file-size limit (a shell's ulimit -f) must fail with EFBIG like any
// other failed write; SIGXFSZ, whose default action ends the process, is ignored instead. Every
// write of the platform's file code calls it; a program that writes through its own streams
// calls it once at start.
void ignore_file_size_signal();

}  // namespace platform

namespace platform::detail {

// "what: the system's text for err".
std::string why(const char* what, int err);
void set(std::string* reason, const std::string& text);  // when reason is given
// Writes all of data, going on after short writes and interruptions; err says why it failed.
// A write past the process's file-size limit fails with EFBIG instead of ending the process.
bool write_all(int fd, const void* data, size_t size, int* err);
// Closes fd: 0, or the error (an interrupted close has released it all the same).
int close_checked(int fd);

}  // namespace platform::detail
