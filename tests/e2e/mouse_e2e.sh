#!/usr/bin/env bash
# End-to-end test of the mouse and of terminals without colours, in a real terminal (tmux,
# 80x25). The mouse reports are sent as the bytes a terminal sends (SGR, xterm's mode 1006, and
# the older X10 form), and the program must take them through ncurses: a click on a menu title,
# on entries of a pull-down, the Open list and the chooser, the wheel. --no-mouse and
# QAV_NO_MOUSE leave the mouse to the terminal. On vt100 the Open list's highlight is reversed
# and the cursor, which vt100 cannot hide, waits in the bottom-right cell.
#
#   mouse_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
set -u

E2E_NAME=mouse
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"
copy_sample PATROL.TIE "$DIR/PATROL.TIE"
copy_sample FLEET.TIE "$DIR/FLEET.TIE"

cat >"$WORK/start.sh" <<'SCRIPT'
cd "$1" || exit 1
shift
sh -c 'echo $$ > qav.pid; exec env "$@"' sh "$@"
exec sleep 300
SCRIPT

# Starts the program as session name with the environment and arguments given (env's form).
start_as() {  # name env-and-command...
  CURRENT=$1
  shift
  rm -f "$DIR/qav.pid"
  tm new-session -d -s "$CURRENT" -x 80 -y 25 "bash $WORK/start.sh '$DIR' $*" ||
    fail "cannot start a tmux session"
  wait_text 28 5 "KESTRAVEN 1.07"
}

# A mouse report as the bytes of xterm's SGR form: button, column, row (1-based), M for a press.
sgr() {  # button col row
  local bytes
  bytes=$(printf '\033[<%d;%d;%dM' "$1" "$2" "$3" | od -A n -t x1)
  # shellcheck disable=SC2086
  tm send-keys -t "$CURRENT" -H $bytes
}
# A click: the press, and the release that follows it in a real terminal, which the program
# takes no action on.
click() {
  sgr 0 "$1" "$2"
  local bytes
  bytes=$(printf '\033[<0;%d;%dm' "$1" "$2" | od -A n -t x1)
  # shellcheck disable=SC2086
  tm send-keys -t "$CURRENT" -H $bytes
}
wheel_down() { sgr 65 "$1" "$2"; }
pane() { tm display -p -t "$CURRENT" "$1"; }

# --- SGR reports on an xterm-like terminal -----------------------------------------------------
start_as sgr TERM=xterm-256color "'$QAV'"
[[ $(pane '#{mouse_any_flag} #{mouse_sgr_flag}') == "1 1" ]] ||
  fail "the mouse reports (SGR) are not on: $(pane '#{mouse_any_flag} #{mouse_sgr_flag}')"
pass "mouse reports on, in the SGR form"

keys Space
wait_text 7 3 " Open Mission "
click 10 3  # the highlighted entry: chosen
wait_text 27 1 "Select a TIE Mission file"
expect_text 1 4 "PATROL.TIE"
click 3 4
wait_screen "PATROL.TIE highlighted" colour_is 1 4 12 0
expect_colour 1 3 15 0 "FLEET.TIE no longer highlighted"
click 3 4
wait_text 16 17 "PATROL.TIE"
pass "a click highlights a file, a second click opens it"

click 26 1  # the Mission title
wait_text 24 4 " Edit Flight Groups "
expect_colour 23 1 11 1 "the Mission title"
click 30 4
wait_screen "Edit Flight Groups highlighted" colour_is 30 4 14 1
click 30 4
wait_text 43 5 " FLIGHT GRPS "
pass "a click on a menu title opens it; two on an entry choose it"

wheel_down 30 10
wait_screen "the second group highlighted" eval '[[ $(colour_at 22 7) == */1 ]]'
click 30 7
wait_text 33 1 "Flight Groups"
pass "the wheel moves the chooser's highlight, a click on it opens the group"

click 4 21  # "Talk:" on the flight-group screen
wait_screen "Talk: highlighted" colour_is 3 21 14 1
pass "a click on a field highlights it"
keys Escape
wait_text 43 5 " FLIGHT GRPS "
keys Escape
wait_text 24 4 " Edit Flight Groups "
keys Escape
wait_ended "Esc in the Mission menu"

# --- X10 reports where the terminal description knows no other ----------------------------------
start_as x10 TERM=screen "'$QAV'"
keys Space
wait_text 7 3 " Open Mission "
tm send-keys -t "$CURRENT" -H 1b 5b 4d 20 2a 25 1b 5b 4d 23 2a 25  # column 10, row 5: "Save As"
wait_screen "Save As highlighted" colour_is 8 5 14 1
pass "X10 reports are taken too"
keys Escape
wait_ended "Esc in the File menu"

# --- No mouse: the terminal keeps it ------------------------------------------------------------
for how in "--no-mouse" "QAV_NO_MOUSE=1"; do
  if [[ $how == --* ]]; then
    start_as nomouse TERM=xterm-256color "'$QAV'" "$how"
  else
    start_as nomouse TERM=xterm-256color "$how" "'$QAV'"
  fi
  [[ $(pane '#{mouse_any_flag}') == 0 ]] || fail "$how: the mouse reports were turned on"
  keys Space
  wait_text 7 3 " Open Mission "
  click 10 5
  keys Down
  wait_screen "Save Mission highlighted by Down" colour_is 8 4 14 1
  expect_colour 8 5 3 0 "Save As, where the click was"
  pass "$how: no mouse reports; a report that comes all the same changes nothing"
  keys Escape
  wait_ended "Esc in the File menu"
  tm kill-session -t nomouse
done

# --- A terminal without colours ----------------------------------------------------------------
start_as mono TERM=vt100 "'$QAV'"
[[ $(pane '#{cursor_x},#{cursor_y}') == "79,24" ]] ||
  fail "the cursor, which vt100 cannot hide, is at $(pane '#{cursor_x},#{cursor_y}')"
pass "the cursor waits in the bottom-right cell"
keys Space
wait_text 7 3 " Open Mission "
keys Enter
wait_text 27 1 "Select a TIE Mission file"
first=$(tm capture-pane -p -e -t "$CURRENT" -S 2 -E 2)
second=$(tm capture-pane -p -e -t "$CURRENT" -S 3 -E 3)
[[ $first =~ $'\e'\[([0-9]+\;)*7(\;[0-9]+)*m"FLEET.TIE" ]] || fail "the highlighted name is not reversed: $(cat -v <<<"$first")"
[[ $second == *$'\e['*7*m"PATROL.TIE"* ]] && fail "a name not highlighted is reversed"
keys Down
wait_screen "the highlight moved" eval '[[ $(tm capture-pane -p -e -t "$CURRENT" -S 3 -E 3) =~ 7m"PATROL.TIE" ]]'
pass "the Open list's highlight is reversed on vt100"
keys Escape
wait_text 7 3 " Open Mission "
keys Escape
wait_ended "Esc in the File menu"
