#include "editors/regroup.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mission/arrays.h"
#include "mission/clip.h"
#include "mission/format.h"
#include "mission/references.h"
#include "mission/tieclass.h"
#include "platform/cp437.h"
#include "platform/filecore.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/question.h"
#include "scrn/twclass.h"
#include "state/clipboard.h"
#include "state/history.h"
#include "state/state.h"

namespace {

constexpr int kLineWidth = 79;  // the longest line the note row takes
const char kDeleteTitle[] = "DELETE FLIGHT GROUP";

std::string GroupName(const GROUP& g) { return std::string(g.name, strnlen(g.name, kNameSize)); }

// "FG 3 ALPHA"
std::string GroupTitle(int i, const GROUP& g) {
  const std::string name = GroupName(g);
  return Format("FG %d", i + 1) + (name.empty() ? "" : " " + name);
}

std::string Joined(const std::vector<std::string>& labels, size_t n) {
  std::string out;
  for (size_t k = 0; k < n; ++k) out += (k ? ", " : "") + labels[k];
  if (n < labels.size()) out += Format(" and %zu more", labels.size() - n);
  return out;
}

// The file name part of a clip's source, as the screen shows it.
std::string SourceFile(const Clip& clip) {
  const std::string name = platform::base_of(clip.source);
  return name.empty() ? "a new mission" : cp437::FromUtf8(name.c_str());
}

// "Pasted FG 2 ALPHA as FG 7", and for a record of another mission where it came from (when
// the line has room) and how many of its indices name groups by that mission's numbering.
std::string PastedLine(const std::string& what, const Clip& clip, bool numbered_here, int refs) {
  if (numbered_here) return what;
  const std::string count = refs == 1 ? "; 1 reference names a group by number"
                                      : Format("; %d references name groups by number", refs);
  std::string line = what + " from " + SourceFile(clip);
  if (static_cast<int>(line.size() + count.size()) > kLineWidth) line = what;
  return line + count;
}

// A line (UTF-8) for the note row; when it is too long for that row, a box over the screen
// says it whole instead, and there is nothing more to say ("").
std::string WholeLine(const std::string& line) {
  const std::string shown = cp437::FromUtf8(line.c_str());
  if (static_cast<int>(shown.size()) <= kLineWidth) return shown;
  OverScreen([&line] { MessageBox("WARNING:", line.c_str()); });
  return "";
}

// Reads the clipboard's copy of a kind; "" and *clip set, or the line that says why not.
std::string TakeClip(ClipKind kind, Clip* clip) {
  std::string reason;
  if (GetClip(kind, clip, &reason)) return "";
  if (!reason.empty()) return WholeLine("Cannot paste: " + reason);
  return kind == ClipKind::group ? "Nothing to paste: F5 copies a flight group"
                                 : "Nothing to paste: F5 copies a radio message";
}

std::string Kept(const Clip& clip, const std::string& what) {
  std::string reason;
  if (!PutClip(clip, &reason)) return WholeLine("Not copied: " + reason);
  return "Copied " + what + ": F6 pastes it into any mission";
}

// A box over a screen that goes on where it was (the chooser is smaller than the box): what the
// box covers, the console window and the colours come back after its key.
void NoticeOver(const char* text) {
  OverScreen([text] { Notice(text); });
}

// Record *i of count changes places with its neighbour above (by < 0) or below; *i follows it.
// The move is one step of the history, named by what ("FG", "message") and the record's number
// before it.
void MoveRecord(int* i, int by, int count, void (*swap)(int first), const char* what) {
  const int to = *i + (by < 0 ? -1 : 1);
  if (*i < 0 || *i >= count || to < 0 || to >= count) return;
  history::Commit();  // what came before is a step of its own
  swap(std::min(*i, to));
  history::Commit(Format("%s %d moved %s", what, *i + 1, by < 0 ? "up" : "down").c_str());
  *i = to;
}

}  // namespace

std::string DeleteQuestion(int i) {
  const std::vector<std::string> referrers = ReferrersOf(i);
  const std::string head = GroupTitle(i, gp[i]) + " is named by ";
  const std::string tail = ". Delete it (Y/N)?";
  for (size_t n = referrers.size();; --n) {
    const std::string text = head + Joined(referrers, n) + tail;
    if (n == 0 || static_cast<int>(WrapText(text, kQuestionWidth).size()) <= kQuestionLines)
      return text;
  }
}

bool MayDeleteGroup(int i) {
  if (ReferrersOf(i).empty()) return true;
  // The box is wider than the chooser it stands over: what it covers comes back.
  char under[sizeof vbuff];
  SaveScreen(under);
  const bool yes = AskYesNoText(kDeleteTitle, DeleteQuestion(i));
  RestoreScreen(under);
  return yes;
}

namespace {

std::string DeletedNote(const std::string& what) { return "Deleted " + what + " (Ctrl-U undoes)"; }

}  // namespace

std::string DeleteGroupStep(int i) {
  if (i < 0 || i >= tie.groups) return "";
  const std::string what = GroupTitle(i, gp[i]);
  history::Commit();  // what came before is a step of its own
  DeleteGroup(i);
  history::Commit();  // "FG 4 deleted"
  return DeletedNote(what);
}

std::string DeleteMessageStep(int i) {
  const int count = tie.messages;
  if (i < 0 || i >= count || count <= 1) return "";
  history::Commit();
  std::memmove(msg + i, msg + i + 1, (count - i - 1) * sizeof(MESSAGE));
  SetMissionCounts(tie.groups, count - 1);
  history::Commit();
  return DeletedNote(Format("message %d", i + 1));
}

void MoveGroup(int* i, int by) { MoveRecord(i, by, tie.groups, SwapGroups, "FG"); }

void MoveMessage(int* i, int by) { MoveRecord(i, by, tie.messages, SwapMessages, "message"); }

std::string CopyGroup(int i) {
  return Kept(ClipOfGroup(i, MissionSourceName()), GroupTitle(i, gp[i]));
}

std::string CopyMessage(int i) {
  return Kept(ClipOfMessage(i, MissionSourceName()), Format("message %d", i + 1));
}

std::string PasteGroup(int* pasted) {
  *pasted = -1;
  Clip clip;
  if (std::string why = TakeClip(ClipKind::group, &clip); !why.empty()) return why;
  if (!MissionHasRoomFor(1, 0)) {
    NoticeOver(kNoRoomForGroup);
    return "";
  }
  const bool numbered_here = ClipNumbersAsHere(clip, MissionSourceName());
  GROUP g;
  std::memcpy(&g, clip.record.data(), sizeof g);
  if (PlayersGroup() >= 0) g.player = 0;  // the player flies one group only
  history::Commit();
  if (!AppendGroup(g)) {
    NoticeOver(kNoMemoryForGroup);
    return "";
  }
  *pasted = tie.groups - 1;
  history::Commit(Format("FG %d pasted", *pasted + 1).c_str());
  return PastedLine("Pasted " + GroupTitle(clip.index, g) + Format(" as FG %d", *pasted + 1),
                    clip, numbered_here, GroupRefsIn(g));
}

std::string PasteMessage(int* pasted) {
  *pasted = -1;
  Clip clip;
  if (std::string why = TakeClip(ClipKind::message, &clip); !why.empty()) return why;
  if (!MissionHasRoomFor(0, 1)) {
    NoticeOver(kNoRoomForMessage);
    return "";
  }
  const bool numbered_here = ClipNumbersAsHere(clip, MissionSourceName());
  MESSAGE m;
  std::memcpy(&m, clip.record.data(), sizeof m);
  history::Commit();
  if (!AppendMessage(m)) {
    NoticeOver(kNoMemoryForMessage);
    return "";
  }
  *pasted = tie.messages - 1;
  history::Commit(Format("message %d pasted", *pasted + 1).c_str());
  return PastedLine(Format("Pasted message %d as message %d", clip.index + 1, *pasted + 1), clip,
                    numbered_here, GroupRefsIn(m));
}
