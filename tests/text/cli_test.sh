#!/usr/bin/env bash
# The qav-text program as a user runs it: its exit statuses, what it prints and what it writes.
#   cli_test.sh QAV_TEXT EXAMPLES_DIR
set -uo pipefail
qt=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
pass() { echo "ok - $*"; }

# expect STATUS DESCRIPTION COMMAND...: runs the command, output in out and err.
expect() {
  local want=$1 what=$2
  shift 2
  "$@" >out 2>err
  local got=$?
  if [[ $got -eq $want ]]; then pass "$what"; else fail "$what: exit status $got, wanted $want ($(head -3 err))"; fi
}

cp "$examples/ambush.tie" ambush.tie

expect 0 "--help" "$qt" --help
grep -q "dump" out && grep -q "build" out && grep -q "check" out && grep -q "report" out \
  && grep -q "new" out && grep -q "codes" out \
  || fail "--help lists the commands"
expect 0 "--version" "$qt" --version
grep -q "^qav-text (QAV) " out || fail "--version names the program: $(cat out)"
expect 2 "no command" "$qt"
expect 2 "build without -o" "$qt" build x.toml

# dump and build
expect 0 "dump" "$qt" dump ambush.tie
mv out ambush.toml
head -1 ambush.toml | grep -q "^# A mission of QAV as text" || fail "dump starts with its preamble"
grep -q '^craft = 5  # T/F$' ambush.toml || fail "dump names the craft type"
expect 0 "build" "$qt" build ambush.toml -o back.tie
cmp -s ambush.tie back.tie && pass "build of a dump gives the original" || fail "build of a dump differs"
expect 0 "build from standard input" sh -c "'$qt' build - -o piped.tie < ambush.toml"
cmp -s ambush.tie piped.tie || fail "build from standard input differs"

# a bad text: its line and field, and nothing written, not even over an existing file
sed 's/^craft = 5  # T\/F$/craft = 300/' ambush.toml >bad.toml
line=$(grep -n '^craft = 300$' bad.toml | cut -d: -f1)
expect 1 "build of a bad text" "$qt" build bad.toml -o new.tie
grep -q "^bad.toml:$line:9: group 1: craft: 300 is outside 0..255$" err || fail "error names line and field: $(cat err)"
[[ ! -e new.tie ]] && pass "no output file" || fail "a bad text wrote a file"
cp ambush.tie kept.tie
expect 1 "build of a bad text over an existing file" "$qt" build bad.toml -o kept.tie
cmp -s ambush.tie kept.tie || fail "a bad text changed an existing file"
[[ $(ls -A | grep -c qav-) -eq 0 ]] || fail "a temporary file was left behind"
expect 2 "build into a folder that does not exist" "$qt" build ambush.toml -o nowhere/x.tie
expect 2 "build of a text that cannot be read" "$qt" build missing.toml -o x.tie

# names in place of codes: a unique one (in any case), an ambiguous and an unknown one
sed 's/^craft = 5  # T\/F$/craft = "t\/f"/' ambush.toml >named.toml
expect 0 "build of a text with a name for a code" "$qt" build named.toml -o named.tie
cmp -s ambush.tie named.tie || fail "a name builds as its code"
sed 's/^craft = 5  # T\/F$/craft = "Falcon"/' ambush.toml >unknown.toml
line=$(grep -n '^craft = "Falcon"$' unknown.toml | cut -d: -f1)
expect 1 "build of an unknown name" "$qt" build unknown.toml -o x.tie
grep -qx "unknown.toml:$line:9: group 1: craft: \"Falcon\" is no name of table ship" err \
  || fail "an unknown name names its table: $(cat err)"
sed '0,/^start1.condition = .*/s//start1.condition = "Identified"/' ambush.toml >twice.toml
expect 1 "build of an ambiguous name" "$qt" build twice.toml -o x.tie
grep -q 'group 1: start1.condition: "Identified" names codes 5, 22 of table action: give the number$' err \
  || fail "an ambiguous name names its codes and table: $(cat err)"
[[ ! -e x.tie ]] || fail "a text with a bad name wrote a file"

# codes: every table, or one
expect 0 "codes" "$qt" codes
grep -qx 'orders: orders' out && grep -qx '   2  Fly Loop: FG circles through Waypoints' out \
  && grep -qx 'depend: target types' out && grep -qx '   5  IFF code' out || fail "codes lists the tables: $(head -3 out)"
expect 0 "codes of one table" "$qt" codes ship
[[ $(head -1 out) == "ship: craft types of a group" && $(grep -c . out) -eq 86 ]] \
  && grep -qx '  32  FRT' out || fail "codes ship lists the craft types: $(head -3 out)"
expect 2 "codes of a table that does not exist" "$qt" codes ships
grep -q "ships: no such name table; the tables are ship, DepShip, " err || fail "says the tables: $(cat err)"

# new: the template, never over an existing file
expect 0 "new" "$qt" new NEW.TIE
[[ $(stat -c %s NEW.TIE) -eq 1740 ]] || fail "a new mission is 1740 bytes"
"$qt" dump NEW.TIE >new.toml && grep -qx 'name = "New Flight"' new.toml || fail "the new mission's group"
expect 1 "check of a new mission" "$qt" check NEW.TIE
[[ $(grep -c 'the goal is met at the start' out) -eq 3 ]] || fail "its three goals are met at the start: $(cat out)"
cp ambush.tie old.tie
expect 2 "new over an existing file" "$qt" new old.tie
cmp -s ambush.tie old.tie && grep -q "old.tie: exists" err || fail "new left an existing file: $(cat err)"

# files that are not missions
printf 'not a mission' >junk.tie
expect 2 "dump of a file that is not a mission" "$qt" dump junk.tie
grep -q "junk.tie: Not a TIE mission file (wrong marker)" err || fail "dump says why: $(cat err)"
expect 2 "dump of a missing file" "$qt" dump missing.tie

# check: clean, findings, unreadable
expect 0 "check of a clean mission" "$qt" check ambush.tie
[[ ! -s out ]] || fail "a clean check prints nothing: $(cat out)"
sed '0,/^start1.target = 0  # FG 1$/s//start1.target = 40/' ambush.toml >dangling.toml
"$qt" build dangling.toml -o dangling.tie || fail "build of a dangling reference"
expect 1 "check of a dangling reference" "$qt" check dangling.tie
grep -qx 'dangling.tie: group 1 "Alpha 1": start1.target: FG <41> does not exist (index 40; the mission has 1 flight group)' out \
  || fail "the finding names group and field: $(cat out)"
expect 2 "check of a file that is not a mission" "$qt" check junk.tie
sed '/^\[\[group\]\]/,/^\[goals\.primary\]/{/^\[goals\.primary\]/!d}' ambush.toml >nogroup.toml
expect 0 "build of a mission with no flight group" "$qt" build nogroup.toml -o nogroup.tie
expect 1 "check of a mission with no flight group" "$qt" check nogroup.tie
grep -qx 'nogroup.tie: mission: group: the mission has no flight group' out || fail "no flight group: $(cat out)"

# texts that are not what build reads: cut short, not UTF-8
head -n 60 ambush.toml >cut.toml
expect 1 "build of a text cut short" "$qt" build cut.toml -o cut.tie
[[ $(grep -c . err) -eq 2 ]] && grep -q "^cut.toml:61:1: the file ends early, before group 1: " err \
  || fail "a cut text says once that it ends early: $(cat err)"
sed 's/^name = "Alpha 1"$/name = "Alph\xe9 1"/' ambush.toml >latin1.toml
expect 1 "build of a Latin-1 text" "$qt" build latin1.toml -o latin1.tie
grep -q "^latin1.toml:[0-9]*:[0-9]*: the file must be UTF-8" err || fail "a Latin-1 text: $(cat err)"

# output that cannot be written, memory that runs out: a word and status 2, never a signal
expect 2 "dump to a full disk" sh -c "'$qt' dump ambush.tie >/dev/full"
grep -q "standard output: write failed: No space left on device" err || fail "dump to a full disk: $(cat err)"
expect 2 "check to a full disk" sh -c "'$qt' check dangling.tie >/dev/full"
grep -q "standard output: write failed: No space left on device" err || fail "check to a full disk: $(cat err)"
expect 2 "dump past the file-size limit" sh -c "ulimit -f 1; '$qt' dump ambush.tie >limited.toml"
grep -q "standard output: write failed: File too large" err || fail "dump past the limit: $(cat err)"
expect 2 "build past the file-size limit" sh -c "ulimit -f 1; '$qt' build ambush.toml -o limited.tie"
grep -q "limited.tie: .*File too large" err || fail "build past the limit: $(cat err)"
[[ ! -e limited.tie ]] || fail "a build past the limit left a file"
# The sanitizers reserve far more address space than the limit allows; their build skips this.
# (grep reads ldd's whole output: with pipefail, grep -q could stop ldd with SIGPIPE and make
# the pipeline fail, so that a sanitizer build would run the case after all)
if ! ldd "$qt" 2>/dev/null | grep 'libasan' >/dev/null; then
  { cat ambush.toml; printf '\n[extra]\nx = "'; head -c 20000000 /dev/zero | tr '\0' a; printf '"\n'; } >huge.toml
  expect 2 "build when memory runs out" sh -c "ulimit -v 40000; '$qt' build huge.toml -o huge.tie"
  grep -qx "qav-text: huge.toml: out of memory" err || fail "build out of memory: $(cat err)"
  [[ ! -e huge.tie ]] || fail "a build out of memory wrote a file"
fi

# report: standard output or a file written safely, the groups chosen by their numbers
expect 0 "report on standard output" "$qt" report dangling.tie
grep -q '<meta name="generator" content="qav ' out || fail "the report carries its marker"
grep -q 'FG &lt;41&gt; does not exist (index 40' out || fail "the report lists the check's finding"
expect 0 "report into a file" "$qt" report ambush.tie -o ambush.html
cmp -s <("$qt" report ambush.tie) ambush.html || fail "the file differs from standard output"
cp "$examples/PATROL.TIE" patrol.tie
expect 0 "report of chosen groups, the option before the file" "$qt" report --group 3 patrol.tie --group 1
[[ $(grep -c '<article class="group"' out) -eq 2 ]] || fail "two groups described"
grep -q 'id="fg-3"' out && grep -q 'id="fg-1"' out && ! grep -q 'id="fg-2"' out || fail "groups 1 and 3 described"
expect 2 "report of a group that does not exist" "$qt" report patrol.tie --group 4
grep -q "patrol.tie: no flight group 4 (the mission has 3 flight groups)" err || fail "says which group: $(cat err)"
expect 2 "report of group 0" "$qt" report patrol.tie --group 0
expect 2 "report into a folder that does not exist" "$qt" report ambush.tie -o nowhere/x.html
expect 2 "report of a file that is not a mission" "$qt" report junk.tie
# The mission on standard input, named by --title, as the editor's Print Selection runs it.
"$qt" report - --title patrol.tie --group 2 <patrol.tie >stdin.html 2>err || fail "report of standard input: $(cat err)"
cmp -s <("$qt" report patrol.tie --group 2) stdin.html || fail "the page of standard input differs"
"$qt" report - <junk.tie >/dev/null 2>err && fail "a report of junk on standard input"
grep -q "^qav-text: -: " err || fail "standard input's fault named: $(cat err)"

exit $failed
