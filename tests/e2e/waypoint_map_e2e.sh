#!/usr/bin/env bash
# End-to-end look at the waypoint map in a real terminal (tmux, 80x25): group 1 of a sample
# mission gets four waypoints on the axes; F3 in the waypoint editor shows them where their
# coordinates put them, in their colours, with the path between the active ones; Tab changes
# the plane; Enter returns to the editor on the map's point. The mission is saved, and the file
# must be the one opened, byte for byte.
#
#   waypoint_map_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

E2E_NAME=waypoint_map
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

# --- The mission: group 1's points --------------------------------------------------------------

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
GROUP1=456
WP=$((GROUP1 + 0xAA))  # wp_x[0]; then wp_y, wp_z and wp_on, 30 bytes each
X=$WP Y=$((WP + 30)) ON=$((WP + 90))
# Every point at 0, 0, 0 and inactive; then Waypoint 1 at X 700 and Waypoint 3 at X -700,
# active, and Waypoint 2 at Y 320 and Waypoint 4 at Y -320, inactive.
put_bytes "$DIR/PATROL.TIE" "$WP" "$(printf '\\x00%.0s' {1..120})"
put_bytes "$DIR/PATROL.TIE" $((X + 8)) '\xbc\x02'
put_bytes "$DIR/PATROL.TIE" $((Y + 10)) '\x40\x01'
put_bytes "$DIR/PATROL.TIE" $((X + 12)) '\x44\xfd'
put_bytes "$DIR/PATROL.TIE" $((Y + 14)) '\xc0\xfe'
for slot in 4 6; do put_bytes "$DIR/PATROL.TIE" $((ON + 2 * slot)) '\x01'; done
cp "$DIR/PATROL.TIE" "$WORK/original.tie"
start_program

open_from_banner PATROL.TIE
open_first_group
keys Tab Tab Enter
wait_text 30 1 "WAYPOINT EDITOR v1.0"
expect_text 58 6 "F3"
expect_text 61 6 "MAP VIEW"
pass "the waypoint editor offers F3 MAP VIEW"

# --- The map --------------------------------------------------------------------------------

keys F3
wait_text 30 1 "WAYPOINT MAP"
expect_text 2 2 " X/Y  1 COLUMN = 20  1 ROW = 40 "
expect_text 8 23 "-700"
expect_text 76 23 "700"
expect_text 4 4 "320"
expect_text 3 21 "-360"
expect_text 1 24 " Arrival Point 1   X 0000   Y 0000   Z 0000    10 POINTS HERE"
# The points where their coordinates put them: the centre cell is (43,12), a column 20 units
# and a row 40.
expect_text 78 12 "1"
expect_text 43 4 "2"
expect_text 8 12 "3"
expect_text 43 20 "4"
expect_text 43 12 "a"
expect_colour 78 12 11 0 "Waypoint 1, active"
expect_colour 43 4 8 0 "Waypoint 2, inactive"
expect_colour 43 12 8 1 "Arrival Point 1, current and inactive"
# The path from Waypoint 1 to Waypoint 3, in dots, along the X axis; none to the inactive ones.
expect_text 60 12 "."
expect_colour 60 12 3 0 "the path"
text_is 26 8 " " || fail "a path to the inactive Waypoint 2"
pass "the map shows the points to scale, in their colours, with the path"

keys Tab
wait_text 2 2 " X/Z  1 COLUMN = 20  1 ROW = 40 "
expect_text 6 12 "Z"
expect_text 78 12 "1"
text_is 43 4 " " || fail "Waypoint 2 still above the centre on the plane X/Z"
keys Tab
wait_text 2 2 " Z/Y  1 COLUMN = 20  1 ROW = 40 "
expect_text 43 23 "Z"
keys Tab
wait_text 2 2 " X/Y  1 COLUMN = 20  1 ROW = 40 "
pass "Tab goes through the planes X/Z, Z/Y and back to X/Y"

keys End Up
wait_text 1 24 " Rendezvous Point  X 0000   Y 0000   Z 0000    10 POINTS HERE"
keys Home Down Down Down Down
wait_text 1 24 " Waypoint 1        X 0700   Y 0000   Z 0000  "
expect_colour 78 12 11 1 "Waypoint 1, current"
keys Enter
wait_text 30 1 "WAYPOINT EDITOR v1.0"
expect_colour 7 10 15 1 "Waypoint 1's label, current"
expect_colour 7 5 15 0 "Arrival Point 1's label"
pass "Enter returns to the editor on the map's point"

# --- Save: not a byte changed -----------------------------------------------------------------

esc_then_wait 33 1 "Flight Groups"
esc_then_wait 43 5 " FLIGHT GRPS "
esc_then_wait 24 4 " Edit Flight Groups "
save_and_end Left
expect_changed "$WORK/original.tie" "$DIR/PATROL.TIE" 0
pass "the saved file is the one opened, byte for byte"
echo "e2e waypoint_map: all checks passed"
