#!/usr/bin/env bash
# End-to-end test of a start with a file in a real terminal (tmux, 80x25): `qav sub/PATROL.TIE`
# from another directory skips the banner, shows the mission with the File menu open, lists
# sub/ in the picker and saves into sub/; the program ends with status 1 and gives the terminal
# back as it found it.
#
#   cmdline_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

E2E_NAME=cmdline
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

mkdir -p "$DIR/sub"
copy_sample PATROL.TIE "$DIR/sub/PATROL.TIE"
copy_sample PATROL.TIE "$WORK/original.tie"
touch "$DIR/elsewhere.tie"

cat >"$WORK/run.sh" <<'SCRIPT'
cd "$1" || exit 1
stty -g > "$1/../before.stty"
env TERM=screen "$2" sub/PATROL.TIE 2> "$1/../qav.err"
echo "$?" > "$1/../rc.tmp"
stty -g > "$1/../after.stty"
mv "$1/../rc.tmp" "$1/../rc"
exec sleep 300
SCRIPT
tm new-session -d -s "$CURRENT" -x 80 -y 25 "bash $WORK/run.sh '$DIR' '$QAV'" ||
  fail "cannot start a tmux session"

wait_text 16 17 "PATROL.TIE"
screen_has "KESTRAVEN" && fail "the banner was shown"
expect_text 7 3 " Open Mission "
expect_text 1 1 "      FILE             Mission"
pass "the first screen is the mission with the File menu open"

keys Enter
wait_text 27 1 "Select a TIE Mission file"
expect_text 1 3 "PATROL.TIE"
screen_has "elsewhere.tie" && fail "the picker lists the directory the program was started in"
keys Escape
wait_text 7 3 " Open Mission "
pass "the picker lists the file's directory"

rm "$DIR/sub/PATROL.TIE"
keys Down Enter
wait_text 7 4 " Save Mission "
wait_file "$DIR/sub/PATROL.TIE"
cmp -s "$WORK/original.tie" "$DIR/sub/PATROL.TIE" || fail "Save did not write the mission as read"
[[ $(ls "$DIR") == $'elsewhere.tie\nsub' ]] || fail "Save wrote outside sub/: $(ls "$DIR")"
pass "Save writes the mission into the file's directory"

keys Escape
wait_file "$WORK/rc"
[[ $(cat "$WORK/rc") == 1 ]] || fail "exit status $(cat "$WORK/rc"), expected 1"
cmp -s "$WORK/before.stty" "$WORK/after.stty" || fail "terminal modes changed"
[[ ! -s $WORK/qav.err ]] || fail "the program wrote to standard error: $(head -c 2000 "$WORK/qav.err")"
pass "ended with status 1 and the terminal as it was"
echo "e2e cmdline: all checks passed"
