#!/usr/bin/env bash
# Builds the given fuzz targets in build-fuzz (clang, ASan+UBSan) and writes the seeds that
# scripts/fuzz.sh and scripts/fuzz_long.sh run them over: the sample missions in
# build-fuzz/seeds, the session seeds in build-fuzz/seeds_session, the clips of the samples in
# build-fuzz/seeds_clip and journals the program wrote in build-fuzz/seeds_journal. JOBS sets how
# many compilers run at once (the number of cores by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQAV_FUZZ=ON -DQAV_SANITIZE=ON >/dev/null
cmake --build "$out" -j "${JOBS:-$(nproc)}" --target "$@" session_seeds clip_seeds journal_seeds \
  make_samples
# Written afresh, so that files of older runs never join the seeds.
rm -rf "$out/seeds" "$out/seeds_session" "$out/seeds_clip" "$out/seeds_journal"
"$out/make_samples" "$out/seeds" >/dev/null
mkdir -p "$out/seeds_session"
"$out/session_seeds" "$out/seeds" "$out/seeds_session" >/dev/null
"$out/clip_seeds" "$out/seeds" "$out/seeds_clip" >/dev/null
"$out/journal_seeds" "$out/seeds" "$out/seeds_journal" >/dev/null
