/*
 * Builds the texts shown on a terminal too small for the screen and judges the keys that answer
 * them. Both texts pass through WrapWords, so they fit whatever width is left. A key accepted by
 * AsksToLeave is meant to lead to LeaveQuestion, whose reply LeaveAnswer reads. Nothing here keeps
 * state or touches the terminal; GrowRequest only returns the bytes to send.
 */
#include "platform/notice.h"

#include <cstdio>
#include <cstring>

#include "platform/keys.h"
#include "platform/rowmap.h"
#include "platform/terminal.h"

namespace platform {

// Fills lines greedily and treats a run of spaces as one break. A width of zero or less gives no
// lines, which also keeps the cutting loop below from running forever.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end;
    if (word.empty()) break;
    // The pending line goes out first to keep the order: at width 4, "ab cdefghi" gives "ab",
    // "cdef", "ghi", and later words may still join "ghi".
    while (static_cast<int>(word.size()) > width) {  // longer than a line: cut
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> SmallTerminalNotice(int cols, int rows, bool in_tmux) {
  char text[640];
  std::snprintf(text, sizeof text,
                "QAV needs a terminal of %dx%d or more; this one is %dx%d. Please enlarge it: "
                "drag a corner of the window or maximise it, or make the font smaller (in many "
                "terminals Ctrl and minus).%s The editor goes on where it was as soon as the "
                "screen fits. Esc, q or Ctrl-C leaves it.",
                kScreenCols, kShortScreenLines, cols, rows,
                in_tmux ? " In tmux the status line takes a row: Ctrl-b : set status off gives "
                          "it back, and Ctrl-b z zooms a pane to the whole window."
                        : "");
  return WrapWords(text, cols);
}

namespace {
constexpr int kCtrlC = 3;
}  // namespace

bool AsksToLeave(int key) { return key == keys::kEsc || key == 'q' || key == 'Q' || key == kCtrlC; }

std::vector<std::string> LeaveQuestion(int width) {
  return WrapWords("Leave QAV (Y/N)? Changes not saved go to a recovery file, which the next "
                   "Open of the mission offers.",
                   width);
}

bool LeaveAnswer(int key) { return key == 'y' || key == 'Y'; }

// Only the start of the type is compared, so "xterm-256color" passes too.
bool AsksToGrow(const char* term, int cols, int rows) {
  return term != nullptr && std::strncmp(term, "xterm", 5) == 0 && cols == kScreenCols &&
         rows == kScreenRows - 1;
}

std::string GrowRequest() {
  char request[32];
  std::snprintf(request, sizeof request, "\033[8;%d;%dt", kScreenRows, kScreenCols);
  return request;
}

}  // namespace platform
