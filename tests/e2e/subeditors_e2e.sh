#!/usr/bin/env bash
# End-to-end test of the three editors of the flight-group screen's third window in a real
# terminal (tmux, 80x25): open a sample mission, and on group 1 set Arrival Point 2's X to 9000
# (kept as 8000), order 2's repeats to 300 (kept as 255) and the departure to the mother ship
# of group 3; save, and check that the saved file differs from the original in exactly those
# bytes.
#
#   subeditors_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

E2E_NAME=subeditors
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

# --- The mission --------------------------------------------------------------------------

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
GROUP1=456
WP_X1=$((GROUP1 + 0xAA + 2))       # X of Arrival Point 2
WP_Y1=$((GROUP1 + 0xC8 + 2))       # Y of Arrival Point 2
REPEATS2=$((GROUP1 + 0x7C + 2))    # repeats of order 2
DEPARTURE=$((GROUP1 + 0x62 + 2))   # the departure's mother ship and method
# Start every edited byte at 0, so that each edit changes all of its bytes.
put_bytes "$DIR/PATROL.TIE" "$WP_X1" '\x00\x00'
put_bytes "$DIR/PATROL.TIE" "$WP_Y1" '\x00\x00'
put_bytes "$DIR/PATROL.TIE" "$REPEATS2" '\x00'
put_bytes "$DIR/PATROL.TIE" "$DEPARTURE" '\x00\x00'
cp "$DIR/PATROL.TIE" "$WORK/original.tie"
start_program

open_from_banner PATROL.TIE
open_first_group
keys Tab Tab
wait_text 1 24 "View or Edit Current Flight Group's WayPoints"
pass "the flight-group screen of group 1 is on its third window"

# --- Waypoints ------------------------------------------------------------------------------

keys Enter
wait_text 30 1 "WAYPOINT EDITOR v1.0"
wait_text 7 6 "  Arrival Point 2"
keys Down Enter
keys BSpace BSpace BSpace BSpace BSpace BSpace 9000 Enter
wait_text 27 6 "8000 "
pass "the waypoint editor keeps 9000 as 8000"
esc_then_wait 36 6 "0000 "         # Y follows X in its field: Esc keeps it
pass "Y follows X, and Esc there keeps it"
esc_then_wait 33 1 "Flight Groups"

# --- Orders -----------------------------------------------------------------------------------

keys Down Enter
wait_text 31 1 "QAV Orders Builder"
keys Tab Down Down
wait_text 1 24 "Number of repeats"
keys Enter
keys BSpace BSpace BSpace BSpace BSpace BSpace 300 Enter
wait_text 10 11 "255"
pass "the order editor keeps 300 repeats as 255"
esc_then_wait 33 1 "Flight Groups"

# --- Arrival and departure -----------------------------------------------------------------

keys Down Enter
wait_text 26 5 "Flight Group Transportation"
keys Down Enter
wait_text 26 6 "Transport Type"
keys Down Enter
wait_text 43 5 " FLIGHT GRPS "
keys Down Down Enter
wait_text 27 9 "FG (02) "
pass "the departure is the mother ship of group 3"
esc_then_wait 33 1 "Flight Groups"

# --- Save -------------------------------------------------------------------------------------

esc_then_wait 43 5 " FLIGHT GRPS "
esc_then_wait 24 4 " Edit Flight Groups "
save_and_end Left

cp "$WORK/original.tie" "$WORK/expected.tie"
put_bytes "$WORK/expected.tie" "$WP_X1" '\x40\x1f'       # 8000
put_bytes "$WORK/expected.tie" "$REPEATS2" '\xff'        # 255
put_bytes "$WORK/expected.tie" "$DEPARTURE" '\x02\x01'   # group 3, mother ship
expect_saved "$WORK/expected.tie" "$DIR/PATROL.TIE" "$WORK/original.tie" 5 "the edited bytes"
pass "the saved file is the original with exactly the five edited bytes changed"
echo "e2e subeditors: all checks passed"
