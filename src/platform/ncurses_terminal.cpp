// The terminal under the console. The screen model is the console's cell buffer; this file
// only mirrors it into an ncurses window when the program waits for a key, and turns terminal
// input into DOS key codes. There is one terminal per process, so its state is file-static:
// the signal handlers must reach it.
#define NCURSES_WIDECHAR 1
#include "platform/ncurses_terminal.h"

#include <curses.h>
#include <term.h>  // setupterm, del_curterm
#undef hangup      // a terminfo capability there; platform::hangup here
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/mono.h"
#include "platform/ncurses_keys.h"
#include "platform/notice.h"
#include "platform/rowmap.h"

namespace platform {
namespace {

constexpr int kEscDelayMs = 25;      // how long ncurses waits after ESC for the rest of a key
constexpr int kSequenceGapMs = 50;   // longest pause inside an escape sequence
constexpr int kResizeEvent = -3;     // internal: the terminal changed size
constexpr unsigned kHangupGraceSeconds = 5;  // longest the terminal may take to be let go after a hangup
constexpr int kLightGray = 7;
constexpr int kGrowWaitMs = 300;     // how long the terminal may take to grow when asked
// The mouse reports the program takes: a press of the first button and the wheel. With no
// click interval ncurses hands each press over as it comes, without waiting for a release.
constexpr mmask_t kMouseReports = BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED;

// --- State -------------------------------------------------------------------------------

termios g_saved_modes;      // the terminal's modes before start()
bool g_have_saved = false;
bool g_curses_on = false;   // ncurses owns the terminal

// Written by the fatal-signal handler, which may call nothing but async-signal-safe
// functions: keypad off, attributes off, cursor visible, back to the main screen.
char g_restore_seq[256];
size_t g_restore_len = 0;

volatile sig_atomic_t g_hangup_signal = 0;  // SIGHUP, SIGTERM, SIGINT
volatile sig_atomic_t g_stop_signal = 0;    // SIGTSTP sent from outside

enum class ColorMode { kSixteen, kEightBold, kMono };
ColorMode g_color_mode = ColorMode::kMono;
short g_pair[16][8];  // colour pair of DOS foreground x background

wchar_t g_glyph[256];     // Unicode form of each code, 0 where the fallback is used
chtype g_fallback[256];   // ASCII or line-drawing form

uint8_t g_shown[kScreenBytes];  // the cells as last presented
bool g_full_redraw = true;      // the terminal must get every cell again
bool g_notice = false;          // the too-small notice is showing
bool g_asking_leave = false;    // the notice asks whether to leave the editor
int g_shown_cols = 0;           // the size the screen was last presented for
int g_shown_lines = 0;
int g_hidden_row = 0;           // the screen row the terminal leaves out (0: none)
int g_cursor_visibility = -1;   // last curs_set value
bool g_cannot_hide = false;     // the terminal has no way to hide the cursor
bool g_shown_reverse[kScreenCols * kScreenRows];  // cells last shown as a marked highlight

bool g_mouse_wanted = true;     // the program takes the mouse (start's argument)
MouseEvent g_mouse;             // the report read_key last returned
int64_t g_key_time = 0;         // when the last key came

// --- Signals -----------------------------------------------------------------------------

void OnHangupSignal(int) {
  g_hangup_signal = 1;
  note_hangup_signal();
}
void OnStopSignal(int) { g_stop_signal = 1; }

void OnFatalSignal(int sig) {
  if (g_restore_len > 0) {
    ssize_t n = write(STDOUT_FILENO, g_restore_seq, g_restore_len);
    (void)n;
  }
  if (g_have_saved) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
  raise(sig);  // SA_RESETHAND put the default action back: end as the signal meant to
}

void Catch(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

constexpr int kHangupSignals[] = {SIGHUP, SIGTERM, SIGINT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// --- Setting up ----------------------------------------------------------------------------

void AppendCapability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
  size_t len = std::strlen(s);
  if (g_restore_len + len > sizeof g_restore_seq) return;
  std::memcpy(g_restore_seq + g_restore_len, s, len);
  g_restore_len += len;
}

// What turns the terminal's mouse reports off, for the fatal-signal handler: the terminal
// description's own switch where it has one (xterm's XM), else the report mode ncurses uses.
void AppendMouseOff() {
  const char* xm = tigetstr("XM");
  const char* off = xm != nullptr && xm != reinterpret_cast<const char*>(-1)
                        ? tiparm(xm, 0)
                        : "\033[?1000l";
  if (off == nullptr) return;
  size_t len = std::strlen(off);
  if (g_restore_len + len > sizeof g_restore_seq) return;
  std::memcpy(g_restore_seq + g_restore_len, off, len);
  g_restore_len += len;
}

// DOS colour order (black, blue, green, cyan, red, magenta, brown, light grey) in curses'.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short CursesColor(int dos) { return static_cast<short>(kCursesColor[dos & 7] + (dos & 8)); }

void SetUpColors() {
  g_color_mode = ColorMode::kMono;
  if (!has_colors() || start_color() != OK) return;
  // Every combination of DOS foreground and background gets a pair of its own: sixteen
  // foregrounds need 128 pairs; eight (bright ones drawn bold) need 64.
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    g_color_mode = ColorMode::kSixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    g_color_mode = ColorMode::kEightBold;
  } else {
    return;
  }
  const int foregrounds = g_color_mode == ColorMode::kSixteen ? 16 : 8;
  // ncurses ends every update by going back to pair 0. Where a pair is left over, pair 0 stays
  // the terminal's own colours, which one short reset brings back; the screen never shows it,
  // since light grey on black, the blank cell, has a pair like every other combination. Where
  // none is left over, pair 0 is light grey on black and each update ends by sending it.
  const bool spare_pair = COLOR_PAIRS > foregrounds * 8 && use_default_colors() == OK;
  if (!spare_pair) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  short next = 1;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      if (!spare_pair && fg == kLightGray && bg == 0) {
        g_pair[fg][bg] = 0;
        continue;
      }
      init_pair(next, CursesColor(fg), CursesColor(bg));
      g_pair[fg][bg] = next++;
    }
  }
  // What erase() and a cleared screen fill with: the blank cell, light grey on black.
  bkgdset(' ' | COLOR_PAIR(g_pair[kLightGray][0]));
}

void SetUpGlyphs() {
  bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  for (int c = 0; c < 256; ++c) {
    wchar_t w = static_cast<wchar_t>(cp437::ToUnicode(static_cast<uint8_t>(c)));
    g_glyph[c] = unicode && wcwidth(w) == 1 ? w : 0;
    cp437::Fallback f = cp437::ToFallback(static_cast<uint8_t>(c));
    g_fallback[c] = f.line_drawing ? NCURSES_ACS(f.ch) : static_cast<unsigned char>(f.ch);
  }
}

// --- Presenting ----------------------------------------------------------------------------

// A cell's attributes on a terminal without colours, in curses' terms.
attr_t CursesAttributes(unsigned mono) {
  return (mono & kMonoBold ? A_BOLD : A_NORMAL) |
         (mono & kMonoUnderline ? A_UNDERLINE : A_NORMAL) |
         (mono & kMonoDim ? A_DIM : A_NORMAL) | (mono & kMonoReverse ? A_REVERSE : A_NORMAL);
}

// reverse: the cell is part of a highlight that a terminal without colours shows reversed.
void PutCell(int row, int col, uint8_t ch, uint8_t attribute, bool reverse) {
  int fg = attribute & 15;
  int bg = (attribute >> 4) & 7;  // bit 7 (blink) is not shown
  attr_t attrs = A_NORMAL;
  short pair = 0;
  switch (g_color_mode) {
    case ColorMode::kSixteen:
      pair = g_pair[fg][bg];
      break;
    case ColorMode::kEightBold: {
      const EightColourCell c = EightColourForm(attribute);
      pair = g_pair[c.fg][c.bg];
      attrs |= CursesAttributes(c.mono);
      break;
    }
    case ColorMode::kMono:
      attrs |= CursesAttributes(MonoAttributes(attribute));
      break;
  }
  if (reverse) attrs |= A_REVERSE;
  if (g_glyph[ch] != 0) {
    wchar_t text[2] = {g_glyph[ch], 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvadd_wch(row, col, &cc);
  } else {
    mvaddch(row, col, g_fallback[ch] | attrs | COLOR_PAIR(pair));
  }
}

void SetCursorVisibility(int visibility) {
  if (visibility == g_cursor_visibility) return;
  if (curs_set(visibility) == ERR && visibility == 0) g_cannot_hide = true;
  g_cursor_visibility = visibility;
}

// A hidden cursor stays where it is; one that cannot be hidden goes to the bottom-right cell,
// out of the way, rather than stand beside the last text drawn.
void PlaceHiddenCursor() {
  if (g_cannot_hide) {
    leaveok(stdscr, FALSE);
    move(LINES - 1, COLS - 1);
  } else {
    leaveok(stdscr, TRUE);
  }
}

// Whether the cell at row, col (0-based) lies in the frame's marked highlight, on a terminal
// without colours, while the highlight's cells still hold what they held when it was marked.
bool InMarkedHighlight(const Frame& frame, int row, int col) {
  const HighlightRun* h = frame.highlight;
  if (g_color_mode != ColorMode::kMono || h == nullptr || h->len <= 0) return false;
  if (row != h->row - 1 || col < h->col - 1 || col >= h->col - 1 + h->len) return false;
  const uint8_t* now = frame.cells + ((h->row - 1) * kScreenCols + h->col - 1) * 2;
  return std::memcmp(now, h->cells, h->len * 2) == 0;
}

bool TooSmall() { return COLS < kScreenCols || LINES < kShortScreenLines; }

// The row of the screen that must stay in sight: the cursor's while it shows, else the
// highlight's; 0 when neither is known.
int FocusRow(const Frame& frame) {
  if (frame.cursor_shape != 0) return frame.cursor_row;
  if (frame.highlight != nullptr && frame.highlight->len > 0) return frame.highlight->row;
  return 0;
}

// The screen row a terminal one line short leaves out for this frame; 0 when it shows all.
int HiddenRowFor(const Frame& frame) {
  return LINES < kScreenRows ? HiddenRow(frame.cells, FocusRow(frame)) : 0;
}

void ShowNotice() {
  erase();
  attrset(A_NORMAL);
  const char* tmux = std::getenv("TMUX");
  std::vector<std::string> text = SmallTerminalNotice(COLS, LINES, tmux != nullptr && *tmux != '\0');
  if (g_asking_leave) {
    const std::vector<std::string> question = LeaveQuestion(COLS);
    text.emplace_back();
    text.insert(text.end(), question.begin(), question.end());
  }
  // The question is what must be seen: where the text is too long, its start gives way.
  const int skip = std::max(0, static_cast<int>(text.size()) - LINES);
  for (int row = 0; row + skip < static_cast<int>(text.size()); ++row)
    mvaddstr(row, 0, text[row + skip].c_str());
  g_shown_cols = COLS;  // the size the notice states
  g_shown_lines = LINES;
  SetCursorVisibility(0);
  PlaceHiddenCursor();
  refresh();
  g_notice = true;
}

void Present(const Frame& frame) {
  if (TooSmall()) {
    ShowNotice();
    return;
  }
  const bool full = g_full_redraw || g_notice;
  if (full) {
    erase();
    clearok(curscr, TRUE);
  }
  // Another row left out moves every row below it to another line: all are drawn again.
  const int hidden = HiddenRowFor(frame);
  const bool all = full || hidden != g_hidden_row;
  g_hidden_row = hidden;
  const int shown = hidden > 0 ? kScreenRows - 1 : kScreenRows;
  for (int line = 0; line < shown; ++line) {
    const int row = ScreenRowOfLine(line, hidden) - 1;
    for (int col = 0; col < kScreenCols; ++col) {
      const int n = row * kScreenCols + col;
      const int i = n * 2;
      const bool reverse = InMarkedHighlight(frame, row, col);
      if (all || frame.cells[i] != g_shown[i] || frame.cells[i + 1] != g_shown[i + 1] ||
          reverse != g_shown_reverse[n])
        PutCell(line, col, frame.cells[i], frame.cells[i + 1], reverse);
      g_shown_reverse[n] = reverse;
    }
  }
  std::memcpy(g_shown, frame.cells, kScreenBytes);
  g_full_redraw = g_notice = g_asking_leave = false;

  // DOS shapes: 1 solid block, 2 underline; curses: 2 very visible, 1 normal.
  int visibility = frame.cursor_shape == 1 ? 2 : frame.cursor_shape == 2 ? 1 : 0;
  const int row = frame.cursor_row < 1 ? 1 : frame.cursor_row > kScreenRows ? kScreenRows : frame.cursor_row;
  const int line = LineOfScreenRow(row, hidden);
  if (line < 0) visibility = 0;
  SetCursorVisibility(visibility);
  if (visibility != 0) {
    leaveok(stdscr, FALSE);
    int col = frame.cursor_col < 1 ? 1 : frame.cursor_col > kScreenCols ? kScreenCols : frame.cursor_col;
    move(line, col - 1);
  } else {
    PlaceHiddenCursor();
  }
  refresh();
  // A resize that came while refresh() ran has been taken in by it, the frame repainted whole:
  // the size after it is the one presented for.
  g_shown_cols = COLS;
  g_shown_lines = LINES;
}

// --- Keys ----------------------------------------------------------------------------------

enum class Wait { kReady, kTimeout, kSignal };

// Waits until standard input has something to read, a signal came, or timeout_ms passed
// (forever when negative). The signals are blocked until the wait itself, so one that comes
// just before it still ends it. A terminal that has gone away ends the program as a hangup.
Wait WaitForInput(int timeout_ms) {
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kHangupSignals) sigaddset(&block, sig);
  sigaddset(&block, SIGTSTP);
  sigaddset(&block, SIGWINCH);
  sigprocmask(SIG_BLOCK, &block, &old);
  if (g_hangup_signal || g_stop_signal) {
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return Wait::kSignal;
  }
  pollfd p{STDIN_FILENO, POLLIN, 0};
  timespec ts{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  int n = ppoll(&p, 1, timeout_ms < 0 ? nullptr : &ts, &old);
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (n < 0) return Wait::kSignal;
  if (n == 0) return Wait::kTimeout;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    g_hangup_signal = 1;
    note_hangup_signal();
  }
  return Wait::kReady;
}

// A mouse report ncurses has decoded: kMouseKey with g_mouse set, or kNoKey for one the program
// does not take.
int MouseKey() {
  MEVENT ev;
  if (getmouse(&ev) != OK) return kNoKey;
  MouseEvent m;
  if (ev.bstate & BUTTON1_PRESSED) m.action = MouseEvent::kClick;
  else if (ev.bstate & BUTTON4_PRESSED) m.action = MouseEvent::kWheelUp;
  else if (ev.bstate & BUTTON5_PRESSED) m.action = MouseEvent::kWheelDown;
  else return kNoKey;
  m.col = ev.x + 1;
  m.row = ScreenRowOfLine(ev.y, g_hidden_row);  // the row shown on that line
  g_mouse = m;
  return kMouseKey;
}

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The reader outlives one key: a sequence may bring two (Esc and the key after it).
KeyReader g_reader;

// The next key, kSuspendKey or kResizeEvent. A hangup ends the program here.
int NextKey() {
  KeyReader& reader = g_reader;
  if (const int held = reader.TakeHeld(); held != kNoKey) return held;
  for (;;) {
    // Signals are acted on between keys, never inside an escape sequence.
    if (!reader.InSequence()) {
      if (g_hangup_signal) hangup();
      if (g_stop_signal) {
        g_stop_signal = 0;
        return kSuspendKey;
      }
    }
    wint_t ch;
    int r = get_wch(&ch);  // never blocks: the wait is WaitForInput's
    int key;
    if (r == ERR) {
      if (!reader.InSequence()) {
        WaitForInput(-1);
        continue;
      }
      // ncurses has already waited for what follows an ESC before handing the ESC over; later
      // in a sequence the wait for the next character is ours.
      if (!reader.NothingAfterEsc() && WaitForInput(kSequenceGapMs) == Wait::kReady) continue;
      key = reader.Pause();
    } else if (r == KEY_CODE_YES && ch == KEY_RESIZE) {
      if (!reader.InSequence()) return kResizeEvent;
      ungetch(KEY_RESIZE);  // ends the sequence; the resize is read next
      key = reader.Pause();
    } else if (r == KEY_CODE_YES && ch == KEY_MOUSE && !reader.InSequence()) {
      key = MouseKey();
    } else if (r == KEY_CODE_YES) {
      key = reader.FunctionKey(ch);
    } else {
      key = reader.Character(ch);
    }
    if (key != kNoKey) return key;
  }
}

// At 80x24 an xterm-like terminal is asked once to grow by the row the screen needs, and given
// a moment to do so, so that the small-terminal notice does not flash up first.
void AskToGrow() {
  if (!AsksToGrow(std::getenv("TERM"), COLS, LINES)) return;
  const std::string request = GrowRequest();
  if (write(STDOUT_FILENO, request.data(), request.size()) < 0) return;
  const int64_t until = NowMs() + kGrowWaitMs;
  for (int64_t now = NowMs(); now < until; now = NowMs()) {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row >= kScreenRows) {
      resize_term(ws.ws_row, ws.ws_col);
      return;
    }
    if (WaitForInput(static_cast<int>(until - now)) == Wait::kReady) return;  // a key came first
  }
}

// A key read while the notice shows: Esc, q or Ctrl-C asks whether to leave; yes ends the
// editor as a hangup does (what is not saved goes to its recovery file), any other key goes
// back to the notice.
void NoticeKey(int key) {
  if (g_asking_leave) {
    g_asking_leave = false;
    if (LeaveAnswer(key)) hangup();
  } else if (AsksToLeave(key)) {
    g_asking_leave = true;
  } else {
    return;
  }
  ShowNotice();
}

// --- Leaving and coming back -----------------------------------------------------------------

void LeaveCurses() {
  if (g_hangup_signal) {
    // A terminal that went away, or stopped reading, must not keep the process from ending:
    // SIGALRM's default action ends it if letting go of the terminal blocks.
    Catch(SIGALRM, SIG_DFL, 0);
    alarm(kHangupGraceSeconds);
  }
  if (g_curses_on) {
    keypad(stdscr, FALSE);
    endwin();
    g_curses_on = false;
  }
  g_restore_len = 0;
  // After a hangup there is no output worth waiting for.
  if (g_have_saved) tcsetattr(STDIN_FILENO, g_hangup_signal ? TCSANOW : TCSADRAIN, &g_saved_modes);
}

void EnterCurses() {
  keypad(stdscr, TRUE);
  g_curses_on = true;
  g_restore_len = 0;
  for (const char* cap : {"rmkx", "sgr0", "cnorm", "rmcup"}) AppendCapability(cap);
  if (g_mouse_wanted) AppendMouseOff();
  g_cursor_visibility = -1;
  g_full_redraw = true;
}

// Ctrl-Z: give the shell its terminal back and stop the way the terminal driver would stop
// the job; on `fg` take the terminal again. The caller presents the whole screen.
void Suspend() {
  LeaveCurses();
  Catch(SIGTSTP, SIG_DFL, 0);
  kill(0, SIGTSTP);
  Catch(SIGTSTP, OnStopSignal, 0);
  g_stop_signal = 0;
  reset_prog_mode();
  EnterCurses();
}

void StopAtExit() { LeaveCurses(); }

}  // namespace

const char* NcursesTerminal::start(bool take_mouse) {
  g_mouse_wanted = take_mouse && MouseByDefault(std::getenv("TERM"), std::getenv("TMUX"),
                                                std::getenv("QAV_MOUSE"));
  if (!isatty(STDIN_FILENO)) return "qav: standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "qav: standard output is not a terminal";
  if (tcgetattr(STDIN_FILENO, &g_saved_modes) != 0) return "qav: cannot read the terminal's modes";
  g_have_saved = true;
  // Our handlers go in before ncurses starts, so that it installs none of its own for these.
  // Without SA_RESTART they end the wait for a key, and the key loop acts on them.
  for (int sig : kHangupSignals) Catch(sig, OnHangupSignal, 0);
  Catch(SIGTSTP, OnStopSignal, 0);

  // The terminal type is tried on its own first: a failing newterm leaks memory in ncurses.
  static char reason[160];
  auto refuse = [](const char* what) {
    const char* type = std::getenv("TERM");
    std::snprintf(reason, sizeof reason, "qav: terminal type '%.64s' (TERM) %s", type ? type : "", what);
    g_have_saved = false;
    return reason;
  };
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return refuse("is not known");
  const char* cup = tigetstr("cup");
  bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressable) return refuse("cannot place the cursor");
  if (newterm(nullptr, stdout, stdin) == nullptr) return refuse("cannot be started");
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  SetUpColors();
  SetUpGlyphs();
  if (g_mouse_wanted) {
    mouseinterval(0);
    if (mousemask(kMouseReports, nullptr) == 0) g_mouse_wanted = false;  // no mouse here
  }
  AskToGrow();
  // Until the screen has once been left and taken back, ncurses flushes its output at every
  // cursor move, and a frame goes out in dozens of writes. Leaving it now, before anything is
  // drawn, makes each frame one write (or as many as ncurses' buffer of one screen needs); the
  // first frame takes the screen back.
  endwin();
  reset_prog_mode();
  EnterCurses();
  for (int sig : kFatalSignals) Catch(sig, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  std::atexit(StopAtExit);
  return nullptr;
}

void NcursesTerminal::stop() { LeaveCurses(); }

int NcursesTerminal::read_key(const Frame& frame) {
  Present(frame);
  for (;;) {
    int key = NextKey();
    if (key == kResizeEvent) {
      // Nothing to do when the screen was presented for this size already: tmux reports a
      // resize on attach, detach and pane switches even when the size stays.
      if (COLS == g_shown_cols && LINES == g_shown_lines && g_notice == TooSmall()) continue;
      g_full_redraw = true;
      Present(frame);
    } else if (key == kSuspendKey) {
      Suspend();
      Present(frame);
    } else if (!g_notice) {
      g_key_time = NowMs();
      return key;
    } else {
      NoticeKey(key);  // while the notice shows, keys would act on a screen nobody sees
    }
  }
}

MouseEvent NcursesTerminal::mouse() const { return g_mouse; }

int64_t NcursesTerminal::key_time_ms() const { return g_key_time; }

int64_t NcursesTerminal::now_ms() const { return NowMs(); }

void NcursesTerminal::present(const Frame& frame) { Present(frame); }

bool NcursesTerminal::wait_for_key(int timeout_ms) {
  // ncurses reads the terminal a character at a time, so what it holds back is never a whole
  // key that the terminal no longer shows as waiting.
  return WaitForInput(timeout_ms < 0 ? 0 : timeout_ms) != Wait::kTimeout;
}

}  // namespace platform
