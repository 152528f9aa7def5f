// Keys as the real terminal library decodes them from what xterm and GNU screen send, with the
// terminal description that TERM names, and then the program's reader: bytes written to a
// pseudo-terminal, read back through ncurses.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/ncurses_keys.h"
#include "platform/terminal.h"

namespace {

using platform::kNoKey;

constexpr int Ext(int scan) { return platform::kExtendedKey | scan; }

// The keys that bytes typed into a terminal of the given type make, or nothing when that type
// is not known here. Reads as the editor's key loop does: a pause ends a sequence.
bool KeysThroughCurses(const char* term, const std::string& bytes, std::vector<int>* keys) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  FILE* in = fdopen(slave, "r");
  FILE* out = fdopen(dup(slave), "w");
  SCREEN* screen = newterm(term, out, in);
  if (screen == nullptr) {
    std::fclose(in);
    std::fclose(out);
    close(master);
    return false;
  }
  raw();
  noecho();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  EXPECT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  platform::KeyReader reader;
  for (int idle = 0; idle < 4;) {
    wint_t ch;
    const int r = wget_wch(stdscr, &ch);
    int key;
    if (r == ERR) {
      if (!reader.InSequence()) {
        ++idle;
        usleep(20000);
        continue;
      }
      key = reader.Pause();
    } else {
      key = r == KEY_CODE_YES ? reader.FunctionKey(ch) : reader.Character(ch);
    }
    if (key != kNoKey) keys->push_back(key);
    if (const int held = reader.TakeHeld(); held != kNoKey) keys->push_back(held);
  }
  endwin();
  delscreen(screen);
  std::fclose(in);
  std::fclose(out);
  close(master);
  return true;
}

TEST(TerminalKeys, XtermsKeysUnderOlderDescriptions) {
  // What xterm sends with the keypad in application mode (as the editor sets it), and the
  // normal-mode forms of the cursor keys, Home and End.
  const struct {
    const char* bytes;
    int key;
  } typed[] = {
      {"\x1bOA", Ext(keys::kUp)},      {"\x1bOB", Ext(keys::kDown)},
      {"\x1bOC", Ext(keys::kRight)},   {"\x1bOD", Ext(keys::kLeft)},
      {"\x1bOH", Ext(keys::kHome)},    {"\x1bOF", Ext(keys::kEnd)},
      {"\x1b[A", Ext(keys::kUp)},      {"\x1b[H", Ext(keys::kHome)},
      {"\x1b[F", Ext(keys::kEnd)},     {"\x1b[5~", Ext(keys::kPgUp)},
      {"\x1b[6~", Ext(keys::kPgDn)},   {"\x1b[2~", Ext(keys::kIns)},
      {"\x1b[3~", Ext(keys::kDel)},    {"\x1bOP", Ext(keys::kF1)},
      {"\x1bOQ", Ext(keys::kF2)},      {"\x1bOR", Ext(keys::kF3)},
      {"\x1b[15~", Ext(keys::kF5)},    {"\x1b[17~", Ext(keys::kF6)},
      {"\x1b[1;2A", Ext(keys::kShiftUp)}, {"\x1b[1;2B", Ext(keys::kShiftDown)},
  };
  // All typed in one go, each key followed by a letter.
  std::string bytes;
  std::vector<int> expected;
  for (const auto& t : typed) {
    bytes += std::string(t.bytes) + "x";
    expected.insert(expected.end(), {t.key, 'x'});
  }
  for (const char* term : {"vt100", "xterm-mono", "xterm"}) {
    std::vector<int> got;
    if (!KeysThroughCurses(term, bytes, &got)) GTEST_SKIP() << term << " is not known here";
    ASSERT_EQ(got.size(), expected.size()) << term;
    for (size_t i = 0; i < got.size(); i += 2)
      EXPECT_EQ(got[i], expected[i]) << term << " " << typed[i / 2].bytes + 1;
  }
}

TEST(TerminalKeys, EscAloneAndWithTheKeyGnuScreenSendsAfterIt) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"a lone Esc", "\x1b", {keys::kEsc}},
      {"Esc held back, then Down", "\x1b\x1bOB", {keys::kEsc, Ext(keys::kDown)}},
      {"Esc held back, then Down in normal mode", "\x1b\x1b[B", {keys::kEsc, Ext(keys::kDown)}},
      {"Esc held back, then Esc", "\x1b\x1b", {keys::kEsc, keys::kEsc}},
      {"Esc held back, then a letter's key", "\x1b\x1bOBy", {keys::kEsc, Ext(keys::kDown), 'y'}},
  };
  for (const auto& c : cases) {
    std::vector<int> got;
    if (!KeysThroughCurses("screen", c.bytes, &got)) GTEST_SKIP() << "screen is not known here";
    EXPECT_EQ(got, c.keys) << c.what;
  }
}

}  // namespace
