#!/usr/bin/env bash
# A long run of the session fuzz target: FUZZ_JOBS workers (8 by default) for FUZZ_SECONDS
# (1800 by default), over the seeds and the corpus of earlier long runs (build-fuzz/corpus_long);
# then the clip decoder's the same way for FUZZ_CLIP_SECONDS (600 by default; corpus
# build-fuzz/corpus_long_clip, findings build-fuzz/long-clip-*, log build-fuzz/fuzz_long_clip.log).
# Findings do not stop the run; each is kept as build-fuzz/long-crash-* (or -timeout-, -oom-),
# and the log, with the runs and coverage of every worker, is build-fuzz/fuzz_long.log.
# Reproduce a finding with: build-fuzz/fuzz_session "$PWD/build-fuzz/long-crash-..." (an
# absolute path: the target works in a directory of its own).
# Then the journal reader for FUZZ_JOURNAL_SECONDS (600 by default) with as many workers, over
# journals the program wrote and build-fuzz/corpus_journal_long; its findings are
# build-fuzz/long-journal-*, its log build-fuzz/fuzz_long_journal.log.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-fuzz"
bash "$top/scripts/fuzz_build.sh" fuzz_session fuzz_clip fuzz_journal
mkdir -p "$out/corpus_long" "$out/corpus_long_clip"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/fuzz_session" -fork="${FUZZ_JOBS:-8}" -ignore_crashes=1 -ignore_timeouts=1 \
  -ignore_ooms=1 -max_total_time="${FUZZ_SECONDS:-1800}" -max_len=70000 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/long-" \
  "$out/corpus_long" "$out/seeds_session" 2>&1 | tee "$out/fuzz_long.log" | grep -E "^#|crash|ERROR" || true
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/fuzz_clip" -fork="${FUZZ_JOBS:-8}" -ignore_crashes=1 -ignore_timeouts=1 \
  -ignore_ooms=1 -max_total_time="${FUZZ_CLIP_SECONDS:-600}" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/long-clip-" \
  "$out/corpus_long_clip" "$out/seeds_clip" 2>&1 | tee "$out/fuzz_long_clip.log" | grep -E "^#|crash|ERROR" || true
mkdir -p "$out/corpus_journal_long"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/fuzz_journal" -fork="${FUZZ_JOBS:-8}" -ignore_crashes=1 -ignore_timeouts=1 \
  -ignore_ooms=1 -max_total_time="${FUZZ_JOURNAL_SECONDS:-600}" -max_len=300000 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/long-journal-" \
  "$out/corpus_journal_long" "$out/seeds_journal" 2>&1 | tee "$out/fuzz_long_journal.log" |
  grep -E "^#|crash|ERROR" || true
