/*
 * Writes buffers whole, closes descriptors and words their errors, handing error codes back as
 * values rather than leaving them in errno.
 */
#include "platform/fileio.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

void ignore_file_size_signal() {
  struct sigaction sa {};
  sa.sa_handler = SIG_IGN;
  sigemptyset(&sa.sa_mask);
  // The setting holds for the whole process, so repeated calls change nothing.
  sigaction(SIGXFSZ, &sa, nullptr);
}

}  // namespace platform

namespace platform::detail {

std::string why(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

void set(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
}

bool write_all(int fd, const void* data, size_t size, int* err) {
  ignore_file_size_signal();
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    // A zero return sets no errno and makes no progress; retrying could loop forever.
    if (n == 0) {
      *err = ENOSPC;
      return false;
    }
    // After 4 of 10 bytes, the next pass writes 6 from p + 4.
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int close_checked(int fd) {
  // A close interrupted by a signal has still released the descriptor on Linux.
  if (close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

}  // namespace platform::detail
