// Fuzz target of the key reader: whatever the terminal hands over (characters, function keys
// that ncurses decoded, pauses) gives only keys the program knows; between keys the reader
// passes every key through unchanged, inside an escape sequence it gives none (only a complete
// one may name an extended key), no sequence runs past its bound, and after a pause the reader
// is ready for the next key.
//
// Input bytes: 0xFF is a pause; 0xFE hi lo a function key of that code; 0xFD b1 b2 b3 a
// character of that code (Unicode and beyond); every other byte a character of its own value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/keys.h"
#include "platform/ncurses_keys.h"

namespace {

using platform::kNoKey;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "key reader: %s\n", what);
  std::abort();
}

bool KnownKey(int key) {
  if (key == kNoKey || key == platform::kSuspendKey || (key >= 0 && key <= 255)) return true;
  for (const platform::KeyBinding& b : platform::FunctionKeys())
    if (key == b.dos_key) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::KeyReader reader;
  int sequence_length = 0;  // inputs since the ESC of the sequence being read
  size_t i = 0;
  while (i < size) {
    const uint8_t b = data[i++];
    const bool was_in_sequence = reader.InSequence();
    int key;
    if (b == 0xFF) {
      key = reader.Pause();
      Require(key == kNoKey || key == keys::kEsc, "a pause gave a key other than Esc");
      Require(!reader.InSequence(), "a pause left a sequence open");
    } else if (b == 0xFE && i + 2 <= size) {
      const uint32_t code = static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
      i += 2;
      key = reader.FunctionKey(code);
      if (!was_in_sequence)
        Require(key == platform::DosKeyFromCurses(true, code), "a function key was changed");
      else if (key == keys::kEsc)  // right after the ESC: Esc, then the function key
        Require(reader.TakeHeld() == platform::DosKeyFromCurses(true, code),
                "the function key after an Esc was changed");
      else
        Require(key == kNoKey, "a function key in a sequence gave a key");
      Require(!reader.InSequence(), "a function key left a sequence open");
      Require(reader.TakeHeld() == kNoKey, "a key was held twice");
    } else {
      uint32_t ch = b;
      if (b == 0xFD && i + 3 <= size) {
        ch = static_cast<uint32_t>(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
        i += 3;
      }
      key = reader.Character(ch);
      if (was_in_sequence && ch == keys::kEsc && key == keys::kEsc) {
        // ESC ESC: the first is Esc, the second starts a sequence of its own.
        Require(reader.NothingAfterEsc(), "the second ESC did not start a sequence");
        sequence_length = 0;
      } else if (was_in_sequence || ch == keys::kEsc) {  // a few complete sequences name a key
        Require(key == kNoKey || (!reader.InSequence() && (key > 255 || key == keys::kEnter)),
                "a sequence gave a key");
      } else {
        Require(key == platform::DosKeyFromCurses(false, ch), "a character was changed");
      }
    }
    Require(KnownKey(key), "a key the program does not know");
    sequence_length = reader.InSequence() ? sequence_length + 1 : 0;
    Require(sequence_length <= platform::kLongestSequence + 1, "a sequence ran past its bound");
  }
  reader.Pause();
  Require(reader.Character('q') == 'q', "after a pause the next key did not come through");
  return 0;
}
