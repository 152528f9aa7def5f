#!/usr/bin/env bash
# The command lines that never start the editor, run on the real binary without a terminal
# (standard input, output and error are not terminals, and there is no controlling terminal):
# each one's exit status, standard output and standard error, and that nothing was written.
#
#   command_line_test.sh QAV_BINARY
set -uo pipefail
qav=$(realpath "${1:?usage: command_line_test.sh QAV_BINARY}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C  # getopt_long's own messages in English

usage=$'Usage: qav [--no-mouse] [FILE]\n       qav --help | --version'
failures=0

# Whether text is expected exactly, or, when expected ends in "...", begins with the rest.
matches() {  # text expected
  if [[ $2 == *... ]]; then [[ $1 == "${2%...}"* ]]; else [[ $1 == "$2" ]]; fi
}

# check WHAT STATUS STDOUT STDERR -- ARGS...
check() {
  local what=$1 status=$2 out_expected=$3 err_expected=$4
  shift 5
  local dir=$work/run
  rm -rf "$dir"
  mkdir -p "$dir/adir"
  (cd "$dir" && setsid "$qav" "$@" </dev/null >"$work/out" 2>"$work/err")
  local got=$? out err
  out=$(<"$work/out")
  err=$(<"$work/err")
  local problems=()
  [[ $got == "$status" ]] || problems+=("exit status $got, expected $status")
  matches "$out" "$out_expected" || problems+=("standard output was: '$out'")
  matches "$err" "$err_expected" || problems+=("standard error was: '$err'")
  local left
  left=$(cd "$dir" && find . -mindepth 1 ! -name adir)
  [[ -z $left ]] || problems+=("files were written: $left")
  if ((${#problems[@]})); then
    echo "FAIL: $what (qav $*)"
    printf '  %s\n' "${problems[@]}"
    failures=$((failures + 1))
  else
    echo "ok - $what"
  fi
}

check "--help prints the usage and what it means" 0 "$usage"$'\n'"Edit a TIE Fighter mission..." "" -- --help
check "--help wins over a file" 0 "$usage..." "" -- ambush.tie --help
# Its last line says where the keys are described.
last=$(setsid "$qav" --help </dev/null | tail -n 1)
if [[ $last == "Keys: F1 on the menu bar shows those of every screen; man qav describes them all." ]]; then
  echo "ok - --help ends with where the keys are described"
else
  echo "FAIL: --help ends with: $last"
  failures=$((failures + 1))
fi
check "--version prints the name and the version" 0 "qav (QAV) ..." "" -- --version
check "an unknown option" 2 "" "qav: unrecognized option '--bogus'"$'\n'"$usage" -- --bogus
check "a short option" 2 "" "qav: invalid option -- 'x'"$'\n'"$usage" -- -x ambush.tie
check "--help after --no-mouse" 0 "$usage..." "" -- --no-mouse --help
check "an argument to --no-mouse" 2 "" "qav: option '--no-mouse' doesn't allow an argument"$'\n'"$usage" -- --no-mouse=yes
check "an argument to --help" 2 "" "qav: option '--help' doesn't allow an argument"$'\n'"$usage" -- --help=all
check "two files" 2 "" "qav: one file at most"$'\n'"$usage" -- a.tie b.tie
check "a directory" 2 "" "qav: adir: Is a directory" -- adir
check "a file in a directory that is not there" 2 "" "qav: gone/a.tie: No such file or directory" -- gone/a.tie

# A --version that cannot be written is not a success.
if [[ -w /dev/full ]]; then
  err=$(setsid "$qav" --version </dev/null 2>&1 >/dev/full)
  got=$?
  if [[ $got == 2 && $err == "qav: cannot write to standard output" ]]; then
    echo "ok - --version to a full disk fails"
  else
    echo "FAIL: --version to /dev/full: exit status $got, standard error '$err'"
    failures=$((failures + 1))
  fi
fi

exit $((failures > 0))
