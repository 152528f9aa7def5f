#!/usr/bin/env bash
# git shows the changes of a mission file as changed fields, through the text conversion that
# the README describes: "*.tie diff=tie" in .gitattributes (and "*.TIE diff=tie", as patterns are
# case-sensitive) and diff.tie.textconv "qav-text dump".
#   git_diff_test.sh QAV_TEXT EXAMPLES_DIR
set -euo pipefail
qt=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$(dirname "$qt"):$PATH" HOME="$work" GIT_CONFIG_NOSYSTEM=1
cd "$work"
git init -q repo
cd repo
git config user.email test@example.com
git config user.name test
printf '%s\n' '*.tie diff=tie' '*.TIE diff=tie' >.gitattributes
git config diff.tie.textconv "qav-text dump"
cp "$examples/PATROL.TIE" PATROL.TIE
git add .gitattributes PATROL.TIE
git commit -qm "a mission"

# One field changed through the text: the craft type of the second flight group.
qav-text dump PATROL.TIE >PATROL.toml
old=$(awk '/^\[\[group\]\]/ {n++} n == 2 && /^craft = / {print; exit}' PATROL.toml)
awk 'BEGIN {n = 0} /^\[\[group\]\]/ {n++} n == 2 && /^craft = / && !done {$0 = "craft = 3"; done = 1} {print}' \
  PATROL.toml >edited.toml
qav-text build edited.toml -o PATROL.TIE

diff=$(git diff -- PATROL.TIE)
echo "$diff"
grep -qx -- "-$old" <<<"$diff" || { echo "FAIL: git diff does not show the old field ($old)" >&2; exit 1; }
grep -qx -- "+craft = 3  # A-W" <<<"$diff" || { echo "FAIL: git diff does not show the new field" >&2; exit 1; }
[[ $(grep -c '^[-+][^-+]' <<<"$diff") -eq 2 ]] || { echo "FAIL: git diff shows more than the field" >&2; exit 1; }
echo "ok - git diff names the changed field"

# With the hunk headers set to the tables, the hunk names the flight group.
git config diff.tie.xfuncname '^\[.*'
git diff -- PATROL.TIE | grep -q '^@@ .* @@ \[\[group\]\]  # FG 2$' \
  || { echo "FAIL: the hunk header does not name the group" >&2; exit 1; }
echo "ok - the hunk header names the flight group"
