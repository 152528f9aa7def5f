// The radio message editor: its screen, the editing of each field and the raw dump.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/messages.h"
#include "editors/messages_fixture.h"
#include "scrn/console.h"
#include "scrn/keyhelp.h"

using namespace qavtest;

namespace {

// Below the frame the screen is blank but for the bottom row, which names the screen's keys
// (F1 is the raw bytes here, so the keys help is on ?).
void ExpectBlankBelowTheFrameAndTheKeyLine() {
  // The editor's frame takes rows 2 to 8, so row 9 is the first below it. Passing this after a
  // pop-up list or the keys help has closed shows that nothing of it was left behind.
  for (int row = 9; row <= 24; ++row) EXPECT_EQ(ScreenRow(row), std::string(80, ' ')) << row;
  const std::string keys = KeysLine(KeysOf(KeyScreen::radio_message));
  EXPECT_NE(keys.find("F1 raw bytes"), std::string::npos);
  EXPECT_NE(keys.find("? keys"), std::string::npos);
  // The key line is padded to 79 columns and the last cell stays blank. It must not be longer than
  // 79 characters: the subtraction is unsigned and would wrap to a huge padding length.
  EXPECT_EQ(ScreenRow(25), keys + std::string(79 - keys.size(), ' ') + " ");
  EXPECT_EQ(AttrAt(1, 25), ATTR(WHITE, BLUE));
}

// The record is the only one in a block of exactly its size, so that a read or write past its
// last field shows under the sanitizers.
class Record {
 public:
  // The block comes from MissionAlloc because the destructor returns it with MissionFree; the two
  // must stay paired.
  explicit Record(const MESSAGE& m) : m_(static_cast<MESSAGE*>(MissionAlloc(sizeof(MESSAGE)))) {
    *m_ = m;
  }
  ~Record() { MissionFree(m_); }
  // A copy would hold the same pointer, and the second destructor would free the block again.
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  MESSAGE* get() { return m_; }

 private:
  MESSAGE* m_;
};

// Keys and checks have to be queued on the terminal before this call, since the script plays out
// inside ModMessage. The scope ends with the return, and the tests then look at the record.
int RunEditor(ScriptedTerminal& t, MESSAGE* m) {
  TerminalScope scope(t);
  return ModMessage(m);
}

// Keys that choose entry i of a pick list, which opens on its first entry.
// Entry i of a list, which opens on the value stored: Home first.
void Choose(std::vector<int>& keys, int i) {
  // Home makes the result independent of the stored value the list opens on. For i = 2 the keys
  // are Home, Down, Down, Enter, which takes the third entry.
  keys.push_back(kHome);
  keys.insert(keys.end(), i, kDown);
  keys.push_back(kEnter);
}

void Keys(ScriptedTerminal& t, const std::vector<int>& keys) {
  for (int k : keys) t.Key(k);
}

// The record starts uninitialised, so its contents are what ClearMessage writes. RawDumpLines
// lists them: both condition types are 1, the other numbers 0 and the texts empty.
MESSAGE Fresh() {
  MESSAGE m;
  ClearMessage(&m);
  return m;
}

// A SEND is condition, type, target, with a target counted from 0: {2, 1, 2} reads as Destroyed,
// flight group, third group, hence "FG 3 Destroyed". An operator of 2 is shown as OR, just as 1
// is.
TEST(ModMessage, ScreenOfValuesAndLabels) {
  // Three groups give target 2 a group to name. The mission itself holds no message, as the editor
  // works on the record it is handed.
  MakeMessages(3, 0);
  MESSAGE m = NumberedMessage(0);
  m.send1 = SEND{2, 1, 2};
  m.send_or = 2;
  m.send2 = SEND{3, 2, 0};
  Record r(m);
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenRow(1), std::string(80, ' '));  // no title line
    EXPECT_EQ(CharAt(1, 2), 0xDA);
    EXPECT_EQ(CharAt(80, 2), 0xBF);
    EXPECT_EQ(CharAt(1, 8), 0xC0);
    EXPECT_EQ(CharAt(80, 8), 0xD9);
    EXPECT_EQ(CharAt(80, 5), 0xB3);
    EXPECT_EQ(AttrAt(1, 2), ATTR(WHITE, BLACK));
    ExpectBlankBelowTheFrameAndTheKeyLine();
    // NumberedMessage fills the bytes behind the terminator with a pattern that is never zero, so
    // the blank after "Text 1" shows that drawing stops at the terminator.
    EXPECT_EQ(ScreenText(2, 3, 17), " Message: Text 1 ");
    EXPECT_EQ(AttrAt(2, 3), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(12, 3), ATTR(LIGHTCYAN, BLACK));
    EXPECT_EQ(ScreenText(2, 4, 15), "Short ID: ID 1 ");
    EXPECT_EQ(AttrAt(2, 4), ATTR(WHITE, BLACK));
    EXPECT_EQ(ScreenText(2, 5, 30), "(1) Send When: FG 3 Destroyed ");
    EXPECT_EQ(ScreenText(2, 6, 18), "     OP:       OR ");
    EXPECT_EQ(ScreenText(2, 7, 28), "(2) Send When: X-W Attacked ");
  });
  t.Key(kUp);  // no wrap at the first field
  t.Check([] { EXPECT_EQ(AttrAt(2, 3), ATTR(YELLOW, BLUE)); });
  // With five fields, four Downs reach the last one from the first; the fifth is the one that must
  // not wrap.
  t.Keys({kDown, kDown, kDown, kDown, kDown});  // nor at the last
  t.Check([] {
    EXPECT_EQ(AttrAt(2, 7), ATTR(YELLOW, BLUE));
    EXPECT_EQ(AttrAt(2, 3), ATTR(WHITE, BLACK));
    EXPECT_EQ(AttrAt(2, 6), ATTR(WHITE, BLACK));
  });
  t.Key('?');  // the keys help, from this screen's page
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 8), "QAV keys");
    EXPECT_TRUE(ScreenHas("Radio message   Up/Down field"));
  });
  // One space for each help page brings the editor back. It then has to redraw what the help
  // covered and still highlight the last field.
  for (int page = 0; page < KeysHelpPages(); ++page) t.Key(' ');
  t.Check([] {
    EXPECT_EQ(AttrAt(2, 7), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(2, 3, 17), " Message: Text 1 ");
    ExpectBlankBelowTheFrameAndTheKeyLine();
  });
  t.Key(kEsc);
  EXPECT_EQ(RunEditor(t, r.get()), 0);
  EXPECT_EQ(cfg.unsaved(), 0);
  // Looking and moving must write nothing: even the stored operator 2 stays 2 and is not turned
  // into the 1 that a toggle would store.
  EXPECT_EQ(RecordBytes(*r.get()), RecordBytes(m));
}

TEST(ModMessage, EachFieldEditedChangesExactlyItsBytes) {
  // Typing stops two short of the field sizes of 64 and 16. The copies below take 63 and 15 bytes,
  // the characters and their terminator, so the last byte of each field must keep its old pattern.
  const std::string text62(62, 'a'), id14(14, 'b');
  struct Case {
    const char* what;
    MESSAGE start;
    std::vector<int> keys;  // from field 0, ending in the editor
    std::function<void(MESSAGE&)> expect;
  };
  // Joins fixed opening keys with those that a callback appends, so that Choose can be used inside
  // the table. A null callback leaves just the opening keys.
  auto keys = [](std::initializer_list<int> head, std::function<void(std::vector<int>&)> more) {
    std::vector<int> k(head);
    if (more) more(k);
    return k;
  };
  std::vector<Case> cases = {
      {"a text of 70 typed characters keeps 62", NumberedMessage(0),
       keys({kEnter, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace},
            [](std::vector<int>& k) { k.insert(k.end(), 70, 'a'); k.push_back(kEnter); }),
       [&text62](MESSAGE& m) { std::memcpy(m.text, text62.c_str(), 63); }},
      {"Esc in the text editor keeps the text", NumberedMessage(0),
       {kEnter, 'x', 'y', kEsc}, [](MESSAGE&) {}},
      {"a short identifier of 20 typed characters keeps 14", NumberedMessage(0),
       keys({kDown, kEnter, kBackspace, kBackspace, kBackspace, kBackspace},
            [](std::vector<int>& k) { k.insert(k.end(), 20, 'b'); k.push_back(kEnter); }),
       [&id14](MESSAGE& m) { std::memcpy(m.short_id, id14.c_str(), 15); }},
      {"send1: Destroyed of group 3", Fresh(),
       keys({kDown, kDown, kEnter}, [](std::vector<int>& k) {
         // Two Downs reach the first condition, and Enter opens its action, type and target lists
         // in turn. The index chosen in each is the value stored, here 2, 1, 2.
         Choose(k, 2);  // Destroyed
         Choose(k, 1);  // Flight Group
         Choose(k, 2);  // the third group
       }),
       [](MESSAGE& m) { m.send1 = SEND{2, 1, 2}; }},
      {"send1: Always skips type and target", [] {
         // Type 7 and target 9 are there to be seen surviving: choosing Always ends the edit after
         // the first list, so just the condition changes, from 3 to 0.
         MESSAGE m = Fresh();
         m.send1 = SEND{3, 7, 9};
         return m;
       }(),
       keys({kDown, kDown, kEnter}, [](std::vector<int>& k) { Choose(k, 0); }),
       [](MESSAGE& m) { m.send1 = SEND{0, 7, 9}; }},
      {"send1: Esc in the action list keeps it and goes on to the type", [] {
         // Esc leaves condition 4 alone but does not end the edit, so the type and target lists
         // still follow. Type 5 is chosen again and the target goes from 0 to 1.
         MESSAGE m = Fresh();
         m.send1 = SEND{4, 5, 0};
         return m;
       }(),
       keys({kDown, kDown, kEnter, kEsc}, [](std::vector<int>& k) {
         Choose(k, 5);  // IFF code
         Choose(k, 1);  // Imperial
       }),
       [](MESSAGE& m) { m.send1 = SEND{4, 5, 1}; }},
      {"send1: Esc in the chooser names the first group", [] {
         // The three Escs answer the action, type and group lists. The first two keep 2 and 1, but
         // the third does not keep target 2: it stores 0.
         MESSAGE m = Fresh();
         m.send1 = SEND{2, 1, 2};
         return m;
       }(),
       keys({kDown, kDown, kEnter, kEsc, kEsc, kEsc}, nullptr),
       [](MESSAGE& m) { m.send1 = SEND{2, 1, 0}; }},
      {"send2: None asks for its type like any condition; GLOBAL takes no target", [] {
         // Target 6 is preset so that an unwanted write would show. None is action 10 and, unlike
         // Always, goes on to the type list; GLOBAL, type 7, then ends the edit with the target
         // untouched.
         MESSAGE m = Fresh();
         m.send2.target = 6;
         return m;
       }(),
       keys({kDown, kDown, kDown, kDown, kEnter}, [](std::vector<int>& k) {
         Choose(k, 10);  // None
         Choose(k, 7);   // GLOBAL
       }),
       [](MESSAGE& m) { m.send2 = SEND{10, 7, 6}; }},
      {"send2: a craft type", Fresh(),
       keys({kDown, kDown, kDown, kDown, kEnter}, [](std::vector<int>& k) {
         Choose(k, 3);  // Attacked
         Choose(k, 2);  // Ship Type
         Choose(k, 4);  // DepShip 4
       }),
       [](MESSAGE& m) { m.send2 = SEND{3, 2, 4}; }},
      {"the operator: a stored 2 becomes 0, then 1", [] {
         // Any move away from 2 starts at AND: the screen shows 2 as OR, so the toggle gives 0.
         // From a fresh record the steps are 0, 1, 0.
         MESSAGE m = Fresh();
         m.send_or = 2;
         return m;
       }(),
       {kDown, kDown, kDown, kEnter}, [](MESSAGE& m) { m.send_or = 0; }},
      {"the operator toggled twice", Fresh(), {kDown, kDown, kDown, kEnter, kEnter},
       [](MESSAGE& m) { m.send_or = 0; }},
      {"the operator toggled once", Fresh(), {kDown, kDown, kDown, kEnter},
       [](MESSAGE& m) { m.send_or = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMessages(3, 0);
    Record r(c.start);
    ScriptedTerminal t;
    Keys(t, c.keys);
    t.Key(kEsc);
    EXPECT_EQ(RunEditor(t, r.get()), 0);
    // A list that opens too often or too seldom shifts the meaning of the later keys, which may
    // still give the right bytes. Counting the keys left catches an editor that ended early.
    EXPECT_EQ(t.keys_left(), 0u);
    // The expected record begins as a copy of the start and gets just the case's change, so a
    // stray write to another field fails the byte comparison.
    MESSAGE expected = c.start;
    c.expect(expected);
    EXPECT_EQ(RecordBytes(*r.get()), RecordBytes(expected));
  }
}

TEST(ModMessage, ConditionsShowWhatWasChosen) {
  MakeMessages(3, 0);
  Record r(Fresh());
  ScriptedTerminal t;
  t.Keys({kDown, kDown, kEnter});
  t.Check([] {
    EXPECT_EQ(ScreenText(16, 14, 6), "Action");
  });
  // Takes entry 1, Created, and the next step entry 1 of the types, the flight group. That type
  // brings up the group chooser in its own window.
  t.Keys({kHome, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(16, 14, 11), "Depend Type"); });
  t.Keys({kHome, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(43, 5, 13), " FLIGHT GRPS "); });
  // Esc in the chooser stores group 0, so the condition reads "FG 1". The blanks after it and
  // below the frame show that the three windows have been cleared away.
  t.Key(kEsc);
  t.Check([] {
    EXPECT_EQ(ScreenText(17, 5, 14), "FG 1 Created  ");
    ExpectBlankBelowTheFrameAndTheKeyLine();
  });
  t.Keys({kDown, kEnter});
  // OR is one letter shorter than the AND it replaces, so the blank in the third cell shows that
  // the D was erased.
  t.Check([] { EXPECT_EQ(ScreenText(17, 6, 3), "OR "); });
  t.Key(kEnter);
  t.Check([] { EXPECT_EQ(ScreenText(17, 6, 3), "AND"); });
  t.Key(kEsc);
  EXPECT_EQ(RunEditor(t, r.get()), 0);
}

TEST(ModMessage, TextsThatFillTheirFieldsAreShownAndKeptWhole) {
  MakeMessages(1, 0);
  MESSAGE m = NumberedMessage(0);
  // All 64 and 16 bytes are filled, leaving no terminator. Reading has to stop by the field's
  // size, which the blank in the cell after each text confirms.
  std::memset(m.text, 'T', sizeof m.text);
  std::memset(m.short_id, 'S', sizeof m.short_id);
  Record r(m);
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(12, 3, 65), std::string(64, 'T') + " ");
    EXPECT_EQ(ScreenText(12, 4, 17), std::string(16, 'S') + " ");
  });
  // The limit of 62 and 14 typed characters must not trim what is already stored: accepting an
  // unchanged text keeps the whole 64 or 16.
  t.Keys({kEnter, kEnter, kDown, kEnter, kEnter});  // both fields, Enter without a change
  t.Check([] { EXPECT_EQ(ScreenText(12, 4, 17), std::string(16, 'S') + " "); });
  // Removing the last of 64 characters leaves 63 and makes room for a terminator at index 63, the
  // single byte that differs afterwards.
  t.Keys({kUp, kEnter, kEnd, kBackspace, kEnter});  // one character less
  t.Key(kEsc);
  EXPECT_EQ(RunEditor(t, r.get()), 0);
  MESSAGE expected = m;
  expected.text[63] = '\0';
  EXPECT_EQ(RecordBytes(*r.get()), RecordBytes(expected));
}

TEST(ModMessage, RawDumpLines) {
  struct Case {
    const char* what;
    MESSAGE m;
    std::vector<std::string> lines;
  };
  MESSAGE ones;
  // With all bits set the widths and signs become visible: the A1 and A2 bytes print as 255 (FFH),
  // the 16-bit fields as -1 (FFFFH), and both texts run to the end of their fields.
  std::memset(&ones, 0xFF, sizeof ones);
  const std::string ff_text(64, '\xFF'), ff_id(16, '\xFF');
  const Case cases[] = {
      {"a fresh record", Fresh(),
       {"  A1: 0 (00H)", "  A2: 0 (00H)", " MSG: ", " S1A: 0 (00H)", " S1D: 1 (01H)",
        "S1DO: 0 (00H)", "LOGI: 0 (00H)", " S2A: 0 (00H)", " S2D: 1 (01H)", "S2DO: 0 (00H)",
        "  C2: 0 (00H)", "SHRT: "}},
      {"a record of 0xFF bytes", ones,
       {"  A1: 255 (FFH)", "  A2: 255 (FFH)", " MSG: " + ff_text, " S1A: -1 (FFFFH)",
        " S1D: -1 (FFFFH)", "S1DO: -1 (FFFFH)", "LOGI: -1 (FFFFH)", " S2A: -1 (FFFFH)",
        " S2D: -1 (FFFFH)", "S2DO: -1 (FFFFH)", "  C2: -1 (FFFFH)", "SHRT: " + ff_id}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMessages(1, 0);
    Record r(c.m);
    ScriptedTerminal t;
    t.Key(kF1);
    t.Check([&c] {
      EXPECT_EQ(ScreenText(1, 10, 17), "RAW MESSAGE DUMP ");
      EXPECT_EQ(ScreenText(1, 11, 17), std::string(16, '\xC4') + " ");
      // The twelve lines take rows 12 to 23. Each is compared over all 80 columns, so its tail
      // must be blank, and a case has to supply exactly twelve strings.
      for (int i = 0; i < 12; ++i) {
        const std::string& line = c.lines[i];
        EXPECT_EQ(ScreenText(1, 12 + i, 80), line + std::string(80 - line.size(), ' '))
            << "line " << i + 1;
        EXPECT_EQ(AttrAt(1, 12 + i), ATTR(WHITE, BLACK));
      }
      EXPECT_EQ(ScreenRow(24), std::string(80, ' '));
    });
    t.Key(kDown);  // consumed by the dump
    t.Check([] {
      EXPECT_EQ(AttrAt(2, 3), ATTR(YELLOW, BLUE));  // still on the first field
      EXPECT_EQ(ScreenText(1, 10, 16), "RAW MESSAGE DUMP");
    });
    // This second Down is the first to reach the editor, so the highlight goes to row 4 while the
    // dump stays on the screen.
    t.Key(kDown);  // Up and Down redraw only the labels
    t.Check([] {
      EXPECT_EQ(AttrAt(2, 4), ATTR(YELLOW, BLUE));
      EXPECT_EQ(ScreenText(1, 10, 16), "RAW MESSAGE DUMP");
    });
    t.Key('!');  // an ordinary key redraws the values
    t.Check([] { EXPECT_EQ(ScreenRow(10), std::string(80, ' ')); });
    t.Key(kEsc);
    EXPECT_EQ(RunEditor(t, r.get()), 0);
    EXPECT_EQ(RecordBytes(*r.get()), RecordBytes(c.m));
    EXPECT_EQ(cfg.unsaved(), 0);
  }
}

}  // namespace
