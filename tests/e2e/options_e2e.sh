#!/usr/bin/env bash
# End-to-end test of the mission options screen in a real terminal (tmux, 80x25): open a sample
# mission, make the primary goal's first part "None" and switch the bonus goal's operator, save,
# and check that the saved file differs from the original only in those bytes of the goals block.
#
#   options_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

if [[ $# -lt 2 || ! -x $1 || ! -x $2 ]]; then
  echo "e2e FAIL: usage: $0 QAV_BINARY MAKE_SAMPLES_BINARY" >&2
  exit 1
fi
QAV=$(realpath "$1")
MAKE_SAMPLES=$(realpath "$2")
E2E_NAME=options
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
CURRENT=options

wait_text() {  # col row text
  wait_screen "'$3' at ($1,$2)" text_is "$@"
}

# A byte of a file as a decimal number.
byte_at() {  # file offset
  od -A n -t u1 -j "$2" -N 1 "$1" | tr -d ' '
}
word_at() {  # file offset
  od -A n -t u2 -j "$2" -N 2 "$1" | tr -d ' '
}
put_bytes() {  # file offset octal-escaped bytes
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# --- The mission --------------------------------------------------------------------------

DIR=$WORK/run
mkdir -p "$DIR" "$WORK/samples"
"$MAKE_SAMPLES" "$WORK/samples" >/dev/null || fail "make_samples failed"
cp "$WORK/samples/PATROL.TIE" "$DIR/PATROL.TIE" || fail "no PATROL.TIE among the samples"
# The goals block follows the header, the groups and the messages.
GOALS=$((456 + 292 * $(word_at "$DIR/PATROL.TIE" 2) + 90 * $(word_at "$DIR/PATROL.TIE" 4)))
# Start the primary goal's first part on "Destroyed" of group 2 at 75%, so that "None" changes
# each of its bytes, and the bonus operator on "And".
put_bytes "$DIR/PATROL.TIE" $((GOALS + 2)) '\002\001\001\001'
put_bytes "$DIR/PATROL.TIE" $((GOALS + 83)) '\001'
cp "$DIR/PATROL.TIE" "$WORK/original.tie"

cat >"$WORK/run.sh" <<'EOS'
cd "$1" || exit 1
env TERM=screen "$2"
echo "$?" > rc.tmp && mv rc.tmp rc
exec sleep 300
EOS
tm new-session -d -s "$CURRENT" -x 80 -y 25 "bash $WORK/run.sh '$DIR' '$QAV'" ||
  fail "cannot start a tmux session"

# --- The edit ---------------------------------------------------------------------------------

wait_text 28 5 "KESTRAVEN 1.07"
keys Space
wait_text 7 3 " Open Mission "
keys Enter
wait_text 1 3 "PATROL.TIE"
keys Enter
wait_text 16 17 "PATROL.TIE"
keys Right
wait_text 24 3 " Global Goals & IFF's "
keys Enter
wait_text 32 1 "MISSION OPTIONS"
wait_text 2 1 "PATROL.TIE"
wait_text 12 5 "(1) FG 2 Destroyed [ 75% ]"
wait_text 12 14 "And"
pass "the options screen shows the goals"

keys Enter
wait_text 16 5 "Action"
keys Down Down Down Down Down Down Down Down Down Down Enter
wait_text 12 5 "None "
keys Up Up Up Up Up Up Up Up Up Up
wait_text 1 23 "Logical Operator for Bonus mission goals"
keys Enter
wait_text 12 14 "Or "
pass "the primary part reads None and the bonus operator Or"

keys Escape
wait_text 24 3 " Global Goals & IFF's "
keys Left
wait_text 7 3 " Open Mission "
keys Down Enter
wait_text 7 4 " Save Mission "
keys Escape  # read after the save; the program ends without a prompt once the change is saved
wait_file "$DIR/rc"
[[ $(cat "$DIR/rc") == 1 ]] || fail "exit status $(cat "$DIR/rc"), expected 1"
pass "saved and ended with status 1 without asking"

# --- The file ---------------------------------------------------------------------------------

cp "$WORK/original.tie" "$WORK/expected.tie"
put_bytes "$WORK/expected.tie" $((GOALS + 2)) '\012\000\000\000'
put_bytes "$WORK/expected.tie" $((GOALS + 83)) '\000'
cmp "$WORK/expected.tie" "$DIR/PATROL.TIE" >/dev/null || {
  echo "--- differences from the expected file (offset, expected, saved; octal) ---" >&2
  cmp -l "$WORK/expected.tie" "$DIR/PATROL.TIE" >&2
  fail "the saved file is not the original with the goal bytes changed"
}
[[ $(cmp -l "$WORK/original.tie" "$DIR/PATROL.TIE" | wc -l) == 5 ]] ||
  fail "expected exactly five bytes changed"
pass "the saved file is the original with exactly the five goal bytes changed"
echo "e2e options: all checks passed"
