#!/usr/bin/env bash
# End-to-end tests of the built program in a real terminal: tmux panes of 80x25 (and other
# sizes), typed into with send-keys and read back with capture-pane.
#
#   run_e2e.sh QAV_BINARY [MAKE_SAMPLES_BINARY]
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

if [[ $# -lt 1 || ! -x $1 ]]; then
  echo "e2e FAIL: usage: $0 QAV_BINARY [MAKE_SAMPLES_BINARY]" >&2
  exit 1
fi
QAV=$(realpath "$1")
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# --- Running the program ---------------------------------------------------------------------

# Each pane runs one command between two `stty -g` snapshots, then records its exit status
# and keeps the pane open. start_qav writes the program's pid to qav.pid and its standard
# error (where a sanitizer build reports) to qav.err.
cat >"$WORK/run.sh" <<'EOF'
cd "$1" || exit 1
QAV=$2
ulimit -c 0
start_qav() { sh -c 'echo $$ > qav.pid; exec "$@" 2>> qav.err' sh "$@"; }
stty -g > before.stty
echo SHELL-BEFORE-QAV
eval "$3"
status=$?
stty -g > after.stty
echo "$status" > rc.tmp && mv rc.tmp rc
echo SHELL-AFTER-QAV
exec sleep 300
EOF

run_in_pane() {  # name cols rows command
  CURRENT=$1
  DIR=$WORK/$1
  mkdir -p "$DIR"
  tm new-session -d -s "$1" -x "$2" -y "$3" "bash $WORK/run.sh '$DIR' '$QAV' '$4'" ||
    fail "cannot start a tmux session"
}


# The program has ended with the status given and left the terminal as it found it.
expect_exit() {  # status what
  wait_ended "$2"
  wait_file "$DIR/rc"
  [[ $(cat "$DIR/rc") == "$1" ]] || fail "$2: exit status $(cat "$DIR/rc"), expected $1"
  cmp -s "$DIR/before.stty" "$DIR/after.stty" ||
    fail "$2: terminal modes changed: stty -g was $(cat "$DIR/before.stty"), is $(cat "$DIR/after.stty")"
  local flags
  flags=$(tm display -p -t "$CURRENT" '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}')
  [[ $flags == "0 1 0" ]] ||
    fail "$2: terminal not given back (alternate screen, cursor shown, keypad mode: $flags, expected 0 1 0)"
  wait_screen "the shell's screen back after $2" text_is 1 1 SHELL-BEFORE-QAV
  [[ ! -s $DIR/qav.err ]] || fail "$2: the program wrote to standard error: $(head -c 2000 "$DIR/qav.err")"
}

# --- What the screens must show ------------------------------------------------------------

banner_shown() { text_is 28 5 "KESTRAVEN 1.07"; }
main_screen_shown() { text_is 7 17 "MISSION:"; }

check_banner() {
  expect_text 28 5 "KESTRAVEN 1.07"
  expect_text 28 16 "Press Any Key to Continue"
  expect_text 9 4 "┌"
  expect_text 71 4 "┐"
  expect_text 9 18 "└"
  expect_text 71 18 "┘"
  local row
  expect_text 10 4 "$(printf '─%.0s' {10..70})"
  expect_text 10 18 "$(printf '─%.0s' {10..70})"
  for ((row = 5; row <= 17; row++)); do
    expect_text 9 "$row" "│"
    expect_text 71 "$row" "│"
  done
  expect_text 1 3 "$(printf '▒%.0s' {1..80})"
  expect_colour 28 5 14 1 "the banner title (YELLOW on BLUE)"
  expect_colour 28 16 15 1 "the banner prompt (WHITE on BLUE)"
  expect_colour 9 4 15 1 "the banner frame (WHITE on BLUE)"
  expect_colour 1 3 15 0 "the background pattern (WHITE on BLACK)"
}

check_main_screen() {
  expect_text 1 1 "      FILE             Mission               Messages           Animation       "
  expect_text 1 2 "═════"
  expect_text 23 2 "$(printf '═%.0s' {23..80})"
  # The background fills rows 3-24 wherever the File menu (6,2)-(22,10) and the summary
  # panel (5,16)-(35,20) are not; their shadows change only the colours.
  local row col line
  for ((row = 3; row <= 24; row++)); do
    line=${ROWS[row]}
    for ((col = 1; col <= 80; col++)); do
      ((col >= 6 && col <= 22 && row <= 10)) && continue
      ((col >= 5 && col <= 35 && row >= 16 && row <= 20)) && continue
      [[ ${line:col-1:1} == "▒" ]] || fail "expected '▒' at ($col,$row), found '${line:col-1:1}'"
    done
  done
  expect_text 5 16 "┌─────────────────────────────┐"
  expect_text 5 20 "└─────────────────────────────┘"
  for ((row = 17; row <= 19; row++)); do
    expect_text 5 "$row" "│"
    expect_text 35 "$row" "│"
  done
  expect_text 7 17 "MISSION:"
  expect_text 7 18 " GROUPS:"
  expect_text 6 19 "MESSAGES:"
  expect_text 6 2 "┌───────────────┐"
  expect_text 6 10 "└───────────────┘"
  local entry=3 name
  for name in "Open Mission" "Save Mission" "Save As" "New Mission" "Preferences" "About QAV" "Exit"; do
    [[ $(at 7 $entry 15) == *"$name"* ]] || fail "File menu row $entry: expected '$name', found '$(at 7 $entry 15)'"
    entry=$((entry + 1))
  done
  expect_colour 7 1 11 1 "the highlighted FILE title (LIGHTCYAN on BLUE)"
  expect_colour 24 1 8 0 "the Mission title without a mission (DARKGRAY on BLACK)"
  expect_colour 40 2 3 0 "the line under the menu bar (CYAN on BLACK)"
  expect_colour 7 17 8 1 "the panel labels without a mission (DARKGRAY on BLUE)"
  expect_colour 5 16 1 1 "the panel frame (BLUE on BLUE)"
}

highlight_on() {  # row: the File menu entry of that row is highlighted and no other is
  local row
  for ((row = 3; row <= 9; row++)); do
    if ((row == $1)); then
      colour_is 8 "$row" 14 1 || return 1
    else
      colour_is 8 "$row" 3 0 || return 1
    fi
  done
}

running() { kill -0 "$(cat "$DIR/qav.pid")" 2>/dev/null; }
highlight_or_ended() { ! running || highlight_on "$1"; }

# --- The checks --------------------------------------------------------------------------------

# Standard input, standard output or the terminal type unusable: one line, a failing status.
check_refusals() {
  "$QAV" </dev/null >"$WORK/stdin.out" 2>"$WORK/stdin.err"
  local rc=$?
  ((rc != 0)) || fail "a program with standard input not a terminal exited with status 0"
  [[ $(wc -l <"$WORK/stdin.err") -eq 1 && ! -s $WORK/stdin.out ]] ||
    fail "standard input not a terminal: expected one line on stderr and nothing on stdout, got: $(cat "$WORK/stdin.err" "$WORK/stdin.out")"
  grep -q "standard input is not a terminal" "$WORK/stdin.err" ||
    fail "standard input not a terminal: unclear message: $(cat "$WORK/stdin.err")"
  pass "standard input that is not a terminal is refused"

  # name | command in the pane | what its one line must say
  local refusals=(
    'stdout|start_qav "$QAV" > qav.out 2> qav.err|standard output is not a terminal'
    'unknown-term|start_qav env TERM=qav-no-such-terminal "$QAV" 2> qav.err|is not known'
    'dumb-term|start_qav env TERM=dumb "$QAV" 2> qav.err|cannot place the cursor'
  )
  local entry name command message
  for entry in "${refusals[@]}"; do
    IFS='|' read -r name command message <<<"$entry"
    run_in_pane "refuse-$name" 80 25 "$command"
    wait_file "$DIR/rc"
    [[ $(cat "$DIR/rc") != 0 ]] || fail "$name refused: exit status 0"
    [[ $(wc -l <"$DIR/qav.err") -eq 1 ]] && grep -q "$message" "$DIR/qav.err" ||
      fail "$name refused: expected one line saying '$message', got: $(cat "$DIR/qav.err")"
    cmp -s "$DIR/before.stty" "$DIR/after.stty" || fail "$name refused: terminal modes changed"
    tm kill-session -t "$CURRENT"
    pass "refused with one line: $message"
  done
}

# Banner, main screen, File menu, unknown sequences, Esc: on an eight-colour terminal (bright
# colours by bold) and a sixteen-colour one.
check_session() {
  local term=$1
  run_in_pane "main-$term" 80 25 "start_qav env TERM=$term \"\$QAV\""
  wait_screen "the banner" banner_shown
  check_banner
  [[ $(tm display -p -t "$CURRENT" '#{cursor_flag}') == 0 ]] || fail "TERM=$term: the cursor is not hidden"
  pass "TERM=$term: banner texts, frame, ▒ and colours in place, cursor hidden"

  keys Space
  wait_screen "the main screen" main_screen_shown
  check_main_screen
  wait_screen "Open Mission highlighted" highlight_on 3
  pass "TERM=$term: main screen, menu bar, panel and File menu in place"

  # Sequences the terminal description does not know, and Alt+key, must not arrive as Esc
  # (which would end the program) or as letters; the Down after them still moves.
  tm send-keys -t "$CURRENT" -l $'\e[99~'
  tm send-keys -t "$CURRENT" -l $'\e[1;5P'
  tm send-keys -t "$CURRENT" -l $'\eOz'
  tm send-keys -t "$CURRENT" -l $'\ex'
  keys Down
  wait_screen "Down to move the highlight to Save Mission" highlight_or_ended 4
  running || fail "the program ended: an unknown escape sequence arrived as Esc"
  pass "TERM=$term: unknown escape sequences dropped, Down moves the highlight"

  keys Escape
  expect_exit 1 "Esc in the File menu"
  tm kill-session -t "$CURRENT"
  pass "TERM=$term: Esc ends with status 1 and the shell gets its terminal back unchanged"
}

# Without UTF-8 the frames and the background come as the terminal's line-drawing set.
check_plain_locale() {
  run_in_pane plain 80 25 'start_qav env LC_ALL=C TERM=screen "$QAV"'
  wait_screen "the banner in the C locale" banner_shown
  local corner
  corner=$(tm capture-pane -p -e -t "$CURRENT" -S 3 -E 3)
  [[ $corner == *$'\x0e'* ]] || fail "C locale: the banner frame is not drawn with line-drawing characters"
  expect_text 9 4 "l"
  expect_text 10 4 "q"
  expect_text 1 3 "a"
  keys Space
  wait_screen "the main screen in the C locale" main_screen_shown
  keys Escape
  expect_exit 1 "Esc in the C locale"
  tm kill-session -t "$CURRENT"
  pass "C locale: frames and ▒ come as line drawing"
}

# 80x23 shows the notice, with tmux's advice; q asks whether to leave, another key goes back;
# growing the terminal brings the screen, drawn at the top left.
check_sizes() {
  run_in_pane sizes 80 23 'start_qav env TERM=screen "$QAV"'
  wait_screen "the size notice at 80x23" screen_has "80x24 or more; this one is 80x23."
  screen_has "KESTRAVEN" && fail "the banner is drawn on a terminal of 80x23"
  screen_has "In tmux the status line takes a row" || fail "80x23: no advice for tmux"
  pass "80x23: the notice is shown, with tmux's advice"
  keys q
  wait_screen "the question to leave" screen_has "Leave QAV (Y/N)?"
  keys n
  not_asked() { ! screen_has "Leave QAV"; }
  wait_screen "the notice without the question" not_asked
  screen_has "80x24 or more; this one is 80x23." || fail "80x23: the notice is gone after N"
  pass "80x23: q asks whether to leave, N goes back to the notice"

  tm resize-window -t "$CURRENT" -x 100 -y 30
  wait_screen "the banner after growing to 100x30" banner_shown
  check_banner
  local row
  for ((row = 1; row <= 25; row++)); do
    [[ $(at 81 "$row" 20) == "$(printf '%20s' '')" ]] || fail "100x30: column 81 on of row $row is not blank"
  done
  for ((row = 26; row <= 30; row++)); do
    [[ $(at 1 "$row" 100) == "$(printf '%100s' '')" ]] || fail "100x30: row $row is not blank"
  done
  tm resize-window -t "$CURRENT" -x 80 -y 25
  wait_screen "the banner after shrinking to 80x25" banner_shown
  check_banner
  keys Space
  wait_screen "the main screen" main_screen_shown
  keys Escape
  expect_exit 1 "Esc after resizing"
  tm kill-session -t "$CURRENT"
  pass "resizing: the whole screen comes back, at the top left of a larger terminal"
}

prompts_at_least() {
  local row n=0
  for row in "${ROWS[@]}"; do [[ $row == 'qav$'* ]] && n=$((n + 1)); done
  ((n >= $1))
}

# Ctrl-Z gives the shell a sane terminal; fg brings the whole screen back.
check_suspend() {
  CURRENT=suspend
  DIR=$WORK/suspend
  mkdir -p "$DIR"
  tm new-session -d -s suspend -x 80 -y 25 -c "$DIR" \
    "env PS1='qav\$ ' TERM=screen bash --norc --noprofile -i" || fail "cannot start a tmux session"
  wait_screen "the shell prompt" screen_has 'qav$'
  tm send-keys -t "$CURRENT" -l "stty -g > before.stty; '$QAV' 2> qav.err"
  keys Enter
  wait_screen "the banner" banner_shown
  keys C-z
  wait_screen "the shell after Ctrl-Z" screen_has "Stopped"
  tm send-keys -t "$CURRENT" -l "stty -g > stopped.stty"
  keys Enter
  wait_file "$DIR/stopped.stty"
  cmp -s "$DIR/before.stty" "$DIR/stopped.stty" ||
    fail "Ctrl-Z: the shell's terminal modes differ: $(cat "$DIR/before.stty") before, $(cat "$DIR/stopped.stty") suspended"
  pass "Ctrl-Z suspends and gives the shell its terminal modes"

  tm send-keys -t "$CURRENT" -l "fg"
  keys Enter
  wait_screen "the banner after fg" banner_shown
  check_banner
  keys Space
  wait_screen "the main screen after fg" main_screen_shown
  keys Escape
  # The shell's screen is back once a fourth prompt shows below the three typed at.
  wait_screen "the shell prompt after the program" prompts_at_least 4
  tm send-keys -t "$CURRENT" -l 'echo $? > rc.tmp; stty -g > after.stty; mv rc.tmp rc'
  keys Enter
  wait_file "$DIR/rc"
  [[ $(cat "$DIR/rc") == 1 ]] || fail "after fg: exit status $(cat "$DIR/rc"), expected 1"
  cmp -s "$DIR/before.stty" "$DIR/after.stty" || fail "after Ctrl-Z and fg: terminal modes changed"
  [[ ! -s $DIR/qav.err ]] || fail "Ctrl-Z: the program wrote to standard error: $(head -c 2000 "$DIR/qav.err")"
  tm kill-session -t "$CURRENT"
  pass "fg brings the whole screen back; the program still ends with status 1 and the modes it found"
}

# SIGTERM and SIGHUP end the program through the hangup path, a fatal signal through its
# default action; the terminal is given back each time.
check_signals() {
  local case sig status
  for case in TERM:1 HUP:1 SEGV:139; do
    sig=${case%%:*}
    status=${case#*:}
    run_in_pane "signal-$sig" 80 25 'start_qav env TERM=screen "$QAV"'
    wait_screen "the banner" banner_shown
    kill -s "$sig" "$(cat "$DIR/qav.pid")" || fail "cannot send SIG$sig"
    expect_exit "$status" "SIG$sig"
    tm kill-session -t "$CURRENT"
    pass "SIG$sig: status $status, terminal given back unchanged"
  done
}

# A new mission with one group added, not saved: what a hangup must keep.
start_unsaved_mission() {  # session
  run_in_pane "$1" 80 25 'start_qav env TERM=screen "$QAV"'
  wait_screen "the banner" banner_shown
  keys Space
  wait_screen "the main screen" main_screen_shown
  keys Down Down Down Enter
  wait_screen "the new mission" text_is 16 17 "NEWFILE.TIE"
  keys Right
  wait_screen "the Mission menu" text_is 24 4 " Edit Flight Groups "
  keys Down Down Enter
  wait_screen "the new group's screen" text_is 33 1 "Flight Groups"
  keys Escape
  wait_screen "the group added" text_is 16 18 "2"
}

# The recovery file of start_unsaved_mission: the template and the added group, two groups.
expect_recovery_file() {  # what
  local file=$DIR/NEWFILE.TIE.save
  [[ -f $file ]] || fail "$1: no recovery file"
  [[ $(stat -c %s "$file") == 2032 ]] || fail "$1: recovery file of $(stat -c %s "$file") bytes, expected 2032"
  [[ $(od -A n -t u2 -j 2 -N 2 "$file" | tr -d ' ') == 2 ]] || fail "$1: recovery file does not count two groups"
}

# A hangup ends the program promptly, in every build, with the unsaved work in a recovery file:
# the terminal closed under it (the kernel then sends SIGHUP and SIGCONT), and SIGHUP followed by
# SIGCONTs, which once kept a sanitizer's leak check at the exit waiting for ever.
check_hangups() {
  local round pid i
  for round in 1 2 3; do
    start_unsaved_mission "closed-$round"
    tm kill-session -t "$CURRENT"
    wait_ended "the terminal closed (round $round)"
    expect_recovery_file "the terminal closed (round $round)"

    start_unsaved_mission "sighup-$round"
    pid=$(cat "$DIR/qav.pid")
    kill -s HUP "$pid" || fail "cannot send SIGHUP"
    i=0  # as dense as the shell can send them, until the process is gone (about 2 s at most)
    while ((i++ < 100000)) && kill -s CONT "$pid" 2>/dev/null; do :; done
    expect_exit 1 "SIGHUP and SIGCONT (round $round)"
    expect_recovery_file "SIGHUP and SIGCONT (round $round)"
    tm kill-session -t "$CURRENT"
  done
  pass "hangups end the program within ten seconds and keep the unsaved work"
}

check_refusals
check_hangups
check_session screen
check_session tmux-256color
check_plain_locale
check_sizes
check_suspend
check_signals
echo "e2e: all checks passed"
