# Shared helpers of the end-to-end tests: a private tmux server, reading its pane as the DOS
# screen (1-based columns and rows), bounded waits, and the steps that the scripts of one edit
# share. Source it, then set QAV (or call setup_one_run).
export LC_ALL=C.UTF-8
unset TMUX
command -v tmux >/dev/null || { echo "e2e FAIL: tmux is not installed" >&2; exit 1; }

WORK=$(mktemp -d)
SOCK="qav-e2e-${E2E_NAME:-run}-$$"
tm() { tmux -L "$SOCK" -f /dev/null -u "$@"; }

# Each run of the program writes its pid to qav.pid in its session's directory. A pid is still
# the program while it names a live process of the binary under test (not a zombie, nor a
# process that reused the number).
program_alive() {  # pid
  [[ -n $1 && $(readlink "/proc/$1/exe" 2>/dev/null) == "$QAV" ]]
}
# No run of the program outlives the test: one still there is ended by its pid.
kill_left_programs() {
  local file pid
  for file in "$WORK"/*/qav.pid; do
    [[ -f $file ]] || continue
    pid=$(cat "$file")
    program_alive "$pid" && kill -KILL "$pid" 2>/dev/null
  done
}
cleanup() {
  kill_left_programs
  tm kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT
# A session that lives as long as the test, so that the server does not exit (and race with
# the next session's start) each time a checked session is killed.
tm new-session -d -s keeper "exec sleep 3600" || { echo "e2e FAIL: cannot start tmux" >&2; exit 1; }

CURRENT=""  # the session being checked
DIR=""      # its working directory

fail() {
  echo "e2e FAIL: $*" >&2
  if [[ -n $CURRENT ]]; then
    echo "--- screen of session $CURRENT ---" >&2
    tm capture-pane -p -t "$CURRENT" >&2 2>/dev/null
  fi
  exit 1
}
pass() { echo "ok - $*"; }

# --- Reading the screen -------------------------------------------------------------------------

# Reads the pane into ROWS[1..]; each row keeps its trailing blanks. Shift-in and shift-out
# (the switch to and from line drawing) are not cells and are dropped.
grab() {
  local lines
  mapfile -t lines < <(tm capture-pane -p -N -t "$CURRENT")
  ROWS=("" "${lines[@]}")
  local i
  for ((i = 1; i < ${#ROWS[@]}; i++)); do
    ROWS[i]=${ROWS[i]//$'\x0e'/}
    ROWS[i]=${ROWS[i]//$'\x0f'/}
  done
}

# The len characters from (col,row) of the last grab, 1-based as on the DOS screen.
at() {
  local line=${ROWS[$2]:-}
  printf '%s' "${line:$(($1 - 1)):$3}"
}

text_is() { [[ "$(at "$1" "$2" ${#3})" == "$3" ]]; }
screen_has() {
  local row
  for row in "${ROWS[@]}"; do [[ $row == *"$1"* ]] && return 0; done
  return 1
}

expect_text() {
  text_is "$1" "$2" "$3" || fail "expected '$3' at ($1,$2), found '$(at "$1" "$2" ${#3})'"
}

# Polls (about ten seconds at most) until the condition holds on a fresh grab of the screen,
# then until the screen, colours included, stops changing: a frame may arrive in pieces.
wait_screen() {
  local what=$1 i
  shift
  for ((i = 0; i < 100; i++)); do
    grab
    if "$@"; then
      local before after
      before=$(tm capture-pane -p -e -t "$CURRENT")
      for ((i = 0; i < 50; i++)); do
        sleep 0.05
        after=$(tm capture-pane -p -e -t "$CURRENT")
        [[ $after == "$before" ]] && break
        before=$after
      done
      grab
      return 0
    fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# The DOS colours of cell (col,row) as "foreground/background", read from the attributes
# that capture-pane -e reports. ANSI numbers its colours red-first, DOS blue-first; a bold
# dark foreground is the bright one on an eight-colour terminal, and dim light grey dark grey.
ANSI_TO_DOS=(0 4 2 6 1 5 3 7)
colour_at() {
  local col=$1 row=$2 line
  line=$(tm capture-pane -p -e -t "$CURRENT" -S $((row - 1)) -E $((row - 1)))
  line=${line//$'\x0e'/}
  line=${line//$'\x0f'/}
  local -a parts
  IFS=$'\e' read -r -a parts <<<"$line"
  local fg=-1 bg=-1 bold=0 dim=0 pos=0 i text params p
  for ((i = 0; i < ${#parts[@]}; i++)); do
    text=${parts[i]}
    if ((i > 0)); then
      [[ $text =~ ^\[([0-9\;]*)m(.*)$ ]] || continue
      params=${BASH_REMATCH[1]}
      text=${BASH_REMATCH[2]}
      local -a codes
      IFS=';' read -r -a codes <<<"${params:-0}"
      local j
      for ((j = 0; j < ${#codes[@]}; j++)); do
        p=$((10#${codes[j]:-0}))
        if ((p == 0)); then fg=-1; bg=-1; bold=0; dim=0
        elif ((p == 1)); then bold=1
        elif ((p == 2)); then dim=1
        elif ((p == 22)); then bold=0; dim=0
        elif ((p >= 30 && p <= 37)); then fg=$((p - 30))
        elif ((p == 39)); then fg=-1
        elif ((p >= 40 && p <= 47)); then bg=$((p - 40))
        elif ((p == 49)); then bg=-1
        elif ((p >= 90 && p <= 97)); then fg=$((p - 90 + 8))
        elif ((p >= 100 && p <= 107)); then bg=$((p - 100))
        elif ((p == 38 || p == 48)); then
          local n=$((10#${codes[j + 2]:-0}))
          if ((p == 38)); then fg=$n; else bg=$n; fi
          j=$((j + 2))
        fi
      done
    fi
    if ((pos + ${#text} >= col)); then
      local f=$fg b=$bg
      ((f < 0)) && f=7
      ((b < 0)) && b=0
      local dos_fg=$((ANSI_TO_DOS[f & 7] + ((f >= 8 || bold) ? 8 : 0)))
      ((dim && dos_fg == 7)) && dos_fg=8
      echo "$dos_fg/${ANSI_TO_DOS[b & 7]}"
      return
    fi
    pos=$((pos + ${#text}))
  done
  echo "none"
}

colour_is() { [[ "$(colour_at "$1" "$2")" == "$3/$4" ]]; }
expect_colour() {  # col row fg bg what
  local got
  got=$(colour_at "$1" "$2")
  [[ $got == "$3/$4" ]] || fail "$5 at ($1,$2): expected DOS colours $3/$4 (fg/bg), found $got"
}

wait_file() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -s $1 ]] && return 0
    sleep 0.1
  done
  fail "timed out waiting for $(basename "$1")"
}

keys() { tm send-keys -t "$CURRENT" "$@"; }

# Waits (about ten seconds at most) for the program of the current session to end. One that is
# still running then is killed, and the test fails.
wait_ended() {  # what
  local pid i
  pid=$(cat "$DIR/qav.pid" 2>/dev/null)
  [[ -n $pid ]] || fail "$1: the program's pid was never written"
  for ((i = 0; i < 100; i++)); do
    program_alive "$pid" || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  fail "$1: the program was still running ten seconds later"
}

# --- Scripts of one edit ------------------------------------------------------------------------

# What such a script works with: the two programs from its arguments (QAV, MAKE_SAMPLES), one
# session named after the test (CURRENT) and its working directory, $WORK/run (DIR).
setup_one_run() {  # "$@" of the script
  if [[ $# -lt 2 || ! -x $1 || ! -x $2 ]]; then
    echo "e2e FAIL: usage: $0 QAV_BINARY MAKE_SAMPLES_BINARY" >&2
    exit 1
  fi
  QAV=$(realpath "$1")
  MAKE_SAMPLES=$(realpath "$2")
  CURRENT=$E2E_NAME
  DIR=$WORK/run
  mkdir -p "$DIR"
}

# Polls (about ten seconds at most) until the text shows at (col,row).
wait_text() {  # col row text
  wait_screen "'$3' at ($1,$2)" text_is "$@"
}

# Esc goes alone, after the screen has shown the step before it, so that it is never read
# together with the next key as an Alt combination.
esc_then_wait() {  # col row text
  keys Escape
  wait_text "$@"
}

# Bytes of a file: a byte or a little-endian word as a decimal number, and bytes written over.
byte_at() {  # file offset
  od -A n -t u1 -j "$2" -N 1 "$1" | tr -d ' '
}
word_at() {  # file offset
  od -A n -t u2 -j "$2" -N 2 "$1" | tr -d ' '
}
put_bytes() {  # file offset bytes (printf escapes)
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# A copy of one of the sample missions, made by the project's own program once per test.
copy_sample() {  # name destination
  if [[ ! -d $WORK/samples ]]; then
    mkdir -p "$WORK/samples"
    "$MAKE_SAMPLES" "$WORK/samples" >/dev/null || fail "make_samples failed"
  fi
  cp "$WORK/samples/$1" "$2" || fail "no $1 among the samples"
}

# Runs the program in $DIR as session $CURRENT on an 80x25 screen (or 80 by the rows given;
# TERM=screen), with a state folder (the clipboard) of the test's own, $WORK/state. It writes
# its pid to qav.pid and, once it ends, its exit status to rc, both in $DIR.
start_program() {  # [rows]
  cat >"$WORK/run.sh" <<'SCRIPT'
cd "$1" || exit 1
sh -c 'echo $$ > qav.pid; exec env TERM=screen XDG_STATE_HOME="$2" "$1"' sh "$2" "$3"
echo "$?" > rc.tmp && mv rc.tmp rc
exec sleep 300
SCRIPT
  tm new-session -d -s "$CURRENT" -x 80 -y "${1:-25}" "bash $WORK/run.sh '$DIR' '$QAV' '$WORK/state'" ||
    fail "cannot start a tmux session"
}

# From the banner, File, Open Mission on the file named: the main screen then shows the mission
# with the File menu open.
open_from_banner() {  # file
  wait_text 28 5 "KESTRAVEN 1.07"
  keys Space
  wait_text 7 3 " Open Mission "
  keys Enter
  wait_text 1 3 "$1"
  keys Enter
  wait_text 16 17 "$1"
}

# From the File menu: the Mission menu, "Edit Flight Groups", and Enter on the first group of the
# chooser, which opens its flight-group screen.
open_first_group() {
  keys Right
  wait_text 24 4 " Edit Flight Groups "
  keys Down Enter
  wait_text 43 5 " FLIGHT GRPS "
  keys Enter
  wait_text 33 1 "Flight Groups"
}

# From a pull-down: the key to the File menu (Left or Right), Save Mission, then Esc, which the
# program reads after the save; it ends with status 1 without a prompt once the change is saved.
save_and_end() {  # key
  keys "$1"
  wait_text 7 3 " Open Mission "
  keys Down Enter
  wait_text 7 4 " Save Mission "
  keys Escape
  wait_ended "Esc after the save"
  wait_file "$DIR/rc"
  [[ $(cat "$DIR/rc") == 1 ]] || fail "exit status $(cat "$DIR/rc"), expected 1"
  pass "saved and ended with status 1 without asking"
}

# The saved file is the expected one, and differs from the original in exactly count bytes.
expect_saved() {  # expected saved original count what-changed
  cmp "$1" "$2" >/dev/null || {
    echo "--- differences from the expected file (offset, expected, saved; octal) ---" >&2
    cmp -l "$1" "$2" >&2
    fail "the saved file is not the original with $5 changed"
  }
  expect_changed "$3" "$2" "$4"
}

# Exactly count bytes of the saved file differ from the original.
expect_changed() {  # original saved count
  local changed
  changed=$(cmp -l "$1" "$2" | wc -l)
  [[ $changed == "$3" ]] || {
    cmp -l "$1" "$2" >&2
    fail "expected exactly $3 bytes changed, found $changed"
  }
}
