/*
 * Exercises the path from terminal input to DOS key codes, from the bottom up. DosKeyFromCurses
 * translates single characters and decoded function keys, EscapeSequence finds where a sequence
 * after ESC ends, and KeyReader combines characters, function keys and pauses into a stream of
 * keys. Both sequence classes keep state between calls, so input has to be fed in order and each
 * case starts with a new object. The choice of mouse use from environment values is checked as
 * well.
 */
#include "platform/ncurses_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/terminal.h"

namespace {

using platform::DosKeyFromCurses;
using platform::kNoKey;
using platform::kSuspendKey;

// Gives the expected value of an extended key: the scan code with the kExtendedKey flag set.
// Enter, Backspace, Tab and Esc are plain codes and do not go through it.
constexpr int Ext(int scan) { return platform::kExtendedKey | scan; }

TEST(CursesKeys, FunctionKeysBecomeDosCodes) {
  struct Case {
    std::string_view name;
    int dos;
  } cases[] = {
      {"KEY_UP", Ext(keys::kUp)},       {"KEY_DOWN", Ext(keys::kDown)},
      {"KEY_LEFT", Ext(keys::kLeft)},   {"KEY_RIGHT", Ext(keys::kRight)},
      {"KEY_HOME", Ext(keys::kHome)},   {"KEY_END", Ext(keys::kEnd)},
      {"KEY_PPAGE", Ext(keys::kPgUp)},  {"KEY_NPAGE", Ext(keys::kPgDn)},
      {"KEY_IC", Ext(keys::kIns)},      {"KEY_DC", Ext(keys::kDel)},
      {"KEY_F(1)", Ext(keys::kF1)},     {"KEY_F(2)", Ext(keys::kF2)},
      {"KEY_F(3)", Ext(keys::kF3)},     {"KEY_F(5)", Ext(keys::kF5)},
      {"KEY_F(6)", Ext(keys::kF6)},     {"KEY_SR", Ext(keys::kShiftUp)},
      {"KEY_SF", Ext(keys::kShiftDown)}, {"KEY_BTAB", Ext(keys::kShiftTab)},
      {"KEY_ENTER", keys::kEnter},      {"KEY_BACKSPACE", keys::kBackspace},
      {"KEY_A1", Ext(keys::kHome)},     {"KEY_C1", Ext(keys::kEnd)},
      {"KEY_A3", Ext(keys::kPgUp)},     {"KEY_C3", Ext(keys::kPgDn)},
  };
  // Keys are looked up by name, as their numbers belong to curses. The ASSERT stops the test
  // before a null pointer would be used.
  for (const Case& c : cases) {
    const platform::KeyBinding* found = nullptr;
    for (const platform::KeyBinding& b : platform::FunctionKeys())
      if (c.name == b.name) found = &b;
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(found->dos_key, c.dos) << c.name;
    EXPECT_EQ(DosKeyFromCurses(true, found->curses_key), c.dos) << c.name;
  }
}

TEST(CursesKeys, EachFunctionKeyIsBoundOnceAndOthersAreDropped) {
  std::set<int> codes;
  int highest = 0;
  for (const platform::KeyBinding& b : platform::FunctionKeys()) {
    // insert reports false in second when the code is already in the set, which means two rows
    // claim the same key.
    EXPECT_TRUE(codes.insert(b.curses_key).second) << b.name << " is bound twice";
    highest = std::max(highest, b.curses_key);
  }
  // Function keys the program has no use for (F4, mouse, keys beyond the table) are dropped,
  // as is a function key whose code happens to be that of an ordinary key.
  for (int code : {highest + 1, highest + 100, static_cast<int>('a'), 13, 27})
    if (!codes.count(code)) {
      // The two codes above highest cannot be in the table; the condition matters for 'a', 13 and
      // 27, which are skipped should the table ever bind them.
      EXPECT_EQ(DosKeyFromCurses(true, code), kNoKey) << code;
    }
}

TEST(CursesKeys, CharactersBecomeDosCodes) {
  // Characters beyond ASCII turn into their code page 437 bytes, so U+00E9 gives 130, and those
  // the page lacks, such as the euro sign, give kNoKey. Ctrl-C (3) passes through unchanged, while
  // Ctrl-Z (26) becomes the suspend key.
  struct Case {
    uint32_t ch;
    int dos;
  } cases[] = {
      {'\r', keys::kEnter},   {'\n', keys::kEnter},     {127, keys::kBackspace},
      {8, keys::kBackspace},  {'\t', keys::kTab},       {27, keys::kEsc},
      {'a', 'a'},             {'Z', 'Z'},               {' ', ' '},
      {'~', '~'},             {3, 3},                   {26, kSuspendKey},
      {0x00E9, 130},          {0x00C7, 128},            {0x00FF, 152},
      {0x00A0, 255},          {0x2592, 177},            {0x20AC, kNoKey},
      {0x4E2D, kNoKey},       {0x1F600, kNoKey},
  };
  for (const Case& c : cases) EXPECT_EQ(DosKeyFromCurses(false, c.ch), c.dos) << "U+" << std::hex << c.ch;
}

// Feeds what follows an ESC; returns how many characters the sequence took (0: not complete)
// and, for an incomplete one, what a pause would make of it.
struct Fed {
  size_t taken;
  // Has a meaning only when taken is 0; a complete sequence leaves it at kNoKey.
  int on_timeout;
};
// Stops at the first character for which Feed reports the end. For "[99~x" that is '~' at index 3,
// so taken is 4 and the x is never fed.
Fed FeedAll(std::string_view after_esc) {
  platform::EscapeSequence seq;
  for (size_t i = 0; i < after_esc.size(); ++i)
    if (seq.Feed(static_cast<unsigned char>(after_esc[i]))) return {i + 1, kNoKey};
  return {0, seq.OnTimeout()};
}

TEST(EscapeSequence, ReadsUnknownSequencesToTheirEndAndNoFurther) {
  struct Case {
    std::string_view after_esc;
    size_t taken;
  } cases[] = {
      {"[A", 2},             {"[99~x", 4},         {"[1;5Aq", 5},       {"[<0;12;5Mz", 9},
      {"[?1;2cz", 6},        {"[ q", 3},           {"OP", 2},           {"O5Pa", 3},
      {"[[A", 3},            {"xA", 1},            {"1", 1},            {"\x1b[Ab", 3},
      {"\x1bOPb", 3},        {"\x1bx", 2},         {"]0;title\x07z", 9}, {"]11;rgb:0/0/0\x1b\\z", 15},
      {"P1$r0m\x1b\\z", 8},  {"[\x01", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(FeedAll(c.after_esc).taken, c.taken) << c.after_esc;
}

TEST(EscapeSequence, APauseGivesEscOnlyWhenNothingButEscCame) {
  struct Case {
    std::string_view after_esc;
    int key;
  } cases[] = {
      {"", keys::kEsc}, {"\x1b", keys::kEsc}, {"[", kNoKey}, {"[1;", kNoKey},
      {"O", kNoKey},    {"]0;ti", kNoKey},    {"\x1b[", kNoKey},
  };
  for (const Case& c : cases) {
    Fed f = FeedAll(c.after_esc);
    // Has to hold for on_timeout to mean anything: a sequence that had ended would report kNoKey
    // without asking OnTimeout.
    EXPECT_EQ(f.taken, 0u) << c.after_esc;
    EXPECT_EQ(f.on_timeout, c.key) << c.after_esc;
  }
}

TEST(EscapeSequence, ARunawaySequenceEnds) {
  // Digits are parameters and never end a CSI sequence, so only a length limit can stop this one.
  // The test does not fix that limit: any end from the 1st to the 200th of the 201 characters
  // passes.
  std::string endless = "[" + std::string(200, '1');
  size_t taken = FeedAll(endless).taken;
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, endless.size());
}

// Input to the reader as the terminal hands it over: characters, decoded function keys, pauses.
struct Input {
  // Selects which KeyReader method gets the input; a pause carries no code, so its 0 is not read.
  enum Kind { kChar, kFunction, kPause } kind;
  uint32_t code;
};
constexpr Input C(uint32_t ch) { return {Input::kChar, ch}; }
constexpr Input F(uint32_t code) { return {Input::kFunction, code}; }
constexpr Input kPause{Input::kPause, 0};

TEST(KeyReader, DropsWholeSequencesAndKeepsTheKeysAroundThem) {
  int up = -1;
  for (const platform::KeyBinding& b : platform::FunctionKeys())
    if (std::string_view(b.name) == "KEY_UP") up = b.curses_key;
  // Where a key arrives decides its fate. A function key straight after ESC yields Esc and the
  // key, but after ESC [ it is dropped along with the broken sequence. A second ESC makes the
  // first a key of its own, and whatever follows is read as a new sequence, known or not.
  struct Case {
    const char* what;
    std::vector<Input> input;
    std::vector<int> keys;
  } cases[] = {
      {"plain keys", {C('a'), C(26), F(up), C('\r')}, {'a', kSuspendKey, Ext(keys::kUp), keys::kEnter}},
      {"ESC and a pause", {C(27), kPause, C('a')}, {keys::kEsc, 'a'}},
      {"ESC ESC and a pause", {C(27), C(27), kPause}, {keys::kEsc, keys::kEsc}},
      {"Alt+x", {C(27), C('x'), C('a')}, {'a'}},
      {"an unknown CSI", {C(27), C('['), C('9'), C('9'), C('~'), C('b')}, {'b'}},
      {"a CSI cut short", {C(27), C('['), C('1'), kPause, C('c')}, {'c'}},
      {"a function key inside a sequence", {C(27), C('['), F(up), C('d')}, {'d'}},
      {"an OSC string", {C(27), C(']'), C('0'), C(';'), C('t'), C(7), C('e')}, {'e'}},
      {"a pause between keys", {kPause, C('f'), kPause}, {'f'}},
      {"xterm's Shift-Up and Shift-Down",
       {C(27), C('['), C('1'), C(';'), C('2'), C('A'), C(27), C('['), C('1'), C(';'), C('2'),
        C('B')},
       {Ext(keys::kShiftUp), Ext(keys::kShiftDown)}},
      {"the same in SS3 form", {C(27), C('O'), C('2'), C('A')}, {Ext(keys::kShiftUp)}},
      {"rxvt's Shift-Up and Shift-Down", {C(27), C('['), C('a'), C(27), C('['), C('b')},
       {Ext(keys::kShiftUp), Ext(keys::kShiftDown)}},
      {"Ctrl-Up is still dropped", {C(27), C('['), C('1'), C(';'), C('5'), C('A'), C('g')},
       {'g'}},
      // GNU screen holds a lone Esc back and sends it with the next key.
      {"Esc with a decoded Down", {C(27), F(up), C('d')}, {keys::kEsc, Ext(keys::kUp), 'd'}},
      {"Esc with ESC O B", {C(27), C(27), C('O'), C('B')}, {keys::kEsc, Ext(keys::kDown)}},
      {"Esc with rxvt's Shift-Up", {C(27), C(27), C('['), C('a')},
       {keys::kEsc, Ext(keys::kShiftUp)}},
      {"Esc with an unknown sequence", {C(27), C(27), C('['), C('9'), C('~'), C('h')},
       {keys::kEsc, 'h'}},
  };
  for (const Case& c : cases) {
    // Shared between cases, a reader could carry an unfinished sequence into the next one.
    platform::KeyReader reader;
    std::vector<int> got;
    for (const Input& in : c.input) {
      const int key = in.kind == Input::kChar       ? reader.Character(in.code)
                      : in.kind == Input::kFunction ? reader.FunctionKey(in.code)
                                                    : reader.Pause();
      if (key != kNoKey) got.push_back(key);
      // One input can release two keys. The returned key is recorded first and the held one after
      // it, so ESC followed by a decoded Up must read Esc, Up. Held keys have to be collected
      // after every input to keep this order.
      if (const int held = reader.TakeHeld(); held != kNoKey) got.push_back(held);
    }
    EXPECT_EQ(got, c.keys) << c.what;
    // A reader still inside a sequence would swallow the start of the next key.
    EXPECT_FALSE(reader.InSequence()) << c.what;
  }
}

// What xterm sends for its keys, in both cursor modes, as sequences a terminal description may
// not name: read whole into their keys.
TEST(KeyReader, ReadsXtermsOwnSequences) {
  // Several spellings lead to one key, because the cursor mode and the terminal decide which is
  // sent: "[H", "OH" and "[1~" are all Home. Rows with kNoKey are well-formed sequences for keys
  // without a use here, such as F4 as "OS".
  struct Case {
    std::string_view after_esc;
    int key;
  } cases[] = {
      {"[A", Ext(keys::kUp)},     {"OA", Ext(keys::kUp)},      {"[B", Ext(keys::kDown)},
      {"OB", Ext(keys::kDown)},   {"[C", Ext(keys::kRight)},   {"OD", Ext(keys::kLeft)},
      {"[H", Ext(keys::kHome)},   {"OH", Ext(keys::kHome)},    {"[1~", Ext(keys::kHome)},
      {"[F", Ext(keys::kEnd)},    {"OF", Ext(keys::kEnd)},     {"[4~", Ext(keys::kEnd)},
      {"[2~", Ext(keys::kIns)},   {"[3~", Ext(keys::kDel)},    {"[5~", Ext(keys::kPgUp)},
      {"[6~", Ext(keys::kPgDn)},  {"OP", Ext(keys::kF1)},      {"[11~", Ext(keys::kF1)},
      {"OQ", Ext(keys::kF2)},     {"OR", Ext(keys::kF3)},      {"[13~", Ext(keys::kF3)},
      {"[15~", Ext(keys::kF5)},   {"[17~", Ext(keys::kF6)},    {"[[A", Ext(keys::kF1)},
      {"OS", kNoKey},             {"[19~", kNoKey},            {"[24~", kNoKey},
      {"OM", keys::kEnter},       {"[Z", Ext(keys::kShiftTab)},
  };
  for (const Case& c : cases) {
    platform::KeyReader reader;
    int key = reader.Character(27);
    for (const char ch : c.after_esc) {
      // Checks the result of the previous character, so that only the last one may give a key: for
      // "[15~" the ESC, '[', '1' and '5' must all give kNoKey before '~' gives F5.
      EXPECT_EQ(key, kNoKey) << c.after_esc;
      key = reader.Character(static_cast<unsigned char>(ch));
    }
    EXPECT_EQ(key, c.key) << c.after_esc;
    // Tells a dropped key from an unfinished one, since both give kNoKey.
    EXPECT_FALSE(reader.InSequence()) << c.after_esc;
  }
}

TEST(MouseByDefault, NotInGnuScreenUnlessAskedFor) {
  // A null pointer stands for a variable that is not set, and an empty string counts the same:
  // "screen" stays without a mouse whether tmux or force is null or empty.
  const struct {
    const char *term, *tmux, *force;
    bool mouse;
  } cases[] = {
      {"xterm-256color", nullptr, nullptr, true},
      {"screen", nullptr, nullptr, false},
      {"screen.xterm-256color", "", nullptr, false},
      {"screen", "/tmp/tmux-0/default,1,0", nullptr, true},  // tmux calls itself screen
      {"tmux-256color", nullptr, nullptr, true},
      {"screen", nullptr, "1", true},
      {"screen", nullptr, "", false},
      {nullptr, nullptr, nullptr, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::MouseByDefault(c.term, c.tmux, c.force), c.mouse)
        << (c.term ? c.term : "(none)") << " " << (c.tmux ? c.tmux : "-");
}

// Follows the reader through three states: idle, a lone ESC, and a sequence begun. NothingAfterEsc
// is true only in the second, so an idle reader gives false although nothing has come yet.
TEST(KeyReader, KnowsWhetherAnythingCameAfterTheEsc) {
  platform::KeyReader reader;
  EXPECT_FALSE(reader.NothingAfterEsc());
  reader.Character(27);
  EXPECT_TRUE(reader.InSequence());
  EXPECT_TRUE(reader.NothingAfterEsc());
  reader.Character('[');
  EXPECT_TRUE(reader.InSequence());
  EXPECT_FALSE(reader.NothingAfterEsc());
}

}  // namespace
