/* LD_PRELOAD shim of the journal benchmark: a disk that is slow to flush.
 *
 *   SLOW_SYNC_MS=N        every fsync and fdatasync first sleeps N milliseconds (a busy laptop
 *                         disk: 20; a network file system: 100)
 *   SLOW_SYNC_NO_JOURNAL  when set, no file whose name holds "qav-journal" or "qav-lock" can be
 *                         created or opened: the editor works without a journal
 *   SLOW_SYNC_LOG=PATH    after each flush of a journal, the bytes written to journals so far
 *                         and the flushes so far, one line "BYTES FLUSHES", appended to PATH
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

static char journal_fd[4096];
static long long journal_bytes, journal_flushes;

static int is_side(const char* path) {
  return path && (strstr(path, "qav-journal") || strstr(path, "qav-lock"));
}
static int refused(const char* path) {
  if (getenv("SLOW_SYNC_NO_JOURNAL") && is_side(path)) {
    errno = EACCES;
    return 1;
  }
  return 0;
}
static void note(int fd, const char* path) {
  if (fd >= 0 && fd < (int)sizeof journal_fd) journal_fd[fd] = path && strstr(path, "qav-journal");
}

int open(const char* path, int flags, ...) {
  static int (*real)(const char*, int, ...);
  if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
  if (refused(path)) return -1;
  va_list ap;
  va_start(ap, flags);
  mode_t mode = va_arg(ap, mode_t);
  va_end(ap);
  const int fd = real(path, flags, mode);
  note(fd, path);
  return fd;
}

int mkostemp(char* tmpl, int flags) {
  static int (*real)(char*, int);
  if (!real) real = (int (*)(char*, int))dlsym(RTLD_NEXT, "mkostemp");
  if (refused(tmpl)) return -1;
  const int fd = real(tmpl, flags);
  note(fd, tmpl);
  return fd;
}

int close(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
  if (fd >= 0 && fd < (int)sizeof journal_fd) journal_fd[fd] = 0;
  return real(fd);
}

ssize_t write(int fd, const void* buf, size_t n) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  const ssize_t r = real(fd, buf, n);
  if (r > 0 && fd >= 0 && fd < (int)sizeof journal_fd && journal_fd[fd]) journal_bytes += r;
  return r;
}

static void slow(int fd) {
  const char* ms = getenv("SLOW_SYNC_MS");
  if (ms && atoi(ms) > 0) {
    struct timespec ts = {atoi(ms) / 1000, (atoi(ms) % 1000) * 1000000L};
    nanosleep(&ts, NULL);
  }
  const char* log = getenv("SLOW_SYNC_LOG");
  if (log && fd >= 0 && fd < (int)sizeof journal_fd && journal_fd[fd]) {
    ++journal_flushes;
    FILE* f = fopen(log, "a");
    if (f) {
      fprintf(f, "%lld %lld\n", journal_bytes, journal_flushes);
      fclose(f);
    }
  }
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  slow(fd);
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  slow(fd);
  return real(fd);
}
