/*
 * Runs the program, or single shell routines, under a scripted terminal and compares the outcome
 * with what a test expects. RunSession and RunCommandLine both end in RunFrom, which resets the
 * state and turns the exit exception into a status. The other helpers add keys and checks to a
 * script that is played later, or play a short one themselves. Mission files are named relative to
 * the current directory, so a test has to be in a directory of its own before it uses them;
 * ExpectEditSaved makes one itself.
 */
#include "support/session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "support/files.h"
#include "support/mission_files.h"
#include "state/state.h"

#include "mission/tieclass.h"
#include "platform/dirsearch.h"
#include "platform/terminal.h"
#include "shell/cmdline.h"
#include "shell/files.h"
#include "shell/main.h"

namespace qavtest {

namespace {

int RunFrom(ScriptedTerminal& t, const char* file) {
  ResetProgramState();
  TerminalScope scope(t);
  try {
    RunProgram(file);
  } catch (const SessionEnded& end) {
    return end.status;
  }
  return -1;  // RunProgram never returns
}

}  // namespace

int RunSession(ScriptedTerminal& t) { return RunFrom(t, nullptr); }

int RunCommandLine(ScriptedTerminal& t, const std::vector<std::string>& args) {
  std::vector<std::string> words = {"qav"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into words, which must therefore be complete before this loop and not grow
  // after it.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string file;
  const int status = ReadCommandLine(static_cast<int>(words.size()), argv.data(), &file);
  // Any other status is the final one: the editor does not start and the script stays unread.
  if (status != kStartEditor) return status;
  return RunFrom(t, file.empty() ? nullptr : file.c_str());
}

void HangUpHere() {
  platform::set_hangup_handler(+[] {
    // Unregisters itself first, so a further hangup during the save does not enter it again.
    platform::set_hangup_handler(nullptr);
    SaveOnHangup();
  });
  platform::hangup();
}

void ExpectAllocationFailureEnding(const std::function<void()>& write_others,
                                   const std::vector<int>& keys,
                                   const std::function<void()>& replace) {
  const char* const messages[] = {"ERROR: Could not allocate enough STACK for GRPS (..)",
                                  "ERROR: Could not allocate enough STACK for MSG (..)",
                                  "ERROR: Could not allocate enough STACK for BUFF (..)"};
  // Six passes: each of the three arrays fails once with a key and once with a hangup as the
  // answer to the message.
  for (int n = 1; n <= 3; ++n) {
    for (const bool hang_up : {false, true}) {
      ResetProgramState();
      WriteBytes("A.TIE", MissionBytes(1, 1, 0));
      write_others();
      ASSERT_EQ(OpenMission("A.TIE"), 1);
      ChangeMission();
      // Listed after the test's own files are written, so that a file added later shows as a
      // difference.
      const std::vector<std::string> files = DirNames();
      ScriptedTerminal t;
      for (const int key : keys) t.Key(key);
      t.Check([&] {
        const char* const text = messages[n - 1];
        EXPECT_EQ(ScreenText(1, 1, static_cast<int>(std::strlen(text))), text);
      });
      // then the program ends, with no question about the released mission and no recovery file
      if (hang_up)
        t.Check(HangUpHere);
      else
        t.Key(' ');
      // Set only once A.TIE is open, so that the count starts with the allocations of the
      // replacement.
      FailNthAllocation(n);
      // Stays -1 if replace returns normally, which then fails the comparison with 1.
      int status = -1;
      try {
        TerminalScope scope(t);
        replace();
      } catch (const SessionEnded& e) {
        status = e.status;
      }
      EXPECT_EQ(status, 1) << n << " " << hang_up;
      EXPECT_EQ(t.keys_left(), 0u);
      EXPECT_EQ(DirNames(), files) << n << " " << hang_up;
    }
  }
}

int PickerIndex(const std::string& name) {
  ffblk rec;
  int i = 0;
  for (int r = findfirst("*.tie", &rec); r == 0; r = findnext(&rec), ++i)
    if (name == rec.ff_name) return i;
  return -1;
}

void PickKeys(ScriptedTerminal& t, const std::string& name) {
  const int index = PickerIndex(name);
  // The third file has index 2: two downs, then Enter. The first needs Enter alone.
  for (int i = 0; i < index; ++i) t.Key(kDown);
  t.Key(kEnter);
}

int OpenMission(const std::string& name) {
  ScriptedTerminal t;
  PickKeys(t, name);
  TerminalScope scope(t);
  return SelectMission();
}

std::vector<uint8_t> SaveAndEnd(ScriptedTerminal& t, int to_file_menu, const std::string& file) {
  t.Keys({to_file_menu, kDown, kEnter});  // FILE, "Save Mission"
  // Runs at the prompt after the save, before Esc is read.
  t.Check([] { EXPECT_EQ(cfg.unsaved(), 0); });
  t.Key(kEsc);
  EXPECT_EQ(RunSession(t), 1);
  EXPECT_EQ(t.keys_left(), 0u);
  return ReadBytes(file);
}

void ExpectSameBytes(const std::vector<uint8_t>& saved, const std::vector<uint8_t>& expected) {
  // Ends the comparison on a size mismatch, so the loop cannot index past the end of expected.
  ASSERT_EQ(saved.size(), expected.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i], expected[i]) << "byte " << i;
}

void ExpectEditSaved(const std::vector<uint8_t>& original,
                     const std::function<void(ScriptedTerminal&)>& script, int to_file_menu,
                     const std::function<void(std::vector<uint8_t>&)>& expect) {
  TempDir dir;
  WriteBytes("FIX.TIE", original);
  ScriptedTerminal t;
  t.Keys({' ', kEnter, kEnter});  // banner; "Open Mission", the only file
  t.Check([] { EXPECT_EQ(cfg.file_open, 1); });
  // Only appends steps; they are played when SaveAndEnd runs the session.
  script(t);
  const std::vector<uint8_t> saved = SaveAndEnd(t, to_file_menu, "FIX.TIE");
  std::vector<uint8_t> expected = original;
  expect(expected);
  ExpectSameBytes(saved, expected);
}

std::string NoteRow() {
  std::string row = ScreenRow(platform::kScreenRows);
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

void ScriptUndoAndRedo(ScriptedTerminal& t, const std::string& label,
                       const std::vector<uint8_t>& before) {
  // The checks run after this function has returned, so the image is shared by pointer: the first
  // check fills it and the last one compares with it. The label and before are captured by value
  // for the same reason.
  auto changed = std::make_shared<std::vector<uint8_t>>();
  t.Check([changed, before] {
    *changed = MissionImage();
    EXPECT_NE(*changed, before);
  });
  t.Key(kCtrlU);
  t.Check([label, before] {
    EXPECT_EQ(NoteRow(), "Undone: " + label);
    EXPECT_EQ(MissionImage(), before);
    EXPECT_EQ(cfg.unsaved(), 0);
  });
  t.Key(kCtrlR);
  t.Check([label, changed] {
    EXPECT_EQ(NoteRow(), "Redone: " + label);
    EXPECT_EQ(MissionImage(), *changed);
    EXPECT_EQ(cfg.unsaved(), 1);
  });
}

}  // namespace qavtest
