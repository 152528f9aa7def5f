#!/usr/bin/env bash
# End-to-end test of one edit of a radio message in a real terminal (tmux, 80x25): open a sample
# mission, add a letter to the short identifier of message 2 and toggle its operator, save, and
# check that the saved file differs from the original in exactly those two bytes.
#
#   messages_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
#
# Exits 0 when every check passes; otherwise prints the failed check and the screen, exits 1.
set -u

E2E_NAME=messages
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

# --- The mission --------------------------------------------------------------------------

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
cp "$DIR/PATROL.TIE" "$WORK/original.tie"
NGROUPS=$(word_at "$DIR/PATROL.TIE" 2)
MESSAGE2=$((456 + NGROUPS * 292 + 90))
SHORT_ID=$((MESSAGE2 + 74))
OPERATOR=$((MESSAGE2 + 69))
short_id=$(dd if="$DIR/PATROL.TIE" bs=1 skip="$SHORT_ID" count=16 status=none | tr -d '\0')
[[ -n $short_id && ${#short_id} -lt 14 ]] || fail "message 2 has no short identifier to extend"
start_program

# --- The edit ---------------------------------------------------------------------------------

open_from_banner PATROL.TIE
pass "the sample mission is open"

keys Left
wait_text 46 3 " Edit Mission Msgs "
keys Down Enter
wait_text 29 1 "RADIO MESSAGES BUILDER"
wait_text 1 1 " (01 of 04)"
keys Down
wait_text 1 1 " (02 of 04)"
wait_text 12 11 "$short_id "
pass "the list shows message 2 selected"

keys Enter
wait_text 2 3 " Message:"
keys Down Enter
wait_text 12 4 "$short_id"
keys End X Enter
wait_text 12 4 "${short_id}X "
keys Down Down Enter
pass "the short identifier is extended and the operator toggled"

esc_then_wait 12 11 "${short_id}X "
wait_text 1 1 " (02 of 04)"
pass "the list shows the edit"

esc_then_wait 46 3 " Edit Mission Msgs "
save_and_end Right

# --- The file ---------------------------------------------------------------------------------

len=${#short_id}
[[ $(byte_at "$DIR/PATROL.TIE" $((SHORT_ID + len))) == 88 ]] || fail "the short identifier does not end in X"
old_op=$(byte_at "$WORK/original.tie" "$OPERATOR")
new_op=$(byte_at "$DIR/PATROL.TIE" "$OPERATOR")
if [[ $old_op == 0 ]]; then want_op=1; else want_op=0; fi
[[ $new_op == "$want_op" ]] || fail "operator byte $new_op, expected $want_op (was $old_op)"
expect_changed "$WORK/original.tie" "$DIR/PATROL.TIE" 2
[[ $(stat -c %s "$DIR/PATROL.TIE") == $(stat -c %s "$WORK/original.tie") ]] || fail "the size changed"
pass "the saved file is the original with exactly the two bytes changed"
echo "e2e messages: all checks passed"
