// How keys read from the terminal become the DOS key codes the program reads. Pure tables and
// a small parser, kept apart from the terminal so that they are tested without one.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Results of DosKeyFromCurses besides a key code.
constexpr int kNoKey = -1;       // not a key the program knows: dropped
constexpr int kSuspendKey = -2;  // Ctrl-Z: the terminal suspends the program

// A key as ncurses' get_wch delivers it: a function key code (KEY_UP, ...) when
// function_key, else a character (Unicode). Returns the DOS code (an ordinary key as its code,
// an extended key as kExtendedKey | scan code), kNoKey or kSuspendKey.
int DosKeyFromCurses(bool function_key, uint32_t code);

// The function keys the program knows, by their ncurses names.
struct KeyBinding {
  int curses_key;
  const char* name;  // the ncurses constant, e.g. "KEY_UP"
  int dos_key;
};
std::span<const KeyBinding> FunctionKeys();

// No real escape sequence has more characters after its ESC than this; reading stops there
// rather than swallow the keys after it.
constexpr int kLongestSequence = 64;

// Reads an escape sequence to its end, one character at a time after the ESC, so that a
// sequence the terminal description does not know is dropped whole instead of arriving as Esc
// and letters, unless it is one the program knows itself (xterm's keys, Shift-Up, Shift-Down).
// Knows CSI (ESC [ ... final), SS3 (ESC O x), the string sequences (OSC, DCS,
// APC, PM, ended by BEL or ESC \) and Alt+key (ESC x); an ESC right after the ESC is an
// Alt prefix.
class EscapeSequence {
 public:
  // Takes the next character; returns true when the sequence is complete.
  bool Feed(uint32_t ch);
  // The key a complete sequence names, or kNoKey for one to drop.
  int Key() const;
  // When no further character comes: the key the ESC stands for on its own (Esc, when nothing
  // but ESCs came), or kNoKey for a sequence cut short.
  int OnTimeout() const;

 private:
  enum State { kStart, kCsiFirst, kCsi, kSs3, kOneMore, kString, kStringEsc };
  static constexpr size_t kKeptCharacters = 8;  // enough for every sequence Key knows
  State state_ = kStart;
  int length_ = 0;
  std::string text_;  // the first characters after the ESC
};

// Turns what the terminal sends, as ncurses' get_wch hands it over, into keys: characters,
// function keys ncurses has decoded, and the pauses between them. An ESC starts an escape
// sequence, which is read to its end and dropped, or becomes its key when the program knows it;
// an ESC with a pause right after it is Esc. An ESC followed at once by another ESC or by a
// function key is Esc, and the next key that: GNU screen holds a lone Esc back until the next
// key comes, and then sends both together (ESC ESC O B for Esc and Down).
class KeyReader {
 public:
  // Each returns the key the input completes (a DOS code as DosKeyFromCurses gives it, or
  // kSuspendKey), or kNoKey.
  int Character(uint32_t ch);
  int FunctionKey(uint32_t code);
  // Nothing more has come: ends a sequence being read, as Esc when nothing but ESCs came.
  int Pause();
  // The key that came with an Esc in the same input, which the reader holds until it is
  // taken; kNoKey when none. Take it before giving the reader more input.
  int TakeHeld();

  // An escape sequence is being read.
  bool InSequence() const { return in_sequence_; }
  // It is, and nothing has come after its ESC yet.
  bool NothingAfterEsc() const { return in_sequence_ && !after_esc_; }

 private:
  EscapeSequence seq_;
  bool in_sequence_ = false;
  bool after_esc_ = false;
  int held_ = kNoKey;
};

// Whether the editor takes the mouse on this terminal unless told otherwise: not in GNU screen
// (TERM screen..., outside tmux, which sets TMUX), which holds a lone Esc back until the next
// key while a program takes the mouse; a non-empty QAV_MOUSE (force) takes it there too.
bool MouseByDefault(const char* term, const char* tmux, const char* force);

}  // namespace platform
