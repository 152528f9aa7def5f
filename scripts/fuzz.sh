#!/usr/bin/env bash
# A short, bounded run of the loader's fuzz target over seed missions made by make_samples.
# FUZZ_SECONDS sets the length of the run (20 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQAV_FUZZ=ON -DQAV_SANITIZE=ON >/dev/null
cmake --build "$out" --target fuzz_loader make_samples
corpus="$out/corpus"
mkdir -p "$corpus"
"$out/make_samples" "$out/seeds" >/dev/null
cp "$out/seeds/"* "$corpus/"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/fuzz_loader" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=70000 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>"$out/fuzz.log" || {
  tail -50 "$out/fuzz.log"
  exit 1
}
tail -3 "$out/fuzz.log"
