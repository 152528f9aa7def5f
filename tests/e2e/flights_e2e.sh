#!/usr/bin/env bash
# End-to-end test of one edit of a flight group in a real terminal (tmux, 80x25): open a sample
# mission, set group 2's first start condition to "Destroyed" of group 3, save, and check that
# the saved file differs from the original in exactly those three bytes.
#
#   flights_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

if [[ $# -lt 2 || ! -x $1 || ! -x $2 ]]; then
  echo "e2e FAIL: usage: $0 QAV_BINARY MAKE_SAMPLES_BINARY" >&2
  exit 1
fi
QAV=$(realpath "$1")
MAKE_SAMPLES=$(realpath "$2")
E2E_NAME=flights
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
CURRENT=flights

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

# --- The mission --------------------------------------------------------------------------

DIR=$WORK/run
mkdir -p "$DIR" "$WORK/samples"
"$MAKE_SAMPLES" "$WORK/samples" >/dev/null || fail "make_samples failed"
cp "$WORK/samples/PATROL.TIE" "$DIR/PATROL.TIE" || fail "no PATROL.TIE among the samples"
GROUPS_AT=456
RECORD=292
START1=$((GROUPS_AT + RECORD + 0x4C))  # group 2's first start condition
# Start it on "IFF: Imperial Captured", so that the edit changes each of the three bytes.
printf '\x04\x05\x01' | dd of="$DIR/PATROL.TIE" bs=1 seek="$START1" conv=notrunc status=none
cp "$DIR/PATROL.TIE" "$WORK/original.tie"

cat >"$WORK/run.sh" <<'EOF'
cd "$1" || exit 1
sh -c 'echo $$ > qav.pid; exec env TERM=screen "$1"' sh "$2"
echo "$?" > rc.tmp && mv rc.tmp rc
exec sleep 300
EOF
tm new-session -d -s "$CURRENT" -x 80 -y 25 "bash $WORK/run.sh '$DIR' '$QAV'" ||
  fail "cannot start a tmux session"

# --- The road of one edit -------------------------------------------------------------------

wait_text 28 5 "KESTRAVEN 1.07"
keys Space
wait_text 7 3 " Open Mission "
keys Enter
wait_text 1 3 "PATROL.TIE"
keys Enter
wait_text 16 17 "PATROL.TIE"
pass "the sample mission is open"

keys Right
wait_text 24 4 " Edit Flight Groups "
keys Down Enter
wait_text 43 5 " FLIGHT GRPS "
wait_text 18 7 " 02  "
pass "the chooser lists the groups"

keys Down Enter
wait_text 33 1 "Flight Groups"
wait_text 1 1 "PATROL.TIE"
keys Tab Down Down Down Down Down Down Down Down Down
wait_text 1 24 "Conditions required to Start"
pass "the flight-group screen is open on Start1:"

keys Enter
wait_text 16 14 "Action"
keys Down Down Enter
wait_text 16 14 "Depend Type"
keys Down Enter
wait_text 43 5 " FLIGHT GRPS "
keys Down Down Enter
wait_text 35 14 "(2) FG 3 Destroyed"
pass "Start1: shows the new condition"

esc_then_wait 43 5 " FLIGHT GRPS "
esc_then_wait 24 4 " Edit Flight Groups "
keys Left
wait_text 7 3 " Open Mission "
keys Down Enter
wait_text 7 4 " Save Mission "
keys Escape  # read after the save; the program ends without a prompt once the change is saved
wait_ended "Esc after the save"
wait_file "$DIR/rc"
[[ $(cat "$DIR/rc") == 1 ]] || fail "exit status $(cat "$DIR/rc"), expected 1"
pass "saved and ended with status 1 without asking"

# --- The file ---------------------------------------------------------------------------------

# The expected file: the original with the three trigger bytes set to 2 (Destroyed), 1 (Flight
# Group) and 2 (group 3).
cp "$WORK/original.tie" "$WORK/expected.tie"
printf '\x02\x01\x02' | dd of="$WORK/expected.tie" bs=1 seek="$START1" conv=notrunc status=none
cmp "$WORK/expected.tie" "$DIR/PATROL.TIE" >/dev/null || {
  echo "--- differences from the expected file (offset, expected, saved; octal) ---" >&2
  cmp -l "$WORK/expected.tie" "$DIR/PATROL.TIE" >&2
  fail "the saved file is not the original with the three trigger bytes changed"
}
saved=$(od -A n -t u1 -j "$START1" -N 4 "$DIR/PATROL.TIE" | tr -s ' ')
amount=$(od -A n -t u1 -j $((START1 + 3)) -N 1 "$WORK/original.tie" | tr -s ' ')
[[ $saved == " 2 1 2$amount" ]] || fail "trigger bytes are '$saved'"
[[ $(cmp -l "$WORK/original.tie" "$DIR/PATROL.TIE" | wc -l) == 3 ]] ||
  fail "expected exactly three bytes changed"
pass "the saved file is the original with exactly the three trigger bytes changed"
echo "e2e flights: all checks passed"
