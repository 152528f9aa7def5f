#!/usr/bin/env bash
# Writes docs/report.png, the README's picture of a sample's report: the browser test's run of
# PATROL.TIE in headless Chromium, the top of the page down to the first map.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target qav-text
mkdir -p "$top/docs"
/usr/bin/python3 "$top/tests/report/page_test.py" "$top/build/qav-text" "$top/examples" --browser \
  --screenshot "$top/docs/report.png"
