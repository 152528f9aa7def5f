#!/usr/bin/env bash
# The layers of src/ hold: a source file includes headers of its own folder and of the folders
# below it in the table, nothing else; only src/platform includes the terminal library or the
# system's POSIX headers. A folder of src/ that the table does not name fails too.
#
#   layers_test.sh SRC_DIR     checks the tree
#   layers_test.sh --self-test checks that a tree with a wrong include is caught
set -uo pipefail

# The allowed directions, once: folder -> the folders its files may include.
declare -A ALLOWED=(
  [platform]="platform"
  [mission]="mission"
  [scrn]="scrn platform"
  [state]="state mission platform"
  [report]="report mission platform"
  [editors]="editors state scrn mission platform"
  [shell]="shell editors state scrn mission platform"
  [text]="text report mission platform"
)
# System headers that only the platform layer may use.
SYSTEM_ONLY_IN_PLATFORM='^(curses|ncurses|ncursesw/.*|term|unistd|getopt|dirent|fcntl|signal|termios|poll|pwd|grp|sys/.*)\.h$'

check() {
  local src=$1 failures=0
  for dir in "$src"/*/; do
    local layer
    layer=$(basename "$dir")
    if [[ -z ${ALLOWED[$layer]+set} ]]; then
      echo "src/$layer: a folder the layer table does not name"
      failures=$((failures + 1))
      continue
    fi
    for file in "$dir"*.h "$dir"*.cpp; do
      [[ -e $file ]] || continue
      local line=0
      while IFS= read -r text; do
        line=$((line + 1))
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^/\"]+)/[^\"]+\" ]]; then
          local target=${BASH_REMATCH[1]}
          if [[ " ${ALLOWED[$layer]} " != *" $target "* ]]; then
            echo "src/$layer/$(basename "$file"):$line: includes $target/, which $layer/ may not"
            failures=$((failures + 1))
          fi
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
          local header=${BASH_REMATCH[1]}
          if [[ $layer != platform && $header =~ $SYSTEM_ONLY_IN_PLATFORM ]]; then
            echo "src/$layer/$(basename "$file"):$line: includes <$header>, which only platform/ may"
            failures=$((failures + 1))
          fi
        fi
      done <"$file"
    done
  done
  return $((failures > 0))
}

self_test() {
  local tree
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' RETURN
  mkdir -p "$tree/mission" "$tree/scrn" "$tree/platform"
  echo '#include "platform/dirsearch.h"' >"$tree/platform/a.cpp"
  echo '#include "platform/terminal.h"' >"$tree/scrn/b.cpp"
  if ! check "$tree" >/dev/null; then echo "self-test: a sound tree was refused"; return 1; fi
  local -a wrong=(
    'mission/c.cpp:#include "platform/bytefile.h"'  # beside
    'scrn/d.h:#include "shell/main.h"'              # above
    'mission/e.cpp:#include <unistd.h>'             # the system, outside platform
    'text2/f.cpp:#include "mission/names.h"'        # a folder the table does not name
  )
  for entry in "${wrong[@]}"; do
    local path=${entry%%:*} text=${entry#*:}
    mkdir -p "$tree/$(dirname "$path")"
    echo "$text" >"$tree/$path"
    if check "$tree" >/dev/null; then echo "self-test: not caught: $path: $text"; return 1; fi
    rm -f "$tree/$path"
    rmdir "$tree/$(dirname "$path")" 2>/dev/null || true
  done
  echo "self-test: every wrong include was caught"
}

if [[ ${1:-} == --self-test ]]; then
  self_test
else
  check "${1:?usage: layers_test.sh SRC_DIR | --self-test}" && echo "layers hold"
fi
