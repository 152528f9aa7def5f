#!/usr/bin/env bash
# Runs the open/save benchmark, then measures the real program's peak memory with the largest
# mission open: qav in an 80x25 tmux pane opens LARGEST.TIE from the samples, and the kernel's
# high-water mark of its resident memory (VmHWM) is read.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-bench"
cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" --target qav make_samples bench_open_save >/dev/null
"$out/bench_open_save" "$@"

work=$(mktemp -d)
sock="qav-bench-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT
"$out/make_samples" "$work" >/dev/null
tm new-session -d -x 80 -y 25 -c "$work" "exec '$out/qav'"
pid=$(tm display-message -p '#{pane_pid}')
sleep 0.5
idle=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
tm send-keys ' '       # the banner
sleep 0.3
tm send-keys Enter     # Open Mission
sleep 0.3
# The picker lists ambush.tie, Convoy Escort Long Name.tie, FLEET.TIE, LARGEST.TIE, ...
tm send-keys Down Down Down Enter
sleep 0.5
tm capture-pane -p | grep -q 'LARGEST.TIE' || { echo "the mission did not open" >&2; exit 1; }
open=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
echo "qav peak resident memory: $idle KiB at the main menu, $open KiB with LARGEST.TIE open (resident now $rss KiB)"
