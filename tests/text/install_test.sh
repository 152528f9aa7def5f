#!/usr/bin/env bash
# cmake --install puts both programs and both man pages under the prefix, and the pages read
# without a warning.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for f in bin/qav bin/qav-text; do
  [[ -x $prefix/$f ]] || { echo "FAIL: $f is not installed" >&2; status=1; }
done
"$prefix/bin/qav" --version | grep -q "^qav (QAV) " || { echo "FAIL: installed qav does not run" >&2; status=1; }
"$prefix/bin/qav-text" --version | grep -q "^qav-text (QAV) " || { echo "FAIL: installed qav-text does not run" >&2; status=1; }

for page in qav qav-text; do
  man=$prefix/share/man/man1/$page.1
  if [[ ! -f $man ]]; then
    echo "FAIL: man page $page.1 is not installed" >&2
    status=1
    continue
  fi
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$man" 2>&1)
  [[ -z $warnings ]] || { echo "FAIL: $page.1: $warnings" >&2; status=1; }
done
grep -q 'NAME.*\.save' "$prefix/share/man/man1/qav.1" || { echo "FAIL: qav.1 does not name the recovery file" >&2; status=1; }
[[ $status -eq 0 ]] && echo "ok - both programs and both man pages are installed"
exit $status
