#!/usr/bin/env bash
# End-to-end test of the mission options screen in a real terminal (tmux, 80x25): open a sample
# mission, make the primary goal's first part "None" and switch the bonus goal's operator, save,
# and check that the saved file differs from the original only in those bytes of the goals block.
#
#   options_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

E2E_NAME=options
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

# --- The mission --------------------------------------------------------------------------

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
# The goals block follows the header, the groups and the messages.
GOALS=$((456 + 292 * $(word_at "$DIR/PATROL.TIE" 2) + 90 * $(word_at "$DIR/PATROL.TIE" 4)))
# Start the primary goal's first part on "Destroyed" of group 2 at 75%, so that "None" changes
# each of its bytes, and the bonus operator on "And".
put_bytes "$DIR/PATROL.TIE" $((GOALS + 2)) '\002\001\001\001'
put_bytes "$DIR/PATROL.TIE" $((GOALS + 83)) '\001'
cp "$DIR/PATROL.TIE" "$WORK/original.tie"
start_program

# --- The edit ---------------------------------------------------------------------------------

open_from_banner PATROL.TIE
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
keys Home Down Down Down Down Down Down Down Down Down Down Enter
wait_text 12 5 "None "
keys Up Up Up Up Up Up Up Up Up Up
wait_text 1 23 "Logical Operator for Bonus mission goals: And needs both parts, Or just one"
keys Enter
wait_text 12 14 "Or "
pass "the primary part reads None and the bonus operator Or"

keys Escape
wait_text 24 3 " Global Goals & IFF's "
save_and_end Left

# --- The file ---------------------------------------------------------------------------------

cp "$WORK/original.tie" "$WORK/expected.tie"
put_bytes "$WORK/expected.tie" $((GOALS + 2)) '\012\000\000\000'
put_bytes "$WORK/expected.tie" $((GOALS + 83)) '\000'
expect_saved "$WORK/expected.tie" "$DIR/PATROL.TIE" "$WORK/original.tie" 5 "the goal bytes"
pass "the saved file is the original with exactly the five goal bytes changed"
echo "e2e options: all checks passed"
