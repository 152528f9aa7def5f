#include "editors/titlebar.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "scrn/console.h"
#include "state/state.h"

namespace {

constexpr char kMark[] = " *";
constexpr int kMarkCells = 2;

// A place on the screen that shows the mission's name or a text of the unsaved mark: what its
// cells held before it was first drawn (where the text does not reach they keep it), and what
// they were last drawn as.
struct MarkPlace {
  int col, row, width;
  uint8_t attr;
  const char* text;  // nullptr: the mission's name
  std::vector<uint8_t> under, cells;
  int shown = 0;  // cells the text took, the last time
};
std::vector<MarkPlace> places;

std::string Content(const MarkPlace& p) {
  const bool unsaved = cfg.unsaved();
  if (p.text) return unsaved ? p.text : "";
  const std::string name = cp437::FromUtf8(cfg.found.ff_name);
  const int room = unsaved ? std::max(p.width - kMarkCells, 0) : p.width;
  std::string shown = FittedText(name, room);
  if (unsaved) shown += std::string(kMark).substr(0, p.width - shown.size());
  return shown;
}

// Draws the place's content over what its cells held before, and keeps the cells.
void Draw(MarkPlace* p) {
  const std::string text = Content(*p);
  const int n = static_cast<int>(p->under.size() / 2);
  for (int i = 0; i < n; ++i) {
    uint8_t* c = cell(p->col + i, p->row);
    const bool drawn = i < static_cast<int>(text.size());
    c[0] = drawn ? static_cast<uint8_t>(text[i]) : p->under[i * 2];
    c[1] = drawn ? p->attr : p->under[i * 2 + 1];
  }
  p->cells.assign(cell(p->col, p->row), cell(p->col, p->row) + n * 2);
  p->shown = std::min(static_cast<int>(text.size()), n);
}

bool StillShown(const MarkPlace& p) {
  return std::equal(p.cells.begin(), p.cells.end(), cell(p.col, p.row));
}

// Draws at the cursor and remembers the place, in place of one remembered there before. The
// cursor ends after the text drawn, as cprintf leaves it.
void DrawHere(const char* text, int width) {
  if (width <= 0) return;
  text_info in;
  gettextinfo(&in);
  MarkPlace p;
  p.col = in.winleft + in.curx - 1;
  p.row = in.wintop + in.cury - 1;
  p.width = width;
  p.attr = static_cast<uint8_t>(in.attribute);
  p.text = text;
  if (p.col < 1 || p.col > kScreenCols || p.row < 1 || p.row > kScreenRows) return;
  std::erase_if(places, [&p](const MarkPlace& q) { return q.col == p.col && q.row == p.row; });
  const int n = std::min(width, kScreenCols - p.col + 1);
  p.under.assign(cell(p.col, p.row), cell(p.col, p.row) + n * 2);
  Draw(&p);
  gotoxy(in.curx + p.shown, in.cury);
  places.push_back(std::move(p));
}

}  // namespace

void MissionNameHere(int width) { DrawHere(nullptr, width); }

void UnsavedTextHere(const char* text) { DrawHere(text, static_cast<int>(std::strlen(text))); }

void RefreshUnsavedMarks() {
  // A place drawn over since is forgotten: whatever shows there now is another screen's.
  std::erase_if(places, [](const MarkPlace& p) { return !StillShown(p); });
  for (MarkPlace& p : places) Draw(&p);
}

void TitleBarFileName(int x, int title_x) {
  gotoxy(x, 1);
  MissionNameHere(title_x - x - 1);
}

void DrawTitleBar(int file_x, int title_x, const char* title) {
  textcolor(YELLOW);
  textbackground(BLUE);
  gotoxy(1, 1);
  cprintf("%*s", kScreenCols, "");
  TitleBarFileName(file_x, title_x);
  gotoxy(title_x, 1);
  cprintf("%s", title);
}
