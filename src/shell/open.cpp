// "Open Mission": the file picker over the *.tie files of the current directory, and loading the
// chosen file. A file is read whole and checked before anything in memory changes.
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "editors/undo_keys.h"
#include "platform/bytefile.h"
#include "platform/cp437.h"
#include "platform/dirsearch.h"
#include "scrn/console.h"
#include "scrn/dialog.h"
#include "scrn/keyhelp.h"
#include "scrn/listkeys.h"
#include "scrn/twclass.h"
#include "shell/dialogs.h"
#include "shell/files.h"
#include "shell/questions.h"
#include "state/journal.h"

namespace {

// The grid: columns of 21 names; five columns are shown at a time, and the view moves by whole
// columns when the highlight leaves it.
constexpr int kColumnX[] = {1, 15, 28, 41, 54};
constexpr int kVisibleColumns = sizeof kColumnX / sizeof kColumnX[0];
constexpr int kRowsPerColumn = 21;
constexpr int kGridRight = 79;      // the last grid column used, so nothing scrolls
constexpr int kFullNameRow = 23;    // grid row below the names: the highlighted file in full
constexpr int kGridTop = 3;         // the screen row of the grid's first row
constexpr int kFullNameScreenRow = kFullNameRow + kGridTop - 1;
constexpr uint8_t kFactsAttr = ATTR(WHITE, BLACK);     // the size and date beside the name
constexpr int kEmptyTextRow = 1;    // grid rows of the words of an empty folder
constexpr int kEmptyFolderRow = 2;
constexpr uint8_t kMoreLeft = kArrowLeft;    // at (1,1): columns hidden to the left
constexpr uint8_t kMoreRight = kArrowRight;  // at (80,1): columns hidden to the right
constexpr uint8_t kCleared = ATTR(YELLOW, BLACK);  // a blank cell of the picker's screen
constexpr uint8_t kUndrawn = ATTR(LIGHTGRAY, BLACK);  // a cell that no screen after it draws

using NameList = std::vector<std::string>;  // names on disk, or as the screen shows them

// What the help row tells of a file besides its name: its size and its date, as listed.
struct FileFacts {
  uint32_t size;
  uint16_t date, time;  // DOS packed
};
using FactList = std::vector<FileFacts>;

// "12,804 bytes  2026-12-25 05:43".
std::string FactsText(const FileFacts& f) {
  char when[32];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", 1980 + (f.date >> 9),
                (f.date >> 5) & 0x0F, f.date & 0x1F, f.time >> 11, (f.time >> 5) & 0x3F);
  return GroupedNumber(f.size) + " bytes  " + when;
}

// Room for a name in a column of the view: up to the next column, less one blank.
int SlotWidth(int view_column) {
  const int next = view_column + 1 < kVisibleColumns ? kColumnX[view_column + 1] - 1 : kGridRight + 1;
  return next - kColumnX[view_column];
}

int ColumnCount(int count) { return (count + kRowsPerColumn - 1) / kRowsPerColumn; }

void PutCell(int col, int row, uint8_t ch, uint8_t attr) {
  uint8_t* p = cell(col, row);
  p[0] = ch;
  p[1] = attr;
}

// One name (as shown) at its place in the grid (relative to the grid window), cut in the middle
// to fit, so that names that differ only at their end still differ.
void DrawName(const NameList& names, int k, int first_column, bool highlighted) {
  const int view_column = k / kRowsPerColumn - first_column;
  if (view_column < 0 || view_column >= kVisibleColumns) return;
  const std::string& name = names[k];
  const int width = SlotWidth(view_column);
  gotoxy(kColumnX[view_column], k % kRowsPerColumn + 1);
  textcolor(highlighted ? LIGHTRED : WHITE);
  textbackground(BLACK);
  cprintf("%s", CutInMiddle(name, width).c_str());
  // Its colour alone shows the highlight: a terminal without colours shows it reversed.
  if (highlighted)
    MarkHighlight(kColumnX[view_column], k % kRowsPerColumn + kGridTop,
                  std::min(static_cast<int>(name.size()), width));
}

// Marks hidden columns and shows on the help row the highlighted file's whole name (cut in the
// middle only where the row itself is too short), its size and its date, or without a file the
// list's keys (screen rows).
void DrawViewHints(const NameList& names, const FactList& facts, int current, int first_column) {
  const int count = static_cast<int>(names.size());
  const uint8_t hint = ATTR(LIGHTCYAN, BLACK);
  const bool more_left = first_column > 0;
  const bool more_right = ColumnCount(count) > first_column + kVisibleColumns;
  PutCell(1, 1, more_left ? kMoreLeft : ' ', more_left ? hint : kCleared);
  PutCell(kScreenCols, 1, more_right ? kMoreRight : ' ', more_right ? hint : kCleared);
  const int screen_row = kFullNameScreenRow;
  for (int c = 1; c <= kScreenCols; ++c) PutCell(c, screen_row, ' ', kCleared);
  if (count == 0) {
    const std::string keys = KeysLine(KeysOf(KeyScreen::open_list));
    for (int c = 0; c < static_cast<int>(keys.size()) && c < kGridRight; ++c)
      PutCell(c + 1, screen_row, static_cast<uint8_t>(keys[c]), kFactsAttr);
    return;
  }
  const std::string tail = "  " + FactsText(facts[current]);
  const int room = kScreenCols - static_cast<int>(tail.size());
  const std::string name = CutInMiddle(names[current], room);
  int c = 1;
  for (char ch : name) PutCell(c++, screen_row, static_cast<uint8_t>(ch), ATTR(LIGHTRED, BLACK));
  for (char ch : tail) PutCell(c++, screen_row, static_cast<uint8_t>(ch), kFactsAttr);
}

// A folder without a mission file says so, and which folder it is (grid window).
void ShowEmptyFolder() {
  textbackground(BLACK);
  textcolor(WHITE);
  gotoxy(1, kEmptyTextRow);
  cprintf("There is no *.tie file in the folder");
  textcolor(LIGHTRED);
  gotoxy(1, kEmptyFolderRow);
  cputs_fitted(cp437::FromUtf8(CurrentDirectory().c_str()).c_str(), kGridRight);
}

// The name under a click, in the grid that shows columns from first_column on; -1 for none.
int NameAt(const MouseEvent& m, int count, int first_column) {
  if (m.action != MouseEvent::kClick) return -1;
  const int row = m.row - kGridTop;
  if (row < 0 || row >= kRowsPerColumn) return -1;
  for (int v = kVisibleColumns - 1; v >= 0; --v) {
    if (m.col < kColumnX[v]) continue;
    if (m.col >= kColumnX[v] + SlotWidth(v)) return -1;  // the blank between two columns
    const int k = (first_column + v) * kRowsPerColumn + row;
    return k < count ? k : -1;
  }
  return -1;
}

// Draws the grid of the names as shown: every name when previous is 0, otherwise only the
// previous and the current name. The grid window (1,3)-(80,25) must be current.
void show_files(const NameList& names, const FactList& facts, int count, int current,
                int previous, int first_column) {
  if (count == 0) {
    ShowEmptyFolder();
  } else if (previous == 0) {
    for (int k = 0; k < count; ++k) DrawName(names, k, first_column, k == current);
  } else {
    DrawName(names, previous, first_column, false);
    DrawName(names, current, first_column, true);
  }
  DrawViewHints(names, facts, current, first_column);
}

void DrawPickerFrame() {
  FullScreen();
  textcolor(YELLOW);
  textbackground(BLACK);
  clrscr();
  gotoxy(27, 1);
  cprintf("Select a TIE Mission file");
  gotoxy(1, 2);
  textcolor(LIGHTCYAN);
  for (int i = 0; i < kGridRight; ++i) putch(kDoubleHorizontal);
  window(1, kGridTop, kScreenCols, kScreenRows);
}

// The names of the *.tie files, sorted, the same names as the screen shows them, and their
// sizes and dates. False when memory ran out.
bool GatherNames(NameList* names, NameList* shown, FactList* facts) {
  try {
    ffblk rec;
    for (int r = findfirst("*.tie", &rec); r == 0; r = findnext(&rec)) {
      names->emplace_back(rec.ff_name);
      shown->push_back(cp437::FromUtf8(rec.ff_name));
      facts->push_back(FileFacts{rec.ff_fsize, rec.ff_fdate, rec.ff_ftime});
    }
  } catch (const std::bad_alloc&) {
    names->clear();
    shown->clear();
    facts->clear();
    return false;
  }
  return true;
}

// The row of the full name is below the grid, where the screens that follow the picker draw
// nothing: it is blanked when the picker ends.
void ClearFullNameRow() {
  for (int c = 1; c <= kScreenCols; ++c) PutCell(c, kFullNameScreenRow, ' ', kUndrawn);
}

int Refuse(const char* name, const char* reason) {
  const std::string line = std::string("Cannot open ") + name;
  MessageBox("ERROR:", line.c_str(), reason);
  return 0;
}

// Reads and checks the named file into image, with its descriptor in t (a copy of tie) and
// its identity in id. False when it is refused; a box has then said why.
bool ReadChosen(const char* name, TIE* t, std::vector<uint8_t>* image, platform::FileId* id) {
  *t = tie;
  ffblk rec;
  if (FindFileNamed(name, &rec) != 0 || !t->set_file_name({rec.ff_name, rec.ff_fsize}))
    return Refuse(name, "The file is no longer there");
  if (t->file_size > kFileSizeLimit) return Refuse(name, MissionCheckText(MissionCheck::too_large));
  std::string reason;
  if (!platform::read_file(t->file_name, kFileSizeLimit, image, id, &reason))
    return Refuse(name, reason.c_str());
  const MissionCheck check = PrepareMission(image->data(), image->size(), t);
  if (check != MissionCheck::ok) return Refuse(name, MissionCheckText(check));
  return true;
}

// Loads the named file in place of the mission in memory. Returns 1 when it was loaded; 0 when
// it was refused or the user kept the mission in memory, which is then untouched.
int LoadMission(const char* name) {
  TIE t;
  std::vector<uint8_t> image;
  platform::FileId id;
  if (!ReadChosen(name, &t, &image, &id)) return 0;
  if (!MayOpenBesideOtherEditor(name)) return 0;

  const bool had_changes = cfg.unsaved();
  // The chosen mission's lock, taken by the question above, goes when it is not opened after all.
  if (!MayReplaceMission()) {
    journal::Unclaim();
    return 0;
  }
  // The changes were saved, perhaps into the chosen file itself: load it as it is now.
  if (had_changes && !cfg.unsaved() && !ReadChosen(name, &t, &image, &id)) {
    journal::Unclaim();
    return 0;
  }

  cfg.file_open = 1;
  if (AllocFailure failed = PutMissionInMemory(t, image.data()); failed != ALLOC_OK)
    AllocationFailed(failed);

  ffblk rec;
  if (FindFileNamed(tie.file_name, &rec) == 0)
    SetOpenFileName(rec);
  else
    SetOpenFileName(tie.file_name);
  MissionOriginsClear();
  MissionOriginsAdd(id);
  BeginMission(cfg.found.ff_name, image);
  return 1;
}

// The picker itself; SelectMission tidies up after it.
int PickMission() {
  DrawPickerFrame();
  NameList names, shown;
  FactList facts;
  if (!GatherNames(&names, &shown, &facts)) {
    std::printf("ERROR 1:");
    std::fflush(stdout);
    return 0;
  }
  const int count = static_cast<int>(names.size());
  // The grid as a list: a page is the names the view shows; Left and Right move by a column.
  ListView v{.sel = 0, .top = 0, .count = count, .rows = kRowsPerColumn * kVisibleColumns};
  int& current = v.sel;
  int first_column = 0;
  // Ctrl-U and Ctrl-R act on the mission open, as on the menu the list came from; the list
  // shows nothing of it to draw again.
  const ListRules rules{
      .screen = KeyScreen::open_list,
      .entry_at = [&](const MouseEvent& m) { return NameAt(m, count, first_column); },
      .read = [] { return ScreenKey([] {}, InputFrom::kKeysAndMouse); }};
  const Rect grid = {1, kGridTop, kScreenCols, kGridTop + kRowsPerColumn - 1};
  const ListFinder::Matches matches = [&shown](int i, const std::string& typed) {
    return StartsWithTyped(shown[i].c_str(), typed);
  };
  ListFinder finder;
  show_files(shown, facts, count, current, 0, first_column);
  for (;;) {
    const int previous = current;
    Input in;
    switch (ReadListInput(&v, &finder, grid, matches, rules, &in)) {
      case ListInput::kChoose:
        if (count == 0) continue;  // nothing to load
        return LoadMission(names[current].c_str());
      case ListInput::kCancel: return 0;
      case ListInput::kOwnKey:
        switch (KeyAction(KeyScreen::open_list, in.key)) {
          case Act::kKeysHelp: ShowKeysHelp(KeyScreen::open_list); continue;
          case Act::kLeft:
            if (current - kRowsPerColumn >= 0) current -= kRowsPerColumn;
            break;
          case Act::kRight:
            if (current + kRowsPerColumn <= count - 1) current += kRowsPerColumn;
            break;
          default: break;
        }
        break;
      case ListInput::kGoOn:
      case ListInput::kClickedOutside: break;
    }
    if (current == previous) {
      v.top = first_column * kRowsPerColumn;  // a page key may have moved the view alone
      continue;
    }
    const int column = current / kRowsPerColumn;
    if (column < first_column || column >= first_column + kVisibleColumns) {
      first_column = column < first_column ? column : column - kVisibleColumns + 1;
      textcolor(YELLOW);
      textbackground(BLACK);
      clrscr();
      show_files(shown, facts, count, current, 0, first_column);
    } else {
      show_files(shown, facts, count, current, previous, first_column);
    }
    v.top = first_column * kRowsPerColumn;
  }
}

}  // namespace

int OpenNamedMission(const char* name) {
  platform::FileId id;
  if (platform::path_kind(name, &id) != platform::PathKind::missing) return LoadMission(name);
  if (!MayOpenBesideOtherEditor(name)) return 0;
  NewMissionNamed(name);
  return 1;
}

int SelectMission() {
  const int loaded = PickMission();
  ClearFullNameRow();
  MarkHighlight(0, 0, 0);  // the picker's highlight goes with it
  return loaded;
}
