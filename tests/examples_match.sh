#!/usr/bin/env bash
# The sample missions kept in examples/ are exactly what the generator writes.
set -euo pipefail
make_samples=$1
examples=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$make_samples" "$out" >/dev/null
status=0
for f in "$out"/*; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$examples/$name"; then
    echo "examples/$name differs from the generator's output (run: build/make_samples examples)"
    status=1
  fi
done
exit $status
