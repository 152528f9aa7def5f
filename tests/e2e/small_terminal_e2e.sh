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
  # A click (an X10 report, as TERM=screen has it) on "Spc Shp:" on screen row 5, where the
  # scrolled screen shows it: that field is highlighted, and the note goes as at any key.
  local x10
  x10=$(printf '%x %x' $((32 + 38)) $((32 + $(line 5))))
  # shellcheck disable=SC2086
  tm send-keys -t "$CURRENT" -H 1b 5b 4d 20 $x10 1b 5b 4d 23 $x10
  HIDDEN=$((short ? 25 : 0))
  wait_screen "Spc Shp highlighted by the click" colour_is 38 "$(line 5)" 14 1
  pass "$rows rows: a click goes to the field shown where it was"
  # The next key takes the note away: the screen as it was.
  keys Down
  shown_at 1 24 "Stops the ship, and makes it exit"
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

# --- Every main screen, side by side -------------------------------------------------------------
# The same keys go to the program on 80x25 and on 80x24; after each step the short screen must
# be the full one without one row: its bottom row when that shows nothing, else row 24 when
# that holds no text, else the top row. No row with text is left out but the top row.
for rows in 25 24; do
  mkdir -p "$WORK/twin$rows"
  copy_sample PATROL.TIE "$WORK/twin$rows/PATROL.TIE"
  touch -d "2026-05-01 12:00" "$WORK/twin$rows/PATROL.TIE"  # the Open list shows the same date
  cat >"$WORK/twin$rows.sh" <<SCRIPT
cd "$WORK/twin$rows" || exit 1
sh -c 'echo \$\$ > qav.pid; exec env TERM=screen XDG_STATE_HOME="$WORK/state$rows" "\$1" PATROL.TIE' sh "$QAV"
exec sleep 300
SCRIPT
  tm new-session -d -s "twin$rows" -x 80 -y "$rows" "bash $WORK/twin$rows.sh" ||
    fail "cannot start a tmux session"
done
both() { tm send-keys -t twin25 "$@"; tm send-keys -t twin24 "$@"; }
has_text() { [[ $1 =~ [[:alnum:]] ]]; }

# The short screen is the full one (FULL, 1-based) without one row, as the rules above say.
short_matches() {
  local hidden
  for hidden in 25 24 1; do
    local row line=1 same=1
    for ((row = 1; row <= 25; row++)); do
      ((row == hidden)) && continue
      [[ ${ROWS[line]:-} == "${FULL[row]}" ]] || { same=0; break; }
      line=$((line + 1))
    done
    if ((same)); then
      HIDDEN=$hidden
      return 0
    fi
  done
  return 1
}

twin_step() {  # what col row text [keys...]
  local what=$1 col=$2 row=$3 text=$4
  shift 4
  (($# > 0)) && both "$@"
  CURRENT=twin25
  wait_text "$col" "$row" "$text"
  FULL=("${ROWS[@]}")
  CURRENT=twin24
  wait_screen "$what at 80x24: the 80x25 screen without one row" short_matches
  case $HIDDEN in
    25) ! has_text "${FULL[25]}" || fail "$what: the bottom row's text is left out" ;;
    24) ! has_text "${FULL[24]}" || fail "$what: row 24's text is left out" ;;
  esac
  pass "$what: at 80x24 without row $HIDDEN, nothing else changed"
}

twin_step "the File menu" 7 3 " Open Mission "
twin_step "the keys help" 1 1 "QAV keys" F1
twin_step "the keys help, page 2" 1 1 "QAV keys" Space
twin_step "back to the File menu" 7 3 " Open Mission " Space
twin_step "the Open list" 1 25 "PATROL.TIE  2,631 bytes" Enter
twin_step "back from the Open list" 7 3 " Open Mission " Escape
twin_step "the Mission menu" 24 4 " Edit Flight Groups " Right
twin_step "the chooser" 43 5 " FLIGHT GRPS " Down Enter
twin_step "the flight-group screen" 33 1 "Flight Groups" Enter
twin_step "its Wavs field" 1 24 "Number of Wavs for this Group" Down Down Down Down Down Down Down Down Down Down
twin_step "Wavs changed and undone" 1 25 "Undone: FG 1 Wavs" Enter C-u
twin_step "the waypoints field" 1 24 "View or Edit Current Flight Group's WayPoints" Up Tab Tab
twin_step "the waypoint editor" 30 1 "WAYPOINT EDITOR" Enter
twin_step "the waypoint map" 30 1 "WAYPOINT MAP" F3
twin_step "back to the waypoint editor" 30 1 "WAYPOINT EDITOR" Escape
twin_step "back to the flight-group screen" 33 1 "Flight Groups" Escape
twin_step "the orders editor" 31 1 "QAV Orders Builder" Down Enter
twin_step "an order's repeats" 1 24 "Number of repeats" Tab Down Down
twin_step "back to the flight-group screen" 33 1 "Flight Groups" Escape
twin_step "the arrival and departure" 26 5 "Flight Group Transportation" Down Enter
twin_step "back to the flight-group screen" 33 1 "Flight Groups" Escape
twin_step "back to the chooser" 43 5 " FLIGHT GRPS " Escape
twin_step "back to the Mission menu" 24 4 " Edit Flight Groups " Escape
twin_step "the briefing room members" 29 8 "BRIEFING ROOM MEMBERS" Down Down Down Enter
twin_step "back to the Mission menu" 24 7 " Briefing Personnel " Escape
twin_step "the print selection" 1 24 "SPACE marks a group" Down Down Enter
twin_step "back to the Mission menu" 24 9 " Print Selection Menu " Escape
twin_step "the Mission menu's first entry" 24 3 " Global Goals & IFF's " Home
twin_step "the mission options" 32 1 "MISSION OPTIONS" Enter
twin_step "back to the Mission menu" 24 3 " Global Goals & IFF's " Escape
twin_step "the Messages menu" 46 3 " Edit Mission Msgs " Right
twin_step "the radio message list" 29 1 "RADIO MESSAGES BUILDER" Down Enter
twin_step "a radio message copied" 1 25 "Copied " F5
twin_step "the radio message editor" 3 3 "Message:" Enter
twin_step "back to the radio message list" 29 1 "RADIO MESSAGES BUILDER" Escape
twin_step "back to the Messages menu" 46 4 " Edit Radio Msgs " Escape
twin_step "the end-of-mission texts" 29 1 "Mission Message Editor" Up Enter
twin_step "back to the Messages menu" 46 3 " Edit Mission Msgs " Escape
twin_step "the File menu's Save" 1 25 "Saved PATROL.TIE" Right Down Enter
echo "all small-terminal checks passed"
