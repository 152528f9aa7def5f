#!/usr/bin/env bash
# End-to-end test of undo, the journal, the lock and the changed-file question in a real
# terminal (tmux, 80x25), on the real binary:
# - Ctrl-U and Ctrl-R on the flight-group screen, with the line that says what was done;
# - the editor killed with SIGKILL after a change: the next `qav PATROL.TIE` asks, with the
#   journal's time, whether to recover it; Y opens the change marked unsaved;
# - a second editor on the same file names the first one's process and asks; N opens nothing;
# - a file changed on disk by another program is not replaced by Save without a question, and N
#   writes nothing;
# - a clean end leaves neither lock nor journal.
#
#   undo_e2e.sh QAV_BINARY MAKE_SAMPLES_BINARY
set -u

E2E_NAME=undo
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
setup_one_run "$@"

copy_sample PATROL.TIE "$DIR/PATROL.TIE"
copy_sample PATROL.TIE "$WORK/original.tie"
WAVES=$((456 + 0x42))  # group 1's waves

# Runs `qav PATROL.TIE` in $DIR as session $1, with its pid in $DIR/$1.pid.
start_on_file() {  # session
  cat >"$WORK/$1.sh" <<SCRIPT
cd "$DIR" || exit 1
sh -c 'echo \$\$ > $1.pid; exec env TERM=screen "\$1" PATROL.TIE' sh "$QAV"
echo "\$?" > $1.rc
exec sleep 300
SCRIPT
  tm new-session -d -s "$1" -x 80 -y 25 "bash $WORK/$1.sh" || fail "cannot start a tmux session"
  wait_file "$DIR/$1.pid"
}
side_files() { (cd "$DIR" && ls -A | grep -E '\.qav-(lock|journal)$'); }

# --- undo and redo, then the kill --------------------------------------------------------------
CURRENT=first
start_on_file first
wait_text 16 17 "PATROL.TIE"
open_first_group
keys Down Down Down Down Down Down Down Down Down Down
wait_text 1 24 "Number of Wavs for this Group"
waves=$(at 47 4 2)
more=$(printf '%.2d' $(((10#$waves + 1) % 10)))
keys Enter  # Wavs: one more
wait_text 47 4 "$more"
keys C-u
wait_text 1 25 "Undone: FG 1 Wavs"
expect_text 47 4 "$waves"
keys C-r
wait_text 1 25 "Redone: FG 1 Wavs"
expect_text 47 4 "$more"
pass "Ctrl-U and Ctrl-R undo and redo the field and say so on the bottom row"
no_note() { ! screen_has "Redone:"; }
keys Up
wait_screen "the line gone at the next key" no_note
wait_text 1 24 "Number of ships in this Group"
pass "the line goes at the next key, which does what it always does"

first_pid=$(cat "$DIR/first.pid")
# The journal is written once the keys pause.
journal_there() { [[ -n $(side_files | grep "\.$first_pid\.qav-journal$") ]]; }
wait_screen "the journal after the change" journal_there
[[ -n $(side_files | grep "\.$first_pid\.qav-lock$") ]] || fail "no lock while the mission is open"
pass "the lock and the journal lie beside the mission"

# --- the lock: a second editor asks and names the first -----------------------------------------
CURRENT=second
start_on_file second
wait_screen "the lock question" screen_has "Open it anyway (Y/N)?"
screen_has "PATROL.TIE is open in qav process $first_pid since" || fail "the question names no process"
keys n
wait_text 7 3 " Open Mission "
wait_text 7 17 "MISSION:"
expect_text 16 17 "        "
pass "a second editor names the first one's process, and N opens nothing"
keys Escape
wait_file "$DIR/second.rc"

kill -KILL "$first_pid"
for ((i = 0; i < 50; i++)); do program_alive "$first_pid" || break; sleep 0.1; done
cmp -s "$WORK/original.tie" "$DIR/PATROL.TIE" || fail "the file changed without a save"

# --- recovery of the killed editor's work --------------------------------------------------------
CURRENT=third
start_on_file third
wait_screen "the recovery question" screen_has "Recover them (Y/N)?"
screen_has "PATROL.TIE has unsaved changes from $(date +%Y-%m-%d)" || fail "the question gives no time"
screen_has "is open in" && fail "a killed editor's lock counted as a lock"
keys y
wait_text 16 17 "PATROL.TIE"
pass "the next start offers the killed editor's journal with its time"

# --- the file changed on disk: Save asks, N writes nothing ---------------------------------------
cp "$WORK/original.tie" "$WORK/theirs.tie"
put_bytes "$WORK/theirs.tie" $((456 + 2)) 'Theirs'
cp "$WORK/theirs.tie" "$DIR/PATROL.TIE.new" && mv "$DIR/PATROL.TIE.new" "$DIR/PATROL.TIE"
keys Down Enter
wait_screen "the changed-file question" screen_has "PATROL.TIE has changed on disk since it was opened."
screen_has "Replace it (Y/N)?" || fail "no Replace question"
keys n
wait_text 7 4 " Save Mission "
cmp -s "$WORK/theirs.tie" "$DIR/PATROL.TIE" || fail "N wrote the file"
pass "Save asks before replacing a file changed on disk, and N writes nothing"

# The recovered change is still unsaved: the exit asks; Y saves it over theirs after the question.
keys Escape
wait_screen "the exit question" screen_has "Save before exiting (Y/N)?"
keys y
wait_screen "the changed-file question at the exit" screen_has "has changed on disk since it was opened."
keys y
wait_file "$DIR/third.rc"
[[ $(byte_at "$DIR/PATROL.TIE" "$WAVES") == $(((10#$waves + 1) % 10)) ]] ||
  fail "the recovered change was not saved"
expect_changed "$WORK/original.tie" "$DIR/PATROL.TIE" 1
pass "the recovered change is marked unsaved and saved at the exit"

[[ -z $(side_files) ]] || fail "side files left after the clean end: $(side_files)"
pass "a clean end leaves no lock and no journal"
echo "e2e undo: all checks passed"
