// The radio message list: its screen, the keys that move through it, adding and removing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editors/messages.h"
#include "editors/messages_fixture.h"
#include "scrn/console.h"
#include "scrn/twclass.h"

using namespace qavtest;

namespace {

// Each box is seven rows high, its corners at r and r + 6, so the three fill rows 2 to 22. The
// message's lines are at r + 1 to r + 5, with its number at column 76 of the last.
constexpr int kBoxRow[] = {2, 9, 16};
constexpr uint8_t kSelectedBox = ATTR(LIGHTRED, BLUE);
constexpr uint8_t kOtherBox = ATTR(WHITE, BLACK);

// As in the editor's tests, the script must be complete before this call, because the checks run
// while RadioMessages reads its keys.
int RunList(ScriptedTerminal& t) {
  TerminalScope scope(t);
  return RadioMessages();
}

// std::stoi throws on blank text, so a caller must know that digits are there.
int Number(const std::string& digits) { return std::stoi(digits); }

// What the screen says of the list: the selection from the title, the top from the number in
// the first box (-1 when it is empty), and which box is highlighted (-1 for none).
struct ListView {
  // Message numbers count from 0 here though the screen counts from 1. With message 4 alone in the
  // first box the view is {3, 3, 0}.
  int selected, top, lit;
  bool operator==(const ListView&) const = default;
};
// Lets a failed comparison print the three values by name in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const ListView& v) {
  return out << "{selected " << v.selected << ", top " << v.top << ", box " << v.lit << "}";
}

ListView ScreenView() {
  // The title starts " (02 of 05)", so its columns 3 and 4 hold the selected number; 02 becomes 1.
  ListView v{Number(ScreenText(3, 1, 2)) - 1, -1, -1};
  // An empty box has no number to convert, so the label is tested first. Row 7 is the first box's
  // last line, kBoxRow[0] + 5.
  if (ScreenText(2, kBoxRow[0] + 1, 9) == " Message:") v.top = Number(ScreenText(76, 7, 2)) - 1;
  for (int k = 0; k < 3; ++k)
    if (AttrAt(1, kBoxRow[k]) == kSelectedBox) v.lit = k;
  return v;
}

// PgDn moves the selection on by three and puts it in the first box, but does nothing if that
// passes the end: with five messages {0, 0} goes to {3, 3}, while {3, 1} stays. End shows the last
// three messages, so with four it turns {3, 3} into {3, 1}. Up and Down scroll by one when the
// selection would leave the boxes.
TEST(RadioMessages, KeyRulesOverOneTwoFourAndFiveMessages) {
  struct Step {
    // The view expected after the key. Each step starts from the state the previous one left, so
    // inserting or removing one changes what the later ones must give.
    int key;
    int selected, top;
  };
  struct Case {
    int count;
    std::vector<Step> steps;
  } cases[] = {
      {1, {{kDown, 0, 0}, {kUp, 0, 0}, {kPgDn, 0, 0}, {kPgUp, 0, 0}, {kEnd, 0, 0},
           {kHome, 0, 0}}},
      {2, {{kEnd, 1, 0}, {kDown, 1, 0}, {kDown, 1, 0}, {kPgDn, 1, 0}, {kEnd, 1, 0},
           {kUp, 0, 0}, {kUp, 0, 0}, {kPgUp, 0, 0}}},
      {4, {{kPgDn, 3, 3}, {kPgDn, 3, 3}, {kPgUp, 0, 0}, {kEnd, 3, 1}, {kUp, 2, 1},
           {kUp, 1, 1}, {kUp, 0, 0}, {kDown, 1, 0}, {kDown, 2, 0}, {kDown, 3, 1},
           {kDown, 3, 1}, {kHome, 0, 0}, {kPgDn, 3, 3}, {kEnd, 3, 1}}},
      {5, {{kPgDn, 3, 3}, {kPgDn, 3, 3}, {kDown, 4, 3}, {kUp, 3, 3}, {kUp, 2, 2},
           {kPgUp, 0, 0}, {kEnd, 4, 2}, {kPgUp, 0, 0}, {kDown, 1, 0}, {kDown, 2, 0},
           {kDown, 3, 1}, {kPgDn, 3, 1}, {kUp, 2, 1}, {kPgUp, 0, 0}, {kEnd, 4, 2},
           {kHome, 0, 0}}},
  };
  for (const Case& c : cases) {
    MakeMessages(1, c.count);
    ScriptedTerminal t;
    t.Check([] { EXPECT_EQ(ScreenView(), (ListView{0, 0, 0})); });
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step s = c.steps[i];
      t.Key(s.key);
      // The check runs later, inside RunList, when this pass of the loop is over; the step and its
      // index are therefore captured by value. The case may be a reference, as it outlives the
      // run.
      t.Check([s, i, &c] {
        const int lit = s.selected - s.top;
        EXPECT_EQ(ScreenView(), (ListView{s.selected, s.top, lit}))
            << c.count << " messages, key " << i + 1;
      });
    }
    t.Key(kEsc);
    EXPECT_EQ(RunList(t), 1);
    EXPECT_EQ(t.keys_left(), 0u);
    EXPECT_EQ(cfg.unsaved(), 0);
  }
}

// The list takes what every list takes: a click on a box highlights its message and a second
// click opens it, the wheel moves, typing finds a message by its text.
TEST(RadioMessages, MouseAndTypingMoveAsInEveryList) {
  MakeMessages(1, 5);
  ScriptedTerminal t;
  t.Click(10, kBoxRow[1] + 2);
  t.Check([] { EXPECT_EQ(ScreenView(), (ListView{1, 0, 1})); });
  t.WheelDown();
  t.Check([] { EXPECT_EQ(ScreenView(), (ListView{2, 0, 2})); });
  t.Click(10, 24);  // the help line: no message
  // Typing in lower case finds "Text 5", message index 4. The list scrolls to top 2, which puts it
  // in the third box.
  t.Type("text 5");
  t.Check([] { EXPECT_EQ(ScreenView(), (ListView{4, 2, 2})); });
  t.Click(10, kBoxRow[2] + 1);  // the highlighted message: its editor, where F1 shows its bytes
  t.Key(kF1);
  t.Check([] { EXPECT_EQ(ScreenText(1, 10, 16), "RAW MESSAGE DUMP"); });
  // The first Esc is taken by the dump, which waits for a key, and the second leaves the editor.
  // The list must come back with its selection and scroll position unchanged.
  t.Keys({kEsc, kEsc});
  t.Check([] { EXPECT_EQ(ScreenView(), (ListView{4, 2, 2})); });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
}

TEST(RadioMessages, TheScreenOfTheFirstMessages) {
  MakeMessages(3, 2);
  msg[1].send1 = SEND{2, 1, 2};   // FG 3 Destroyed
  msg[1].send_or = 2;             // another tool's OR
  msg[1].send2 = SEND{1, 5, 1};   // IFF: Imperial Created
  // The mission has groups 0 to 2, so index 4 has no group to name. The screen shows its number,
  // counted from 1, in angle brackets: "FG <5>".
  msg[0].send2 = SEND{2, 1, 4};   // a group past the last
  ScriptedTerminal t;
  t.Key(kDown);
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 79), " (02 of 02)                 RADIO MESSAGES BUILDER" +
                                         std::string(29, ' '));
    EXPECT_EQ(AttrAt(1, 1), ATTR(GREEN, BLACK));
    EXPECT_EQ(AttrAt(79, 1), ATTR(GREEN, BLACK));
    // All three boxes get a frame although there are two messages. The highlight colours the whole
    // box, so a cell in its middle is tested along with the corner.
    for (int k = 0; k < 3; ++k) {
      const int r = kBoxRow[k];
      const uint8_t attr = k == 1 ? kSelectedBox : kOtherBox;
      EXPECT_EQ(CharAt(1, r), 0xDA);
      EXPECT_EQ(CharAt(2, r), 0xC4);
      EXPECT_EQ(CharAt(79, r), 0xC4);
      EXPECT_EQ(CharAt(80, r), 0xBF);
      for (int dy = 1; dy <= 5; ++dy) {
        EXPECT_EQ(CharAt(1, r + dy), 0xB3);
        EXPECT_EQ(CharAt(80, r + dy), 0xB3);
      }
      EXPECT_EQ(CharAt(1, r + 6), 0xC0);
      EXPECT_EQ(CharAt(80, r + 6), 0xD9);
      EXPECT_EQ(AttrAt(1, r), attr);
      EXPECT_EQ(AttrAt(40, r + 3), attr);
    }
    const int r = kBoxRow[1];
    EXPECT_EQ(ScreenText(2, r + 1, 16), " Message: Text 2");
    // Labels are white and values yellow. The selected box differs in its blue background, as the
    // same value in the first box, yellow on black, shows further down.
    EXPECT_EQ(AttrAt(2, r + 1), ATTR(WHITE, BLUE));
    EXPECT_EQ(AttrAt(12, r + 1), ATTR(YELLOW, BLUE));
    EXPECT_EQ(ScreenText(2, r + 2, 14), "Short ID: ID 2");
    EXPECT_EQ(ScreenText(2, r + 3, 31), "(1) Send When: FG 3 Destroyed  ");
    EXPECT_EQ(ScreenText(2, r + 4, 19), "      OP:      OR  ");
    EXPECT_EQ(ScreenText(2, r + 5, 37), "(2) Send When: IFF: Imperial Created ");
    EXPECT_EQ(ScreenText(76, r + 5, 2), "02");
    EXPECT_EQ(AttrAt(76, r + 5), ATTR(WHITE, BLUE));
    EXPECT_EQ(ScreenText(2, kBoxRow[0] + 3, 24), "(1) Send When: ALWAYS   ");
    EXPECT_EQ(ScreenText(2, kBoxRow[0] + 4, 18), "      OP:      AND");
    EXPECT_EQ(ScreenText(2, kBoxRow[0] + 5, 33), "(2) Send When: FG <5> Destroyed  ");
    EXPECT_EQ(AttrAt(12, kBoxRow[0] + 1), ATTR(YELLOW, BLACK));
    // The third box has no message, so nothing but blanks may stand between its side borders.
    EXPECT_EQ(ScreenText(1, kBoxRow[2] + 1, 80), "\xB3" + std::string(78, ' ') + "\xB3");
    EXPECT_EQ(ScreenRow(23), std::string(80, ' '));
    EXPECT_EQ(ScreenText(1, 24, 80),
              "   INS - Add Message         DEL - Remove Message      ENTER - Edit Message     ");
    EXPECT_EQ(AttrAt(4, 24), ATTR(WHITE, BLACK));
  });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
}

TEST(RadioMessages, TextsThatFillTheirFieldsStopAtTheFieldsEnd) {
  MakeMessages(1, 1);
  // Neither text has a terminator now, so the list too must stop at 64 and 16 characters; the
  // extra cell read after each has to be blank.
  std::memset(msg[0].text, 'T', sizeof msg[0].text);
  std::memset(msg[0].short_id, 'S', sizeof msg[0].short_id);
  ScriptedTerminal t;
  t.Check([] {
    EXPECT_EQ(ScreenText(12, 3, 65), std::string(64, 'T') + " ");
    EXPECT_EQ(ScreenText(12, 4, 17), std::string(16, 'S') + " ");
  });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
}

TEST(RadioMessages, AMissionWithoutMessagesTakesOnlyIns) {
  MakeMessages(1, 0);
  ScriptedTerminal t;
  // The view an empty list must return to after each refused key. The title counts the selection
  // from 1 even with no message, hence 01 of 00.
  auto empty = [] {
    EXPECT_EQ(ScreenText(1, 1, 11), " (01 of 00)");
    for (int r : kBoxRow) {
      EXPECT_EQ(CharAt(1, r), 0xDA);
      EXPECT_EQ(ScreenText(2, r + 1, 9), std::string(9, ' '));
    }
    EXPECT_EQ(AttrAt(1, 2), kSelectedBox);  // the first box, as if a message were there
  };
  t.Check(empty);
  t.Key(kEnter);  // nothing to edit
  t.Check(empty);
  t.Key(kDel);  // nothing to remove, the selection stays at 0
  t.Check([&empty] {
    empty();
    EXPECT_EQ(tie.messages, 0);
  });
  t.Keys({kEnter, kDel, kEnter});
  t.Check(empty);
  t.Key(kIns);
  t.Check([] { EXPECT_EQ(ScreenText(2, 5, 14), "(1) Send When:"); });  // the editor
  // Esc is how the editor is left, not a way to cancel: the untouched new message still joins the
  // list.
  t.Key(kEsc);
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 11), " (01 of 01)");
    EXPECT_EQ(ScreenText(2, 5, 21), "(1) Send When: ALWAYS");
    EXPECT_EQ(ScreenText(2, 6, 18), "      OP:      AND");
    EXPECT_EQ(ScreenText(2, 7, 21), "(2) Send When: ALWAYS");
  });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
  MESSAGE fresh;
  ClearMessage(&fresh);
  // The count is asserted, not just expected, because the comparison below reads msg[0]. The
  // mission and its header each hold a count, and adding has to raise both.
  ASSERT_EQ(tie.messages, 1);
  EXPECT_EQ(hdr.num_messages, 1);
  EXPECT_EQ(RecordBytes(msg[0]), RecordBytes(fresh));
}

TEST(RadioMessages, InsAppendsTheEditedMessageAndKeepsTheSelection) {
  MakeMessages(1, 3);
  // The bytes are copied out now since the list replaces the array when it grows. old_array is
  // later compared as an address and never read through.
  const std::string before = MessageBytes(0, 3);
  MESSAGE* const old_array = msg;
  ScriptedTerminal t;
  t.Keys({kDown, kIns});
  t.Check([] {
    EXPECT_EQ(tie.messages, 3);  // not in the list while it is edited
    EXPECT_EQ(ScreenText(2, 3, 9), " Message:");
  });
  t.Key(kEnter);
  t.Type("Incoming").Key(kEnter);
  t.Key(kEsc);
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 11), " (02 of 04)");
    EXPECT_EQ(AttrAt(1, kBoxRow[1]), kSelectedBox);
  });
  // End selects index 3 with top 1, so the new message appears in the third box.
  t.Key(kEnd);
  t.Check([] { EXPECT_EQ(ScreenText(12, kBoxRow[2] + 1, 9), "Incoming "); });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
  ASSERT_EQ(tie.messages, 4);
  EXPECT_EQ(hdr.num_messages, 4);
  EXPECT_NE(msg, old_array);
  EXPECT_EQ(MessageBytes(0, 3), before);
  // Built from a cleared record plus the typed text, so the comparison also covers the fields the
  // user never visited.
  MESSAGE expected;
  ClearMessage(&expected);
  std::strcpy(expected.text, "Incoming");
  EXPECT_EQ(RecordBytes(msg[3]), RecordBytes(expected));
}

TEST(RadioMessages, InsIsRefusedBeforeTheEditorOpensWhenThereIsNoRoom) {
  struct Case {
    const char* what;
    int buffer;       // trailing bytes that bring the mission near the bound
    int fail_alloc;   // the allocation that fails, 0 for none
    const char* notice;
  } cases[] = {
      {"the file would reach 65,536 bytes", 65536 - 456 - 292 - 2 * 90 - 84 - 818 - 90, 0,
       "NO ROOM FOR ANOTHER MESSAGE"},
      {"no memory for the larger array", 0, 1, "NOT ENOUGH MEMORY FOR A NEW MESSAGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMessages(1, 2);
    tie.goals_size = kGoalsSize;
    // The subtracted sizes come to 1920, so the first case sets 63616 and one more message would
    // reach 65,536 exactly. The value still fits 16 bits.
    tie.buffer_size = static_cast<uint16_t>(c.buffer);
    const std::string before = MessageBytes(0, 2);
    MESSAGE* const old_array = msg;
    ScriptedTerminal t;
    t.Key(kIns);
    // The title is still in place behind the notice, which shows that the refusal came before the
    // editor took over the screen.
    t.Check([&c] {
      EXPECT_TRUE(ScreenHas(c.notice));
      EXPECT_EQ(ScreenText(29, 1, 22), "RADIO MESSAGES BUILDER");  // over the list
    });
    t.Key('x');  // the notice's key
    t.Check([] { EXPECT_EQ(ScreenText(1, 1, 11), " (01 of 02)"); });
    t.Key(kEsc);
    // Armed right before the run so that the allocations of MakeMessages are not counted. With 1,
    // the first allocation of the run fails, which is the one for the larger array.
    FailNthAllocation(c.fail_alloc);
    EXPECT_EQ(RunList(t), 1);
    // Disarmed again so that a failure the run did not use up cannot hit the next case's setup.
    FailNthAllocation(0);
    // A refused Ins must leave no trace: both counts, the array's address, its bytes and the
    // unsaved state are as before.
    EXPECT_EQ(tie.messages, 2);
    EXPECT_EQ(hdr.num_messages, 2);
    EXPECT_EQ(msg, old_array);
    EXPECT_EQ(MessageBytes(0, 2), before);
    EXPECT_EQ(cfg.unsaved(), 0);
  }
  // One byte less and the message fits.
  MakeMessages(1, 2);
  tie.goals_size = kGoalsSize;
  // This gives 63615, so the mission with the new message comes to 65,535. The first Esc leaves
  // the editor and the second the list.
  tie.buffer_size = 65535 - 456 - 292 - 2 * 90 - 84 - 818 - 90;
  ScriptedTerminal t;
  t.Keys({kIns, kEsc, kEsc});
  EXPECT_EQ(RunList(t), 1);
  EXPECT_EQ(tie.messages, 3);
}

TEST(RadioMessages, DelMovesTheLaterMessagesDownAndKeepsAtLeastOne) {
  MakeMessages(1, 4);
  const MESSAGE m1 = msg[0], m3 = msg[2];
  MESSAGE* const array = msg;
  ScriptedTerminal t;
  // Removing index 1 of messages 1, 2, 3, 4 leaves 1, 3, 4. The selection keeps its index and so
  // lands on the old message 3.
  t.Keys({kDown, kDel});  // message 2
  t.Check([&m3] {
    EXPECT_EQ(ScreenText(1, 1, 11), " (02 of 03)");
    EXPECT_EQ(tie.messages, 3);
    EXPECT_EQ(hdr.num_messages, 3);
    EXPECT_EQ(RecordBytes(msg[1]), RecordBytes(m3));
  });
  t.Keys({kEnd, kDel});  // the last: the new last is selected
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 11), " (02 of 02)");
    EXPECT_EQ(ScreenView(), (ListView{1, 0, 1}));
  });
  // The first Del removes old message 3 and moves the selection to index 0; the second finds a
  // single message and does nothing, so message 1 is what remains.
  t.Keys({kDel, kDel});  // one left, and it stays
  t.Check([] {
    EXPECT_EQ(ScreenText(1, 1, 11), " (01 of 01)");
    EXPECT_EQ(tie.messages, 1);
  });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
  EXPECT_EQ(msg, array);  // the storage is kept
  EXPECT_EQ(RecordBytes(msg[0]), RecordBytes(m1));
}

TEST(RadioMessages, DelOfTheLastMessageAloneInTheFirstBoxShowsTheNewLast) {
  MakeMessages(1, 4);
  ScriptedTerminal t;
  t.Key(kPgDn);
  t.Check([] { EXPECT_EQ(ScreenView(), (ListView{3, 3, 0})); });
  // With the last message gone, index 3 lies past the end. Selection and top must both drop to 2,
  // or the first box would be blank.
  t.Key(kDel);
  t.Check([] {
    EXPECT_EQ(ScreenView(), (ListView{2, 2, 0}));
    EXPECT_EQ(ScreenText(12, 3, 6), "Text 3");
  });
  // The selection is in the first box, so each Up has to take the top along: 2, 1, 0.
  t.Keys({kUp, kUp});
  t.Check([] { EXPECT_EQ(ScreenView(), (ListView{0, 0, 0})); });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
}

TEST(RadioMessages, EnterEditsTheSelectedMessageInPlace) {
  MakeMessages(1, 3);
  ScriptedTerminal t;
  t.Keys({kDown, kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(12, 3, 7), "Text 3 "); });
  t.Key(kEsc);  // no change
  t.Check([] { EXPECT_EQ(ScreenView(), (ListView{2, 0, 2})); });
  // The editor opens on its first field again, so three Downs reach the operator, and Enter turns
  // its 0 into 1. The list must show OR as soon as the editor closes.
  t.Keys({kEnter, kDown, kDown, kDown, kEnter, kEsc});  // the operator
  t.Check([] { EXPECT_EQ(ScreenText(17, kBoxRow[2] + 4, 3), "OR "); });
  t.Key(kEsc);
  EXPECT_EQ(RunList(t), 1);
  EXPECT_EQ(msg[2].send_or, 1);
  EXPECT_EQ(tie.messages, 3);
}

}  // namespace
