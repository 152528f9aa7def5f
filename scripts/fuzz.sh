#!/usr/bin/env bash
# Short, bounded runs of the fuzz targets: the loader over seed missions made by make_samples,
# then the key reader over a few escape sequences. FUZZ_SECONDS sets the length of the loader's
# run (20 by default), FUZZ_KEYS_SECONDS that of the key reader's (10 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQAV_FUZZ=ON -DQAV_SANITIZE=ON >/dev/null
cmake --build "$out" --target fuzz_loader fuzz_keys make_samples

# Runs one target over its corpus; on a failure shows the end of its log.
run() {  # name seconds max_len corpus
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/$1" -max_total_time="$2" -max_len="$3" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" -print_final_stats=1 "$4" 2>"$out/$1.log" || {
    tail -50 "$out/$1.log"
    exit 1
  }
  tail -3 "$out/$1.log"
}

corpus="$out/corpus"
mkdir -p "$corpus"
"$out/make_samples" "$out/seeds" >/dev/null
cp "$out/seeds/"* "$corpus/"
run fuzz_loader "${FUZZ_SECONDS:-20}" 70000 "$corpus"

# Seeds of the key reader: sequences terminals send that ncurses leaves to it, a pause (0xFF)
# and a function key (0xFE, code 0x0103) inside a sequence.
keys_corpus="$out/corpus-keys"
mkdir -p "$keys_corpus"
seed=0
for s in '\033[1;5A' '\033[<0;12;5M' '\033[?1;2c' '\033OP' '\033[[A' '\033]11;rgb:0/0/0\033\\' \
  '\033P1$r0m\033\\' '\033\033[99~a' '\033\377b' '\033[1\377c' '\033\376\001\003d' 'x\032\r'; do
  printf "$s" >"$keys_corpus/seed$((seed++))"
done
run fuzz_keys "${FUZZ_KEYS_SECONDS:-10}" 512 "$keys_corpus"
