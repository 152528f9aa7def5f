#!/usr/bin/env bash
# End-to-end test of moving, copying and pasting a flight group in a real terminal (tmux, 80x25,
# TERM=screen, whose description names no Shift-Up: the keys come as xterm's sequences): open a
# sample mission, move group 1 down with Shift-Down and back with -, copy it with F5, paste it
# with F6, save, and check that the saved file is the original with that group appended (without
# the player, who flies the original).
#
#   regroup_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

E2E_NAME=regroup
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
cp "$DIR/PATROL.TIE" "$WORK/original.tie"
GROUPS_AT=456
RECORD=292
groups=$(word_at "$DIR/PATROL.TIE" 2)
start_program

open_from_banner PATROL.TIE
keys Right
wait_text 24 4 " Edit Flight Groups "
keys Down Enter
wait_text 43 5 " FLIGHT GRPS "
wait_text 30 6 "Alpha 1"
pass "the chooser lists the groups"

keys S-Down
wait_text 30 7 "Alpha 1"
wait_text 30 6 "Beta 2"
pass "Shift-Down moves the group down"
keys -
wait_text 30 6 "Alpha 1"
pass "- moves it back up"

keys F5
wait_text 1 25 "Copied FG 1 Alpha 1: F6 pastes it into any mission"
keys F6
wait_text 1 25 "Pasted FG 1 Alpha 1 as FG $((groups + 1))"
pass "F5 copies and F6 pastes the group as the last one"

esc_then_wait 24 4 " Edit Flight Groups "
save_and_end Left

# The original with its first group appended and the count one higher; the player flies the
# first group, and the copy does not take the player along.
{
  head -c $((GROUPS_AT + groups * RECORD)) "$WORK/original.tie"
  tail -c +$((GROUPS_AT + 1)) "$WORK/original.tie" | head -c $RECORD
  tail -c +$((GROUPS_AT + groups * RECORD + 1)) "$WORK/original.tie"
} >"$WORK/expected.tie"
put_bytes "$WORK/expected.tie" 2 "$(printf '\\x%02x' $((groups + 1)))"
[[ $(byte_at "$WORK/original.tie" $((GROUPS_AT + 0x44))) != 0 ]] || fail "the sample's player is not in its first group"
put_bytes "$WORK/expected.tie" $((GROUPS_AT + groups * RECORD + 0x44)) '\x00'
cmp "$WORK/expected.tie" "$DIR/PATROL.TIE" >/dev/null || fail "the saved file is not the original with its first group appended"
pass "the saved file has the pasted group, byte for byte"
[[ -f $WORK/state/qav/group.clip ]] || fail "the copy is not in the state folder"
pass "the copy is kept in the state folder"
echo "e2e regroup: all checks passed"
