#!/usr/bin/env bash
# End-to-end test of a terminal one row short (tmux, 80x24) against the full one (80x25), on
# the real binary: on each screen the highlighted entry or field and the bottom row's text
# (the key line, the Open list's full name, "Saved", "Undone:") show. With the bottom row in
# use and row 24 not, row 25 shows in row 24's place; with both in use the screen scrolls by
# one row; at 80x25 every row stays where it is.
#
#   small_terminal_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
set -u

E2E_NAME=small
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

# The pane row that shows screen row $1 when row $2 is left out (0: none).
HIDDEN=0
line() { if ((HIDDEN > 0 && $1 > HIDDEN)); then echo $(($1 - 1)); else echo "$1"; fi; }
# text_is and wait_text by screen row.
shown_at() { wait_text "$1" "$(line "$2")" "$3"; }

run_at() {  # rows
  local rows=$1 short=$(($1 < 25))
  rm -rf "$DIR" && mkdir -p "$DIR"
  copy_sample PATROL.TIE "$DIR/PATROL.TIE"
  CURRENT=small$rows
  start_program "$rows"

  wait_text 28 5 "KESTRAVEN 1.07"
  keys Space
  # The main screen: row 24 is its background, row 25 its key line.
  HIDDEN=$((short ? 24 : 0))
  shown_at 7 3 " Open Mission "
  shown_at 7 1 "FILE"
  shown_at 1 25 "Left/Right menu  Up/Down entry"
  pass "$rows rows: the menu bar, the File menu and the key line"

  # The Open list: its bottom row names the highlighted file in full.
  keys Enter
  shown_at 1 3 "PATROL.TIE"
  shown_at 1 25 "PATROL.TIE"
  keys Enter
  shown_at 16 17 "PATROL.TIE"
  pass "$rows rows: the Open list's grid and its bottom row"

  # Save: the note on the bottom row.
  keys Down Enter
  shown_at 1 25 "Saved PATROL.TIE"
  pass "$rows rows: the note of Save"

  # The flight-group screen: its help line on row 24, nothing on row 25.
  HIDDEN=$((short ? 25 : 0))
  open_first_group_at
  keys Down Down Down Down Down Down Down Down Down Down
  shown_at 1 24 "Number of Wavs for this Group"
  shown_at 33 1 "Flight Groups"
  pass "$rows rows: the flight-group screen with its help line"

  # A change undone: the note on row 25 beside the help line on row 24, scrolled by one.
  local waves
  waves=$(at 47 "$(line 4)" 2)
  keys Enter C-u
  HIDDEN=$((short ? 1 : 0))
  shown_at 1 25 "Undone: FG 1 Wavs"
  shown_at 1 24 "Number of Wavs for this Group"
  shown_at 47 4 "$waves"
  pass "$rows rows: the undo note and the help line both shown, the field in sight"
  # The next key takes the note away: the screen as it was.
  keys Up
  HIDDEN=$((short ? 25 : 0))
  shown_at 1 24 "Number of ships in this Group"
  shown_at 33 1 "Flight Groups"
  pass "$rows rows: back to the whole screen without the note"
  tm kill-session -t "$CURRENT"
  kill_left_programs
}

# From the File menu, open_first_group, reading each step by screen row.
open_first_group_at() {
  keys Right
  shown_at 24 4 " Edit Flight Groups "
  keys Down Enter
  shown_at 43 5 " FLIGHT GRPS "
  keys Enter
  shown_at 33 1 "Flight Groups"
}

run_at 25
run_at 24
echo "all small-terminal checks passed"
