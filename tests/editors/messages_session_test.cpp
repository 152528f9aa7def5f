// The Messages pull-down, and whole-program sessions through it ending in the bytes of the saved
// file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editors/messages_fixture.h"
#include "mission/message.h"
#include "scrn/console.h"
#include "shell/menus.h"
#include "state/state.h"
#include "support/files.h"
#include "support/mission_files.h"
#include "support/session.h"

using namespace qavtest;

namespace {

using Bytes = std::vector<uint8_t>;

// The session fixture in numbers: three messages give a first, a middle and a last one, so
// removing message 2 moves exactly one record. The five trailing bytes lie behind the goals and
// the rest of the mission, and must come through every edit as they were.
constexpr int kGroups = 2, kMessages = 3, kTrailing = 5;
// Message records start behind the header and the groups, so this offset holds as long as an edit
// leaves the number of groups alone.
constexpr size_t kMessagesAt = kHdr + kGroups * kGrp;
constexpr size_t kEndMsgAt = 0x18;

// The index counts from 0. MessageAt(kMessages) is one past the last record, the place where an
// appended message goes.
size_t MessageAt(int i) { return kMessagesAt + i * kMsg; }

void Keys(ScriptedTerminal& t, const std::vector<int>& keys) {
  for (int k : keys) t.Key(k);
}

// The parentheses matter: with braces the vector would hold the two numbers n and key instead of n
// copies of key.
std::vector<int> Times(int n, int key) { return std::vector<int>(n, key); }

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Plain ASCII only: where char is signed, a higher character would turn into a negative key.
std::vector<int> Typed(const std::string& s) { return std::vector<int>(s.begin(), s.end()); }

// The script has to be queued before this call. Its checks run from inside the menu as their turn
// comes, and the return value is the key that ended the menu.
int RunMenu(ScriptedTerminal& t) {
  TerminalScope scope(t);
  return MessagesMenu();
}

TEST(MessagesMenu, EntriesOpenTheirEditorsAndTheMenuComesBackOnTheEntryUsed) {
  MakeMessages(1, 1);
  ScriptedTerminal t;
  t.Key(kEnter);
  t.Check([] { EXPECT_EQ(ScreenText(29, 1, 22), "Mission Message Editor"); });
  t.Key(kEsc);
  t.Check([] { EXPECT_EQ(AttrAt(46, 3), ATTR(YELLOW, BLUE)); });
  t.Keys({kDown, kEnter});
  t.Check([] { EXPECT_EQ(ScreenText(29, 1, 22), "RADIO MESSAGES BUILDER"); });
  t.Key(kEsc);
  t.Check([] {
    // The choice counts from 0, so 1 is the second entry, which is drawn on row 4.
    EXPECT_EQ(cfg.messages_choice, 1);
    EXPECT_EQ(AttrAt(46, 4), ATTR(YELLOW, BLUE));
  });
  t.Key(kRight);
  EXPECT_EQ(RunMenu(t), keys::kRight);

  // The fixture is not rebuilt here, so the earlier run's choice of 1 could still be around; the
  // highlight on row 3 shows that it does not carry over.
  ScriptedTerminal again;  // opens on its first entry again
  again.Check([] { EXPECT_EQ(AttrAt(46, 3), ATTR(YELLOW, BLUE)); });
  again.Key(kLeft);
  EXPECT_EQ(RunMenu(again), keys::kLeft);
  ScriptedTerminal esc;
  esc.Key(kEsc);
  EXPECT_EQ(RunMenu(esc), 27);
  EXPECT_EQ(cfg.unsaved(), 0);
}

// Each expect function turns the original bytes into those the saved file must have. As the whole
// file is compared, a stray byte anywhere fails the case, not just one in the edited field.
TEST(MessagesSession, EditsThenSaveWriteExactlyTheirBytes) {
  struct Case {
    const char* what;
    size_t trailing;
    std::vector<int> keys;  // from the Messages menu on its first entry, back to it
    std::function<void(Bytes&)> expect;
  };
  MESSAGE fresh;
  ClearMessage(&fresh);
  // The lambdas below keep this pointer, so fresh must live as long as the cases do.
  const uint8_t* fresh_bytes = reinterpret_cast<const uint8_t*>(&fresh);
  // The trailing bytes that bring the file to 65,535 - 89 bytes: one message more would make
  // it 65,536.
  const size_t near_bound = 65536 - 90 - (kHdr + kGroups * kGrp + kMessages * kMsg + kGoals + kAnim);
  const Case cases[] = {
      {"Ins, Esc at once: an empty message appended", kTrailing,
       {kDown, kEnter, kIns, kEsc, kEsc},
       [fresh_bytes](Bytes& b) {
         // Byte 4 of the file is the message count, 3 before the edit. Inserting the record pushes
         // the goals and trailing bytes back by kMsg.
         b[4] = 4;
         b.insert(b.begin() + MessageAt(3), fresh_bytes, fresh_bytes + kMsg);
       }},
      {"Ins with a typed text on the last message", kTrailing,
       Join({{kDown, kEnter, kEnd, kIns, kEnter}, Typed("Launch"), {kEnter, kEsc, kEsc}}),
       [fresh_bytes](Bytes& b) {
         b[4] = 4;
         b.insert(b.begin() + MessageAt(3), fresh_bytes, fresh_bytes + kMsg);
         // The text starts 2 bytes into the record. Six bytes are copied, without a NUL, because
         // what follows is as ClearMessage left it.
         std::memcpy(&b[MessageAt(3) + 2], "Launch", 6);
       }},
      {"Del of message 2: the third moves down, nothing written behind it", kTrailing,
       {kDown, kEnter, kDown, kDel, kEsc},
       [](Bytes& b) {
         b[4] = 2;
         b.erase(b.begin() + MessageAt(1), b.begin() + MessageAt(2));
       }},
      {"Del of every message keeps the first", kTrailing,
       {kDown, kEnter, kDel, kDel, kDel, kDel, kEsc},
       [](Bytes& b) {
         // Four Dels meet three messages: two of them remove a record and the others find a single
         // message, which stays. The survivor holds the bytes of the former third message.
         b[4] = 1;
         b.erase(b.begin() + MessageAt(0), b.begin() + MessageAt(2));
       }},
      {"the fields of message 2", kTrailing,
       Join({{kDown, kEnter, kDown, kEnter},
             {kEnter}, Times(64, kBackspace), Typed("Hold"), {kEnter},   // text
             {kDown, kEnter}, Times(16, kBackspace), Typed("H1"), {kEnter},  // short id
             // The lists open on the values stored: Home goes to their first entries.
             {kDown, kEnter, kHome, kDown, kDown, kEnter, kHome, kDown, kEnter, kHome, kDown,
              kEnter},  // FG 2 Destroyed
             {kDown, kEnter},  // the operator
             {kDown, kEnter, kHome, kDown, kEnter, kHome, kDown, kDown, kDown, kDown, kDown,
              kEnter, kHome, kDown, kEnter},  // IFF: Imperial Created
             {kEsc, kEsc}}),
       [](Bytes& b) {
         const size_t m = MessageAt(1);
         // The count of 5 takes in the NUL. Bytes of the old text behind it stay in the file,
         // although the field was emptied with Backspace first.
         std::memcpy(&b[m + 2], "Hold", 5);
         std::memcpy(&b[m + 74], "H1", 3);
         // Condition 2 (Destroyed), target type 1 (flight group), target 1, which is FG 2 because
         // targets count from 0.
         b[m + 66] = 2, b[m + 67] = 1, b[m + 68] = 1;
         // The operator is a switch: 0 becomes 1 and any other value becomes 0, so the result
         // depends on the fixture's byte.
         b[m + 69] = b[m + 69] == 0 ? 1 : 0;
         b[m + 70] = 1, b[m + 71] = 5, b[m + 72] = 1;
       }},
      {"end-of-mission line 3", kTrailing,
       Join({{kEnter, kDown, kDown, kEnter}, Times(64, kBackspace), Typed("Well done"),
             {kEnter, kEsc}}),
       [](Bytes& b) { std::memcpy(&b[kEndMsgAt + 2 * 64], "Well done", 10); }},
      {"Ins at the bound is refused", near_bound,
       {kDown, kEnter, kIns, ' ', kEsc},
       [](Bytes&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectEditSaved(
        MissionBytes(kGroups, kMessages, c.trailing),
        [&c](ScriptedTerminal& t) {
          t.Key(kLeft);  // the Messages menu
          // The keys of a case must end back in this menu, or the check after them reads some
          // other screen.
          Keys(t, c.keys);
          t.Check([] {
            // The editor's own count and the header's must agree after the edit, since the file is
            // written next.
            EXPECT_EQ(tie.messages, hdr.num_messages);
            EXPECT_EQ(ScreenText(46, 3, 19), " Edit Mission Msgs ");
          });
        },
        kRight, c.expect);
  }
}

// A hangup while the message of Ins is in its editor, or in one of its lists, keeps that message
// with its edits so far: the recovery file is the mission as the user sees it.
TEST(MessagesSession, AHangupWhileAMessageIsAddedKeepsIt) {
  // The keys stop with the editor, or a list of it, still open. The edits function repeats on a
  // cleared record what should have been stored by then.
  struct Case {
    const char* what;
    std::vector<int> keys;  // in the new message's editor
    std::function<void(MESSAGE&)> edits;
  } cases[] = {
      {"in the editor at once", {}, [](MESSAGE&) {}},
      {"after a typed text", Join({{kEnter}, Typed("Mayday"), {kEnter}}),
       [](MESSAGE& m) { std::strcpy(m.text, "Mayday"); }},
      {"in the chooser of a condition's group",
       {kDown, kDown, kEnter, kHome, kDown, kEnter, kHome, kDown, kEnter},  // Created, Flight Group
       [](MESSAGE& m) { m.send1.condition = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Bytes original = MissionBytes(kGroups, kMessages, kTrailing);
    WriteBytes("FIX.TIE", original);
    ScriptedTerminal t;
    t.Keys({' ', kEnter, kEnter, kLeft, kDown, kEnter, kIns});  // open; the list; Ins
    Keys(t, c.keys);
    t.Check([] {
      // The new message is held apart from the array while it is edited, yet the mission already
      // counts as changed.
      EXPECT_EQ(tie.messages, kMessages);  // not in the array yet
      EXPECT_EQ(cfg.unsaved(), 1);
    });
    // Queued like any other check, so the hangup strikes with the editor or list still open.
    t.Check(HangUpHere);
    EXPECT_EQ(RunSession(t), 1);
    // No key left over means that the session ended at the hangup and not earlier in the script.
    EXPECT_EQ(t.keys_left(), 0u);

    MESSAGE m;
    ClearMessage(&m);
    // In the chooser case the type Flight Group has been picked but is not in the record while the
    // chooser is open, so only the condition differs from a cleared message.
    c.edits(m);
    Bytes expected = original;
    expected[4] = kMessages + 1;
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&m);
    expected.insert(expected.begin() + MessageAt(kMessages), r, r + kMsg);
    EXPECT_EQ(ReadBytes("FIX.TIE.save"), expected);
    // The hangup writes beside the mission and leaves the opened file untouched.
    EXPECT_EQ(ReadBytes("FIX.TIE"), original);
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"FIX.TIE", "FIX.TIE.save"}));
  }
}

}  // namespace
