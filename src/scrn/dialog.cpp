/*
 * Draws framed boxes of text in screen coordinates and reads the keys that answer them. Message
 * boxes and questions pass their lines through MessageLines, which converts and wraps them;
 * DrawCentredBox then sizes the box, DrawTitledBox places the lines and DrawDialog puts them on
 * the console. Drawing leaves the console window on the whole screen and the last line's colours
 * in force, so Notice, the message box and the questions set the background to black afterwards,
 * while OverScreen puts back cells, window and colours.
 */
#include "scrn/dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "scrn/keyhelp.h"

namespace {

constexpr Rect kNoticeBox = {19, 8, 60, 12};
constexpr int kNoticeRow = 10;

// Message boxes: sized to their texts and centred across the screen.
constexpr int kMessageTop = 8;
constexpr int kMessageMargin = 3;  // from the frame to the text
// With 80 columns this is 80 - 2 - 6 - 2 = 70: the widest box then takes 76 columns, 3 to 78, and
// leaves 79 and 80 to the shadow.
constexpr int kMessageMaxText = kScreenCols - 2 - 2 * kMessageMargin - 2;  // the shadow must fit too
constexpr int kMaxTitledLines = 10;  // a long reason wraps onto more lines

void DrawCentredBox(const char* title, std::span<const char* const> lines) {
  int width = static_cast<int>(std::strlen(title)) + 2;
  for (const char* line : lines) width = std::max(width, static_cast<int>(std::strlen(line)));
  width = std::min(width, kMessageMaxText);
  const int outer = width + 2 * kMessageMargin;
  const int x1 = (kScreenCols - outer) / 2 + 1;
  const int count = static_cast<int>(lines.size());
  // Two lines give rows 8 to 13: the frame with the title, a blank row, text on 10 and 11, a blank
  // row and the frame.
  DrawTitledBox({x1, kMessageTop, x1 + outer - 1, kMessageTop + 3 + count}, x1 + 1,
                x1 + kMessageMargin, kMessageTop + 2, title, lines);
}

// The lines of a message box as the screen shows them. They hold file names and the system's
// reasons, which come in UTF-8; a line too long for the box wraps (at a space where there is
// one), so that a reason is always shown whole.
struct MessageLines {
  std::string text[kMaxTitledLines];
  // These point into text, so a copied MessageLines would still point at the first one's strings.
  const char* line[kMaxTitledLines] = {};
  int count = 0;
  MessageLines(const char* line1, const char* line2) {
    for (const char* l : {line1, line2}) {
      if (!l) break;
      // Converted before measuring, because the width counts screen characters, one byte each, and
      // not UTF-8 bytes.
      std::string rest = cp437::FromUtf8(l);
      do {
        std::string piece = rest;
        if (static_cast<int>(rest.size()) > kMessageMaxText) {
          // With a limit of 70, a blank at index 70 still serves, since the 70 characters before
          // it fit and the blank itself is dropped. A blank at index 0 would give an empty piece,
          // so such a text is cut at the limit instead.
          size_t cut = rest.rfind(' ', kMessageMaxText);
          if (cut == std::string::npos || cut == 0) cut = kMessageMaxText;
          piece = rest.substr(0, cut);
          rest = rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
        } else {
          rest.clear();
        }
        if (count == kMaxTitledLines) break;
        text[count] = piece;
        line[count] = text[count].c_str();
        ++count;
      } while (!rest.empty());
    }
  }
  std::span<const char* const> span() const { return {line, static_cast<size_t>(count)}; }
};

}  // namespace

void DrawDialog(const Dialog& d) {
  FullScreen();
  box(d.at.x1, d.at.y1, d.at.x2, d.at.y2, d.frame, static_cast<char>(d.attr));
  for (const TextLine& line : d.lines) {
    textcolor(line.color == kDialogColor ? d.color : line.color);
    textbackground(d.background);
    gotoxy(line.x, line.y);
    if (line.width > 0)
      cprintf("%.*s", line.width, line.text);
    else
      cprintf("%s", line.text);
  }
}

int ShowDialog(const Dialog& d) {
  DrawDialog(d);
  return ReadKey();
}

int WaitForYesNo(bool esc_cancels) {
  for (;;) {
    switch (KeyAction(KeyScreen::exit_question, ReadKey())) {
      case Act::kYes: return 'Y';
      case Act::kNo: return 'N';
      case Act::kCancel:
        if (esc_cancels) return keys::kEsc;
        break;
      default: break;  // an extended key is no answer
    }
  }
}

void Notice(const char* text, int x) {
  const TextLine line[] = {
      {.x = x > 0 ? x : kScreenCols / 2 - static_cast<int>(std::strlen(text)) / 2,
       .y = kNoticeRow, .text = text}};
  ShowDialog({.at = kNoticeBox, .attr = ATTR(YELLOW, BLUE), .color = YELLOW, .lines = line});
  textbackground(BLACK);
}

void OverScreen(const std::function<void()>& show) {
  char under[sizeof vbuff];
  text_info in_force;
  // Read before show runs, because DrawDialog changes both the window and the colours.
  gettextinfo(&in_force);
  SaveScreen(under);
  show();
  RestoreScreen(under);
  window(in_force.winleft, in_force.wintop, in_force.winright, in_force.winbottom);
  textattr(in_force.attribute);
}

void FeatureNotEnabled() { Notice("FEATURE NOT ENABLED IN THIS VERSION", 22); }

void DrawTitledBox(const Rect& at, int title_x, int text_x, int text_y, const char* title,
                   std::span<const char* const> lines) {
  TextLine placed[1 + kMaxTitledLines];
  placed[0] = {.x = title_x, .y = at.y1, .text = title, .color = YELLOW};
  const int count = std::min<int>(static_cast<int>(lines.size()), kMaxTitledLines);
  // Column x2 is the frame itself, so the width stops one column short of it.
  for (int i = 0; i < count; ++i)
    placed[1 + i] = {.x = text_x, .y = text_y + i, .text = lines[i], .width = at.x2 - text_x};
  DrawDialog({.at = at, .lines = std::span<const TextLine>(placed, 1 + count)});
}

void MessageBox(const char* title, const char* line1, const char* line2) {
  const MessageLines lines(line1, line2);
  DrawCentredBox(title, lines.span());
  ReadKey();
  textbackground(BLACK);
}

int AskYesNoEsc(const char* title, const char* line1, const char* question) {
  const MessageLines lines(line1, question);
  DrawCentredBox(title, lines.span());
  const int answer = WaitForYesNo(true);
  textbackground(BLACK);
  return answer;
}

bool AskYesNo(const char* title, const char* line1, const char* question) {
  const MessageLines lines(line1, question);
  DrawCentredBox(title, lines.span());
  // One key decides: N, Enter and Esc alike give false.
  const int key = ReadKey();
  textbackground(BLACK);
  return key == 'Y' || key == 'y';
}
