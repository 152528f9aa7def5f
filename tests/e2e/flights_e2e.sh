#!/usr/bin/env bash
# End-to-end test of one edit of a flight group in a real terminal (tmux, 80x25): open a sample
# mission, set group 2's first start condition to "Destroyed" of group 3, save, and check that
# the saved file differs from the original in exactly those three bytes.
#
#   flights_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

E2E_NAME=flights
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

# --- The mission --------------------------------------------------------------------------

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
GROUPS_AT=456
RECORD=292
START1=$((GROUPS_AT + RECORD + 0x4C))  # group 2's first start condition
# Start it on "IFF: Imperial Captured", so that the edit changes each of the three bytes.
put_bytes "$DIR/PATROL.TIE" "$START1" '\x04\x05\x01'
cp "$DIR/PATROL.TIE" "$WORK/original.tie"
start_program

# --- The road of one edit -------------------------------------------------------------------

open_from_banner PATROL.TIE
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
keys Home Down Down Enter
wait_text 16 14 "Depend Type"
keys Home Down Enter
wait_text 43 5 " FLIGHT GRPS "
keys Home Down Down Enter
wait_text 35 14 "(2) FG 3 Destroyed"
pass "Start1: shows the new condition"

esc_then_wait 43 5 " FLIGHT GRPS "
esc_then_wait 24 4 " Edit Flight Groups "
save_and_end Left

# --- The file ---------------------------------------------------------------------------------

# The expected file: the original with the three trigger bytes set to 2 (Destroyed), 1 (Flight
# Group) and 2 (group 3).
cp "$WORK/original.tie" "$WORK/expected.tie"
put_bytes "$WORK/expected.tie" "$START1" '\x02\x01\x02'
expect_saved "$WORK/expected.tie" "$DIR/PATROL.TIE" "$WORK/original.tie" 3 "the three trigger bytes"
saved=$(od -A n -t u1 -j "$START1" -N 4 "$DIR/PATROL.TIE" | tr -s ' ')
amount=$(od -A n -t u1 -j $((START1 + 3)) -N 1 "$WORK/original.tie" | tr -s ' ')
[[ $saved == " 2 1 2$amount" ]] || fail "trigger bytes are '$saved'"
pass "the saved file is the original with exactly the three trigger bytes changed"
echo "e2e flights: all checks passed"
