#include "scrn/question.h"

#include <algorithm>

#include "platform/notice.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/twclass.h"

namespace {
constexpr int kMargin = 3;  // from the frame to the text, as in the message boxes
}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width) {
  return platform::WrapWords(text, width);  // the rule the small-terminal notice wraps by
}

bool AskYesNoText(const char* title, const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at <= text.size();) {  // each paragraph starts a line of its own
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    for (std::string& l : WrapText(text.substr(at, end - at), kQuestionWidth)) lines.push_back(std::move(l));
    at = end + 1;
  }
  if (static_cast<int>(lines.size()) > kQuestionLines) lines.resize(kQuestionLines);
  int width = static_cast<int>(std::string(title).size()) + 2;
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
  const int count = static_cast<int>(lines.size());
  const int outer = width + 2 * kMargin;
  const int height = count + 4;  // frame, a blank row, the lines, a blank row, frame
  const int x1 = (kScreenCols - outer) / 2 + 1;
  const int y1 = (kScreenRows - 1 - height) / 2 + 1;  // the shadow takes the row below
  std::vector<TextLine> placed;
  placed.push_back({.x = x1 + 1, .y = y1, .text = title, .color = YELLOW});
  for (int i = 0; i < count; ++i)
    placed.push_back({.x = x1 + kMargin, .y = y1 + 2 + i, .text = lines[i].c_str()});
  DrawDialog({.at = {x1, y1, x1 + outer - 1, y1 + height - 1}, .lines = placed});
  const bool yes = WaitForYesNo(true) == 'Y';
  textbackground(BLACK);
  return yes;
}
