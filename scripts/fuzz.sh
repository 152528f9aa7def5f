#!/usr/bin/env bash
# Short, bounded runs of the fuzz targets, each over its seeds: the loader and the text round
# trip over the sample missions of make_samples, the key reader over a few escape sequences, the
# whole editor over those missions and missions at the edges, with key scripts, the clip decoder
# over the clips of the samples, the journal reader over journals the program wrote. Each
# target's time in seconds can be set: FUZZ_LOADER_SECONDS (or FUZZ_SECONDS), FUZZ_TEXT_SECONDS,
# FUZZ_KEYS_SECONDS, FUZZ_SESSION_SECONDS, FUZZ_CLIP_SECONDS, FUZZ_JOURNAL_SECONDS. A long run of
# the session, clip and journal targets is scripts/fuzz_long.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-fuzz"
bash "$top/scripts/fuzz_build.sh" fuzz_loader fuzz_text fuzz_keys fuzz_session fuzz_clip fuzz_journal

# fuzz TARGET SECONDS MAX_LEN CORPUS...: runs one target for that long from its seeds, into a
# fresh corpus (a corpus grown by earlier runs would make the first pass over it unbounded);
# shows its end, or the report of what it found.
fuzz() {
  local target=$1 seconds=$2 max_len=$3
  shift 3
  rm -rf "$out/corpus_$target"
  mkdir -p "$out/corpus_$target"
  echo "$target: ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$target-" \
    "$out/corpus_$target" "$@" 2>"$out/$target.log" || {
    tail -50 "$out/$target.log"
    exit 1
  }
  grep -E "^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)" "$out/$target.log"
}

fuzz fuzz_loader "${FUZZ_LOADER_SECONDS:-${FUZZ_SECONDS:-10}}" 70000 "$out/seeds"
fuzz fuzz_text "${FUZZ_TEXT_SECONDS:-10}" 70000 "$out/seeds"

# Seeds of the key reader: sequences terminals send that ncurses leaves to it, a pause (0xFF)
# and a function key (0xFE, code 0x0103) inside a sequence.
keys_corpus="$out/corpus-keys"
mkdir -p "$keys_corpus"
seed=0
for s in '\033[1;5A' '\033[<0;12;5M' '\033[?1;2c' '\033OP' '\033[[A' '\033]11;rgb:0/0/0\033\\' \
  '\033[1;2A' '\033[b' '\033P1$r0m\033\\' '\033\033[99~a' '\033\377b' '\033[1\377c' '\033\376\001\003d' 'x\032\r'; do
  printf "$s" >"$keys_corpus/seed$((seed++))"
done
fuzz fuzz_keys "${FUZZ_KEYS_SECONDS:-10}" 512 "$keys_corpus"

fuzz fuzz_session "${FUZZ_SESSION_SECONDS:-20}" 70000 "$out/seeds_session"

fuzz fuzz_clip "${FUZZ_CLIP_SECONDS:-10}" 4096 "$out/seeds_clip"
fuzz fuzz_journal "${FUZZ_JOURNAL_SECONDS:-10}" 300000 "$out/seeds_journal"
