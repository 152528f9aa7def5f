#include "platform/ncurses_keys.h"

#include <curses.h>

#include <string_view>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal.h"

namespace platform {
namespace {

constexpr int Ext(int scan) { return kExtendedKey | scan; }

#define BIND(key, dos) KeyBinding{key, #key, dos}
constexpr KeyBinding kFunctionKeys[] = {
    BIND(KEY_UP, Ext(keys::kUp)),
    BIND(KEY_DOWN, Ext(keys::kDown)),
    BIND(KEY_LEFT, Ext(keys::kLeft)),
    BIND(KEY_RIGHT, Ext(keys::kRight)),
    BIND(KEY_HOME, Ext(keys::kHome)),
    BIND(KEY_END, Ext(keys::kEnd)),
    BIND(KEY_PPAGE, Ext(keys::kPgUp)),
    BIND(KEY_NPAGE, Ext(keys::kPgDn)),
    BIND(KEY_IC, Ext(keys::kIns)),
    BIND(KEY_DC, Ext(keys::kDel)),
    BIND(KEY_F(1), Ext(keys::kF1)),
    BIND(KEY_F(2), Ext(keys::kF2)),
    BIND(KEY_F(3), Ext(keys::kF3)),
    BIND(KEY_F(5), Ext(keys::kF5)),
    BIND(KEY_F(6), Ext(keys::kF6)),
    // Shift-Up and Shift-Down, as the terminal description names them ("scroll reverse" and
    // "scroll forward").
    BIND(KEY_SR, Ext(keys::kShiftUp)),
    BIND(KEY_SF, Ext(keys::kShiftDown)),
    BIND(KEY_BTAB, Ext(keys::kShiftTab)),
    BIND(KEY_ENTER, keys::kEnter),
    BIND(KEY_BACKSPACE, keys::kBackspace),
    // Keypad keys some terminals send for Home, End, PgUp and PgDn.
    BIND(KEY_A1, Ext(keys::kHome)),
    BIND(KEY_C1, Ext(keys::kEnd)),
    BIND(KEY_A3, Ext(keys::kPgUp)),
    BIND(KEY_C3, Ext(keys::kPgDn)),
};
#undef BIND

// Sequences the terminal description may not name, by what follows the ESC: what xterm (and
// the terminals that follow it) sends for the cursor, editing and function keys, in both cursor
// modes, with the forms of the VT220, rxvt and the Linux console; and Shift-Up and Shift-Down
// with xterm's modifier parameter (2 is Shift), in CSI and in SS3 form, and as rxvt sends them;
// Shift-Tab as xterm sends it.
// A terminal whose TERM names an older description (vt100, xterm-mono) still sends these.
// F4 and F7 to F12 are read too, and dropped as the program has no use for them.
struct KnownSequence {
  std::string_view after_esc;
  int dos_key;
};
constexpr KnownSequence kKnownSequences[] = {
    {"[A", Ext(keys::kUp)},         {"OA", Ext(keys::kUp)},
    {"[B", Ext(keys::kDown)},       {"OB", Ext(keys::kDown)},
    {"[C", Ext(keys::kRight)},      {"OC", Ext(keys::kRight)},
    {"[D", Ext(keys::kLeft)},       {"OD", Ext(keys::kLeft)},
    {"[H", Ext(keys::kHome)},       {"OH", Ext(keys::kHome)},
    {"[1~", Ext(keys::kHome)},      {"[7~", Ext(keys::kHome)},
    {"[F", Ext(keys::kEnd)},        {"OF", Ext(keys::kEnd)},
    {"[4~", Ext(keys::kEnd)},       {"[8~", Ext(keys::kEnd)},
    {"[2~", Ext(keys::kIns)},       {"[3~", Ext(keys::kDel)},
    {"[5~", Ext(keys::kPgUp)},      {"[6~", Ext(keys::kPgDn)},
    {"OP", Ext(keys::kF1)},         {"[11~", Ext(keys::kF1)},     {"[[A", Ext(keys::kF1)},
    {"OQ", Ext(keys::kF2)},         {"[12~", Ext(keys::kF2)},     {"[[B", Ext(keys::kF2)},
    {"OR", Ext(keys::kF3)},         {"[13~", Ext(keys::kF3)},     {"[[C", Ext(keys::kF3)},
    {"OS", kNoKey},                 {"[14~", kNoKey},             {"[[D", kNoKey},  // F4
    {"[15~", Ext(keys::kF5)},       {"[[E", Ext(keys::kF5)},
    {"[17~", Ext(keys::kF6)},
    {"[18~", kNoKey}, {"[19~", kNoKey}, {"[20~", kNoKey},  // F7 to F9
    {"[21~", kNoKey}, {"[23~", kNoKey}, {"[24~", kNoKey},  // F10 to F12
    {"OM", keys::kEnter},           // the keypad's Enter in application mode
    {"[1;2A", Ext(keys::kShiftUp)}, {"[1;2B", Ext(keys::kShiftDown)},
    {"O2A", Ext(keys::kShiftUp)},   {"O2B", Ext(keys::kShiftDown)},
    {"[a", Ext(keys::kShiftUp)},    {"[b", Ext(keys::kShiftDown)},
    {"[Z", Ext(keys::kShiftTab)},
};

constexpr uint32_t kCtrlZ = 26;
constexpr uint32_t kDelete = 127;  // what most terminals send for Backspace

}  // namespace

std::span<const KeyBinding> FunctionKeys() { return kFunctionKeys; }

int DosKeyFromCurses(bool function_key, uint32_t code) {
  if (function_key) {
    for (const KeyBinding& b : kFunctionKeys)
      if (static_cast<uint32_t>(b.curses_key) == code) return b.dos_key;
    return kNoKey;
  }
  if (code == kCtrlZ) return kSuspendKey;
  if (code == '\r' || code == '\n') return keys::kEnter;
  if (code == kDelete || code == keys::kBackspace) return keys::kBackspace;
  // Everything else is a character: typed in code page 437 where it has one, else dropped.
  return cp437::FromUnicode(code);
}

bool EscapeSequence::Feed(uint32_t ch) {
  if (++length_ > kLongestSequence) return true;
  if (text_.size() < kKeptCharacters) text_.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
  switch (state_) {
    case kStart:
      switch (ch) {
        case '[': state_ = kCsiFirst; return false;
        case 'O': state_ = kSs3; return false;
        case ']': case 'P': case '_': case '^': state_ = kString; return false;
        case 27: return false;  // Alt prefix: the sequence starts again
        default: return true;   // Alt+key
      }
    case kCsiFirst:
      if (ch == '[') {  // the Linux console's F1-F5: ESC [ [ letter
        state_ = kOneMore;
        return false;
      }
      state_ = kCsi;
      [[fallthrough]];
    case kCsi:
      // Parameter and intermediate bytes go on; a final byte, or anything out of place, ends.
      return !(ch >= 0x20 && ch <= 0x3F);
    case kSs3:
      return !(ch >= 0x30 && ch <= 0x3F);  // some terminals put modifiers before the letter
    case kOneMore:
      return true;
    case kString:
      if (ch == 7) return true;
      if (ch == 27) state_ = kStringEsc;
      return false;
    case kStringEsc:
      return true;  // ESC \ ends the string; any other ESC x ends it as well
  }
  return true;
}

int EscapeSequence::Key() const {
  for (const KnownSequence& k : kKnownSequences)
    if (text_ == k.after_esc) return k.dos_key;
  return kNoKey;
}

int EscapeSequence::OnTimeout() const { return state_ == kStart ? keys::kEsc : kNoKey; }

int KeyReader::Character(uint32_t ch) {
  if (!in_sequence_) {
    if (ch != keys::kEsc) return DosKeyFromCurses(false, ch);
    seq_ = EscapeSequence();
    in_sequence_ = true;
    after_esc_ = false;
    return kNoKey;
  }
  if (ch == keys::kEsc && !after_esc_) {  // the first ESC was a key of its own
    seq_ = EscapeSequence();
    return keys::kEsc;
  }
  after_esc_ = true;
  if (!seq_.Feed(ch)) return kNoKey;
  in_sequence_ = false;  // complete: a key it names, or dropped whole
  return seq_.Key();
}

int KeyReader::FunctionKey(uint32_t code) {
  if (!in_sequence_) return DosKeyFromCurses(true, code);
  in_sequence_ = false;
  if (after_esc_) return kNoKey;  // inside a sequence: dropped with it
  held_ = DosKeyFromCurses(true, code);
  return keys::kEsc;
}

int KeyReader::TakeHeld() {
  const int key = held_;
  held_ = kNoKey;
  return key;
}

bool MouseByDefault(const char* term, const char* tmux, const char* force) {
  if (force != nullptr && *force != '\0') return true;
  const bool gnu_screen = term != nullptr && std::string_view(term).starts_with("screen") &&
                          (tmux == nullptr || *tmux == '\0');
  return !gnu_screen;
}

int KeyReader::Pause() {
  if (!in_sequence_) return kNoKey;
  in_sequence_ = false;
  return seq_.OnTimeout();
}

}  // namespace platform
