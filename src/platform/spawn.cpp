/*
 * Finds a helper program and runs it to its end, feeding its standard input from memory while
 * collecting its standard error. The search tries the running program's own folder before PATH,
 * and its result is the path that the run takes. One poll loop serves both pipes until the error
 * pipe ends, and only then is the child reaped and its exit turned into a status. Failures come
 * back as text in the result.
 */
#include "platform/spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

constexpr size_t kErrorsLimit = 4096;  // of a child's standard error, which is one line or two

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string Reason(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

}  // namespace

std::string own_folder() {
  char path[PATH_MAX];
  // readlink writes no terminating null, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string self(path, static_cast<size_t>(n));
  const size_t slash = self.find_last_of('/');
  // "/opt/app/tool" gives "/opt/app"; for "/tool" the slash is at 0 and is kept, giving "/".
  return slash == std::string::npos ? "" : self.substr(0, slash == 0 ? 1 : slash);
}

std::string find_program(const std::string& name) {
  // A name with a slash could point outside the folders searched.
  if (name.empty() || name.find('/') != std::string::npos) return "";
  const std::string folder = own_folder();
  if (!folder.empty() && IsExecutableFile(folder + "/" + name)) return folder + "/" + name;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  size_t from = 0;
  // For "/bin:/usr/bin" the passes take 0 to 4 and 5 to 13, then from is 14, past the size of 13,
  // and the loop ends.
  while (from <= folders.size()) {
    size_t to = folders.find(':', from);
    if (to == std::string::npos) to = folders.size();
    const std::string dir = folders.substr(from, to - from);
    // Empty and relative entries are skipped, so the current directory is never searched through
    // them.
    if (!dir.empty() && dir[0] == '/' && IsExecutableFile(dir + "/" + name)) return dir + "/" + name;
    from = to + 1;
  }
  return "";
}

ChildResult run_program(const std::string& path, const std::vector<std::string>& args,
                        std::string_view input) {
  ChildResult r;
  std::vector<char*> argv;
  // argv borrows the characters of path and args, and the null pointer pushed last marks its end.
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int in[2], errors[2];
  if (pipe2(in, O_CLOEXEC) != 0) {
    r.reason = Reason("pipe", errno);
    return r;
  }
  if (pipe2(errors, O_CLOEXEC) != 0) {
    r.reason = Reason("pipe", errno);
    close(in[0]);
    close(in[1]);
    return r;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int err = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the error pipe's write end, or the read below would never see
  // end of file.
  close(in[0]);
  close(errors[1]);
  if (err != 0) {
    close(in[1]);
    close(errors[0]);
    r.reason = Reason(path.c_str(), err);
    return r;
  }
  r.started = true;
  // The input goes in while the errors come out, so that neither side waits on a full pipe; a
  // child that stops reading early ends the input (no SIGPIPE: it is ignored meanwhile).
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  // A blocking write larger than the pipe's free space would stall here while the child stalls on
  // a full error pipe.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  // With no input the write end closes at once, so the child reads end of file.
  int to_child = input.empty() ? (close(in[1]), -1) : in[1];
  size_t sent = 0;
  for (;;) {
    pollfd fds[2] = {{errors[0], POLLIN, 0}, {to_child, POLLOUT, 0}};
    if (poll(fds, to_child >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (to_child >= 0 && fds[1].revents) {
      const ssize_t n = write(to_child, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      // A full pipe or an interrupted write is tried again on a later pass; any other error, or
      // the last byte sent, closes the pipe.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) {
        close(to_child);
        to_child = -1;
      }
    }
    // A hangup without data also sets revents, and the read then returns 0 and ends the loop.
    if (fds[0].revents) {
      char chunk[512];
      const ssize_t n = read(errors[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // Past the limit the output is still read but dropped, so the child can't block on it. With
      // 4000 bytes held, a chunk of 512 adds 96.
      if (r.errors.size() < kErrorsLimit)
        r.errors.append(chunk, std::min(static_cast<size_t>(n), kErrorsLimit - r.errors.size()));
    }
  }
  if (to_child >= 0) close(to_child);
  close(errors[0]);
  sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      r.reason = Reason("waitpid", errno);
      return r;
    }
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (WIFSIGNALED(status)) r.reason = "ended by signal " + std::to_string(WTERMSIG(status));
  return r;
}

}  // namespace platform
