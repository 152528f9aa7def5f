#!/usr/bin/env bash
# cmake --install puts both programs and both man pages under the prefix, and the pages read
# without a warning; the "programs" target that scripts/run.sh builds is all that installing
# needs.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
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
# The goals screen marks the mission as changed like every other screen.
grep -q 'Every edit made here marks the mission as changed' "$prefix/share/man/man1/qav.1" \
  || { echo "FAIL: qav.1 does not say that goal edits mark the mission as changed" >&2; status=1; }

# After scripts/run.sh alone (it builds "programs"), every installed program has been built.
grep -q -- '--target programs' "$source/scripts/run.sh" \
  || { echo "FAIL: scripts/run.sh does not build the programs target" >&2; status=1; }
needs=$(ninja -C "$build" -t query programs)
for f in "$prefix"/bin/*; do
  grep -qx "    ${f##*/}" <<<"$needs" \
    || { echo "FAIL: ${f##*/} is installed but the programs target does not build it" >&2; status=1; }
done
[[ $status -eq 0 ]] && echo "ok - both programs and both man pages are installed"
exit $status
