// The real terminal on a pseudo-terminal of 80x25: what it sends for a frame and for a resize.
// A child process runs the terminal on the pseudo-terminal's far end; the test reads what the
// child sent from the pseudo-terminal, and how many write calls it made from /proc.
#include "platform/ncurses_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/terminal.h"

namespace {

using platform::kScreenBytes;
using platform::kScreenCols;

constexpr char kNoChange = 's';  // a key after which the child's frame stays as it was
constexpr char kMoveHighlight = 'h';
constexpr char kQuit = 'q';
constexpr int kMenuRow = 5, kMenuCol = 20, kMenuWidth = 20;
constexpr uint8_t kPlain = 0x03;      // cyan on black
constexpr uint8_t kHighlight = 0x1E;  // yellow on blue

void Put(uint8_t* cells, int row, int col, const char* text, uint8_t attribute) {
  for (int i = 0; text[i] != '\0'; ++i) {
    uint8_t* cell = cells + ((row - 1) * kScreenCols + col - 1 + i) * 2;
    cell[0] = static_cast<uint8_t>(text[i]);
    cell[1] = attribute;
  }
}

void PaintMenuRow(uint8_t* cells, int row, uint8_t attribute) {
  for (int col = kMenuCol; col < kMenuCol + kMenuWidth; ++col)
    cells[((row - 1) * kScreenCols + col - 1) * 2 + 1] = attribute;
}

// The child: presents a screen of blanks with a two-entry menu on it and reads keys. Each key
// read is acknowledged with SIGUSR1, which is no write, so that the child's write count is the
// terminal's own. kMoveHighlight moves the menu's highlight to the other entry.
[[noreturn]] void RunTerminal(int slave) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
  close(slave);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "");

  static uint8_t cells[kScreenBytes];
  for (int i = 0; i < kScreenBytes; i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;  // light grey on black
  }
  Put(cells, kMenuRow, kMenuCol, " Open Mission       ", kHighlight);
  Put(cells, kMenuRow + 1, kMenuCol, " Save Mission       ", kPlain);
  int highlighted = 0;

  platform::NcursesTerminal terminal;
  if (terminal.start() != nullptr) _exit(2);
  const pid_t parent = getppid();
  kill(parent, SIGUSR1);  // the terminal is in its modes: keys may come
  const platform::Frame frame{cells, 1, 1, 0};
  for (;;) {
    const int key = terminal.read_key(frame);
    if (key == kQuit) {
      terminal.stop();
      _exit(0);
    }
    if (key == kMoveHighlight) {
      PaintMenuRow(cells, kMenuRow + highlighted, kPlain);
      highlighted = 1 - highlighted;
      PaintMenuRow(cells, kMenuRow + highlighted, kHighlight);
    }
    kill(parent, SIGUSR1);
  }
}

struct Written {
  long calls = -1;  // write calls; -1 when /proc does not say
  long bytes = 0;   // bytes that came through the pseudo-terminal
};

class TerminalOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, &saved_mask_);

    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    SetSize(start_rows_, 80);
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(master_);
      RunTerminal(slave);
    }
    marker_ = slave;  // kept to write markers behind the child's output
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    ASSERT_TRUE(WaitForAck()) << "the terminal did not start";
    if (Count().calls < 0) GTEST_SKIP() << "/proc does not count the child's writes here";
    if (!std::ifstream("/proc/" + std::to_string(child_) + "/syscall"))
      GTEST_SKIP() << "/proc does not show the child's system call here";
    if (start_rows_ < 24) {
      WaitForOutput("enlarge");  // the notice acts on no key of the screen's
    } else {
      Sync();  // the first frame is out
    }
  }

  void WaitForOutput(const std::string& text) {
    for (int i = 0; i < 500 && output_.find(text) == std::string::npos; ++i) {
      Drain();
      usleep(20000);
    }
  }

  // Waits (ten seconds at most) for the child to end; its exit status, or -1.
  int WaitForExit() {
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      Drain();
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }

  void TearDown() override {
    if (child_ > 0) {
      // A child that shows the small-terminal notice does not end on kQuit: it is ended at once.
      const bool takes_keys = start_rows_ >= 24;
      if (takes_keys) Send(kQuit);
      int status = 0;
      for (int i = 0; takes_keys && i < 1000 && waitpid(child_, &status, WNOHANG) == 0; ++i) {
        Drain();
        usleep(10000);
      }
      if (waitpid(child_, &status, WNOHANG) == 0) {
        kill(child_, SIGKILL);
        waitpid(child_, &status, 0);
      }
    }
    if (marker_ >= 0) close(marker_);
    if (master_ >= 0) close(master_);
    sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
  }

  void SetSize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }

  void Send(char key) { ASSERT_EQ(write(master_, &key, 1), 1); }

  // Reads what has come from the child so far; output kept unread would stop it at last. A
  // terminal that honours the request to grow does so as soon as it has come.
  void Drain() {
    char buf[4096];
    for (;;) {
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      output_.append(buf, static_cast<size_t>(n));
    }
    if (honour_grow_ && !grown_ && output_.find("\x1b[8;25;80t") != std::string::npos) {
      grown_ = true;
      SetSize(25, 80);
    }
  }

  // Waits (ten seconds at most) for the child to acknowledge a key, reading its output meanwhile.
  bool WaitForAck() {
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    const timespec slice{0, 20 * 1000 * 1000};
    for (int i = 0; i < 500; ++i) {
      if (sigtimedwait(&usr1, nullptr, &slice) == SIGUSR1) return true;
      Drain();
    }
    return false;
  }

  // Sends a key and waits until the child has read it.
  void Type(char key) {
    Send(key);
    ASSERT_TRUE(WaitForAck()) << "the child did not read '" << key << "'";
  }

  // When this returns, every frame before it is out: the child presents a frame before it reads
  // the next key, and kNoChange changes nothing, so that presenting it sends nothing.
  void Sync() { Type(kNoChange); }

  // Reads until everything the child has written so far has come through the pseudo-terminal,
  // which hands it over a little later (ten seconds at most): a marker written to the child's
  // end now comes out after it, and is taken out again.
  void CatchUp() {
    const std::string mark = "<marker " + std::to_string(++markers_) + ">";
    ASSERT_EQ(write(marker_, mark.data(), mark.size()), static_cast<ssize_t>(mark.size()));
    for (int i = 0; i < 500; ++i) {
      Drain();
      const size_t at = output_.find(mark);
      if (at != std::string::npos) {
        output_.erase(at, mark.size());
        return;
      }
      usleep(20000);
    }
    ADD_FAILURE() << "the child's output did not come through";
  }

  // Waits (ten seconds at most) until the child has taken a signal sent to it and gone back to
  // waiting for input, i.e. has acted on the signal. False when /proc cannot tell.
  bool WaitUntilSignalHandled(int sig) {
    const std::string proc = "/proc/" + std::to_string(child_) + "/";
    for (int i = 0; i < 1000; ++i) {
      Drain();
      bool pending = false;
      std::ifstream status(proc + "status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
          pending |= (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
      }
      std::ifstream syscall(proc + "syscall");
      std::string number;
      if (!(syscall >> number)) return false;
      if (!pending && number == std::to_string(SYS_ppoll)) return true;
      usleep(10000);
    }
    return false;
  }

  Written Count() const {
    Written w;
    std::ifstream io("/proc/" + std::to_string(child_) + "/io");
    std::string name;
    long value = 0;
    while (io >> name >> value) {
      if (name == "syscw:") w.calls = value;
    }
    return w;
  }

  // What the child writes for the action; the output it sent is in sent. A key action waits
  // for its key to be read and then syncs; a signal action waits for the signal to be handled.
  template <typename Action>
  Written Measure(Action action, std::string* sent = nullptr, int signal_sent = 0) {
    CatchUp();
    const size_t from = output_.size();
    const Written before = Count();
    action();
    if (signal_sent == 0) {
      Sync();
    } else if (!WaitUntilSignalHandled(signal_sent)) {
      ADD_FAILURE() << "the child did not take signal " << signal_sent;
    }
    const Written after = Count();
    CatchUp();
    if (sent) *sent = output_.substr(from);
    return {after.calls - before.calls, static_cast<long>(output_.size() - from)};
  }

  int start_rows_ = 25;      // the terminal's size when the child starts: start_rows_ x 80
  bool honour_grow_ = false;  // the terminal grows to 25 rows when asked to
  bool grown_ = false;
  int master_ = -1;
  int marker_ = -1;  // the pseudo-terminal's far end, as the child has it
  int markers_ = 0;
  pid_t child_ = -1;
  sigset_t saved_mask_{};
  std::string output_;
};

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The background colour that SGR sequences in text leave in force at pos: 40..47 an explicit
// one, 49 the terminal's own (also after a reset).
int BackgroundAt(const std::string& text, size_t pos) {
  int bg = 49;
  for (size_t at = text.find("\x1b["); at != std::string::npos && at < pos;
       at = text.find("\x1b[", at + 2)) {
    const size_t end = text.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || text[end] != 'm') continue;
    std::string params = text.substr(at + 2, end - at - 2);
    if (params.empty()) params = "0";
    size_t p = 0;
    while (p <= params.size()) {
      const size_t semi = std::min(params.find(';', p), params.size());
      const int code = semi > p ? std::stoi(params.substr(p, semi - p)) : 0;
      if (code == 0 || code == 49) bg = 49;
      if (code >= 40 && code <= 47) bg = code;
      p = semi + 1;
    }
  }
  return bg;
}

TEST_F(TerminalOnPty, AHighlightMoveGoesOutInOneWriteAndAnUnchangedFrameSendsNothing) {
  for (int move = 0; move < 3; ++move) {
    const Written w = Measure([this] { Type(kMoveHighlight); });
    EXPECT_EQ(w.calls, 1) << "move " << move;
    EXPECT_GT(w.bytes, 0) << "move " << move;
  }
  const Written unchanged = Measure([] {});
  EXPECT_EQ(unchanged.calls, 0);
  EXPECT_EQ(unchanged.bytes, 0);
}

TEST_F(TerminalOnPty, AResizeEventThatKeepsTheSizeSendsNothing) {
  // What tmux sends on attach, detach and pane switches.
  const Written w = Measure([this] { kill(child_, SIGWINCH); }, nullptr, SIGWINCH);
  EXPECT_EQ(w.calls, 0);
  EXPECT_EQ(w.bytes, 0);
}

TEST_F(TerminalOnPty, ARealChangeOfSizeRepaintsOnceOnBlackNotTheTerminalsOwnBackground) {
  const struct {
    int rows, cols;
  } sizes[] = {{30, 100}, {25, 80}};
  for (const auto& size : sizes) {
    const int rows = size.rows;
    std::string sent;
    const Written w = Measure([this, size] { SetSize(size.rows, size.cols); }, &sent, SIGWINCH);
    EXPECT_GT(w.bytes, 0) << rows;
    EXPECT_EQ(Occurrences(sent, "\x1b[2J"), 1u) << rows << " rows: the screen is cleared once";
    EXPECT_EQ(Occurrences(sent, "Open Mission"), 1u) << rows << " rows: the menu is drawn once";
    // A terminal whose own background is light must still show the blank cells black.
    const size_t clear = sent.find("\x1b[2J");
    if (clear != std::string::npos) {
      EXPECT_EQ(BackgroundAt(sent, clear), 40) << rows;
    }
  }
}

// A terminal of 80x24, xterm-like: asked once at start to grow by one row. Whether it does or
// not, the screen shows (at 80x24 without its empty bottom row) and no notice.
class TerminalOnPty80x24 : public TerminalOnPty {
 protected:
  TerminalOnPty80x24() { start_rows_ = 24; }
};

class TerminalOnPty80x24Honoured : public TerminalOnPty80x24 {
 protected:
  TerminalOnPty80x24Honoured() { honour_grow_ = true; }
};

TEST_F(TerminalOnPty80x24, AsksToGrowOnceThenShowsTheScreenOnItsLines) {
  CatchUp();
  EXPECT_EQ(Occurrences(output_, "\x1b[8;25;80t"), 1u);
  EXPECT_EQ(output_.find("enlarge"), std::string::npos);
  EXPECT_NE(output_.find("Open Mission"), std::string::npos);
  // It takes keys, and a resize to the same size asks nothing again.
  const Written w = Measure([this] { Type(kMoveHighlight); });
  EXPECT_GT(w.bytes, 0);
  std::string sent;
  Measure([this] { kill(child_, SIGWINCH); }, &sent, SIGWINCH);
  EXPECT_EQ(Occurrences(sent, "\x1b[8;"), 0u);
}

TEST_F(TerminalOnPty80x24Honoured, AsksToGrowAndShowsTheScreenWithoutTheNotice) {
  CatchUp();
  EXPECT_EQ(Occurrences(output_, "\x1b[8;25;80t"), 1u);
  EXPECT_EQ(output_.find("enlarge"), std::string::npos);
  EXPECT_NE(output_.find("Open Mission"), std::string::npos);
}

// Below 80x24 the notice shows, broken between words; q asks whether to leave, another key
// goes back to the notice, and y ends the program.
class TerminalOnPty80x20 : public TerminalOnPty {
 protected:
  TerminalOnPty80x20() { start_rows_ = 20; }
};

TEST_F(TerminalOnPty80x20, TheNoticeAsksWhetherToLeaveAndYesEnds) {
  CatchUp();
  EXPECT_NE(output_.find("this one is 80x20."), std::string::npos);
  EXPECT_NE(output_.find("Please enlarge it"), std::string::npos);
  EXPECT_EQ(output_.find("Open Mission"), std::string::npos);
  EXPECT_EQ(Occurrences(output_, "\x1b[8;"), 0u);  // only 80x24 is asked to grow
  Send('q');
  WaitForOutput("Leave QAV (Y/N)?");
  EXPECT_NE(output_.find("Leave QAV (Y/N)?"), std::string::npos);
  // n goes back to the notice, which takes the question away: Ctrl-C then asks it again
  // (were it still asked, Ctrl-C would answer it and no question come back).
  const size_t asked = output_.size();
  Send('n');
  Send('\x03');
  for (int i = 0; i < 500 && output_.find("Leave QAV", asked) == std::string::npos; ++i) {
    Drain();
    usleep(20000);
  }
  EXPECT_NE(output_.find("Leave QAV", asked), std::string::npos);
  Send('y');
  EXPECT_EQ(WaitForExit(), 1);
}

}  // namespace
