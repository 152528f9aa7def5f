#!/usr/bin/env bash
# Builds the programs (the editor and qav-text) and starts the editor in a scratch copy of the
# sample missions of examples/, so that saving there never changes the tracked files. Missions
# already in the scratch folder (work saved in an earlier run) are kept.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target programs  # qav and qav-text, all that installing needs
work="$top/build/missions"
mkdir -p "$work"
shopt -s nullglob
cp -n "$top"/examples/*.[tT][iI][eE] "$work"/
cd "$work"
exec "$top/build/qav"
