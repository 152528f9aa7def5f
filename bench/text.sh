#!/usr/bin/env bash
# Runs the text benchmark on the largest sample mission, then times the real qav-text over it,
# start to end (dump to a file, build back, check, report), with each run's peak resident memory.
#   bench/text.sh [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-bench"
runs=${1:-100}
cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" --target qav-text bench_text >/dev/null
mission="$top/examples/LARGEST.TIE"
"$out/bench_text" "$mission" "$runs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
qt="$out/qav-text"
# One command run RUNS/5 times: the median wall time and the largest peak memory.
measure() {
  local what=$1
  shift
  local n=$((runs / 5 > 0 ? runs / 5 : 1)) times=() peak=0
  for ((i = 0; i < n; i++)); do
    local start=$EPOCHREALTIME kib
    kib=$( { /usr/bin/time -f '%M' "$@" >/dev/null; } 2>&1 | tail -1)
    local end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", (b - a) * 1000}')")
    ((kib > peak)) && peak=$kib
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
  echo "$what, $n runs: median $median ms, peak resident memory $peak KiB"
}
"$qt" dump "$mission" >"$work/LARGEST.toml"
measure "qav-text dump" "$qt" dump "$mission"
measure "qav-text build" "$qt" build "$work/LARGEST.toml" -o "$work/back.tie"
cmp -s "$mission" "$work/back.tie" || { echo "the build differs from the mission" >&2; exit 1; }
measure "qav-text check" "$qt" check "$mission"
measure "qav-text report" "$qt" report "$mission" -o "$work/LARGEST.html"

# The page of the largest mission printed by headless Chromium, where it is installed: the
# time from start to the written PDF, against an empty page.
chromium=${QAV_CHROMIUM:-/usr/bin/chromium}
if [[ -x $chromium ]]; then
  sandbox=()
  ((EUID == 0)) && sandbox=(--no-sandbox)
  echo '<!DOCTYPE html><html lang="en"><head><title>empty</title></head><body></body></html>' >"$work/empty.html"
  print_pdf() {
    local page=$1 start end
    start=$EPOCHREALTIME
    "$chromium" --headless --disable-gpu "${sandbox[@]}" --no-pdf-header-footer \
      --user-data-dir="$work/profile" --print-to-pdf="$work/out.pdf" "file://$page" >/dev/null 2>&1
    end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.2f", b - a}'
  }
  for page in "$work/empty.html" "$work/LARGEST.html"; do
    times=()
    for ((i = 0; i < 3; i++)); do times+=("$(print_pdf "$page")"); done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
    echo "Chromium print to PDF of $(basename "$page") ($(stat -c %s "$page") bytes), 3 runs: median $median s, PDF $(stat -c %s "$work/out.pdf") bytes"
  done
fi
