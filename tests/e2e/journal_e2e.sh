#!/usr/bin/env bash
# End-to-end test of the journal's bound under kill -9, on the real binary in a real terminal
# (tmux, 80x25): a burst of changes (Enter on Wavs, one more each time) with random gaps, then
# SIGKILL at a random moment. The next start recovers every change made more than a second (and a
# margin for the terminal) before the kill, and nothing that was never made: the saved file is
# the one before the round with only Wavs changed, by a count between those two.
#
#   journal_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY [ROUNDS]
set -u

E2E_NAME=journal
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"
ROUNDS=${3:-4}

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
WAVES=$((456 + 0x42))  # group 1's waves
MARGIN_NS=1300000000   # the bound (a second) and the time a key takes to arrive

# Runs `qav PATROL.TIE` in $DIR as session $1, with its pid in $DIR/$1.pid.
start_on_file() {  # session
  cat >"$WORK/$1.sh" <<SCRIPT
cd "$DIR" || exit 1
sh -c 'echo \$\$ > $1.pid; exec env TERM=screen XDG_STATE_HOME="$WORK/state" "\$1" PATROL.TIE' sh "$QAV"
echo "\$?" > $1.rc
exec sleep 300
SCRIPT
  tm new-session -d -s "$1" -x 80 -y 25 "bash $WORK/$1.sh" || fail "cannot start a tmux session"
  wait_file "$DIR/$1.pid"
}
asked_or_open() { screen_has "Recover them (Y/N)?" || text_is 16 17 "PATROL.TIE"; }

for ((round = 1; round <= ROUNDS; round++)); do
  cp "$DIR/PATROL.TIE" "$WORK/before.tie"
  base=$(byte_at "$DIR/PATROL.TIE" "$WAVES")
  CURRENT=edit$round
  start_on_file "$CURRENT"
  wait_text 16 17 "PATROL.TIE"
  open_first_group
  keys Down Down Down Down Down Down Down Down Down Down
  wait_text 1 24 "Number of Wavs for this Group"
  count=$((1 + RANDOM % 8))
  sent=()
  for ((i = 0; i < count; i++)); do
    keys Enter
    sent+=("$(date +%s%N)")
    sleep "0.$((RANDOM % 4))"
  done
  d=$((RANDOM % 16))
  sleep "$((d / 10)).$((d % 10))"
  pid=$(cat "$DIR/$CURRENT.pid")
  killed=$(date +%s%N)
  kill -KILL "$pid"
  for ((i = 0; i < 50; i++)); do program_alive "$pid" || break; sleep 0.1; done
  safe=0
  for t in "${sent[@]}"; do ((killed - t > MARGIN_NS)) && safe=$((safe + 1)); done

  CURRENT=recover$round
  start_on_file "$CURRENT"
  wait_screen "the recovery question or the mission" asked_or_open
  if screen_has "Recover them (Y/N)?"; then
    keys y
    wait_text 16 17 "PATROL.TIE"
    keys Down Enter  # Save Mission
    wait_text 7 4 " Save Mission "
  fi
  keys Escape
  wait_file "$DIR/$CURRENT.rc"
  got=$(byte_at "$DIR/PATROL.TIE" "$WAVES")
  kept=$(((got - base + 10) % 10))
  ((kept >= safe && kept <= count)) ||
    fail "round $round: $kept of $count changes recovered, $safe made more than a second before the kill"
  expect_changed "$WORK/before.tie" "$DIR/PATROL.TIE" $((kept > 0 ? 1 : 0))
  pass "round $round: killed $((d * 100)) ms after $count changes; $kept recovered ($safe at least)"
  [[ -z $(cd "$DIR" && ls -A | grep -E 'qav-(journal|damaged)$|unsaved') ]] ||
    fail "files left after the recovery: $(ls -A "$DIR")"
done
echo "e2e journal: all checks passed"
