#!/usr/bin/env bash
# Builds the editor and starts it in a scratch copy of the sample missions, so that saving
# there never changes the tracked files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target qav make_samples
work="$top/build/missions"
mkdir -p "$work"
"$top/build/make_samples" "$work" >/dev/null
cd "$work"
exec "$top/build/qav"
