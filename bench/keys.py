#!/usr/bin/env python3
"""The keys a task takes: drives the real editor through a key script and checks the result.

    python3 bench/keys.py QAV QAV_TEXT SCRIPT [--results bench/RESULTS.md] [--keep DIR]

The editor runs in a private tmux server, 80x25, in an empty scratch folder. SCRIPT is a
text file of steps, one a line (# starts a comment; words are split as a shell splits them):

    key Down Down Enter       keys that move, choose or leave (tmux key names): overhead
    find x-w                  letters typed to find an entry in a list: overhead
    type "ESCORT.TIE"         characters typed into a field: the mission's content
    wait 33 1 "Flight Groups" waits until the screen shows the text at column, row (1-based)
    require "label" PATH OP VALUE
                              after the editor has ended: the dump of the mission
                              (qav-text dump FILE) has VALUE at PATH, such as
                              group.0.name == "RED", group.3.wp_on.4 == 1 or
                              message.len == 2 (OP is == or !=; VALUE a number or a text)
    mission FILE              the mission file that the require steps read
    check                     qav-text check FILE finds nothing
    report                    a page (*.html) beside the mission names every group

Each key is sent once the editor waits for input again, so that the script runs as fast as
the editor reads and never races it. The last keys must end the editor. Exit status 0 when
every wait and requirement holds, 1 otherwise, 77 when tmux is missing. With --results the
figures go into this benchmark's table in that file, as the row named by --label.
"""

import argparse
import fcntl
import glob
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tomllib

HEADING = "## Keys of a whole mission (bench/keys.py)"
WAIT_SECONDS = 10
# Keys grouped as the results show them.
GROUPS = [
    ("Up/Down", {"Up", "Down"}),
    ("Enter", {"Enter"}),
    ("Backspace", {"BSpace"}),
    ("Left/Right", {"Left", "Right"}),
    ("Esc", {"Escape"}),
    ("Tab", {"Tab", "BTab"}),
]
# Escape goes alone: the next key waits out the terminal's time for an escape sequence.
ESC_GAP = 0.06
# The system calls in which a program waits for input (x86-64 and arm64 numbers).
WAITING_CALLS = {"7", "23", "270", "271", "0", "73", "72", "63"}
# The steps that look at the mission once the editor has ended.
REQUIREMENT_STEPS = ("require", "mission", "check", "report")


class Failure(Exception):
    pass


def parse(path):
    steps = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = shlex.split(line, comments=True)
            if words:
                steps.append((number, words[0], words[1:]))
    return steps


class Editor:
    """The editor in a tmux pane of its own server."""

    def __init__(self, qav, folder):
        self.socket = f"qav-keys-{os.getpid()}"
        self.folder = folder
        state = os.path.join(folder, ".state")
        os.makedirs(state)
        self.work = os.path.join(folder, "mission")
        os.makedirs(self.work)
        runner = os.path.join(state, "run.sh")
        with open(runner, "w") as f:
            f.write('cd "$1" || exit 1\n'
                    "sh -c 'echo $$ > \"$3/pid\"; exec env TERM=screen LC_ALL=C.UTF-8 "
                    "XDG_STATE_HOME=\"$3\" \"$2\"' sh \"$1\" \"$2\" \"$3\"\n"
                    'echo "$?" > "$3/rc"\nexec sleep 600\n')
        self.state = state
        self.tmux("new-session", "-d", "-s", "keys", "-x", "80", "-y", "25",
                  f"bash {shlex.quote(runner)} {shlex.quote(self.work)} {shlex.quote(qav)} "
                  f"{shlex.quote(state)}")
        self.pid = self.wait_for(lambda: self.read_state("pid"), "the editor's start")
        # The pane's terminal, to see whether keys sent are still unread.
        try:
            tty = self.tmux("display-message", "-p", "-t", "keys", "#{pane_tty}").strip()
            self.tty = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        except OSError:
            self.tty = None

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "-u", *args],
                              check=True, capture_output=True, text=True).stdout

    def read_state(self, name):
        try:
            with open(os.path.join(self.state, name)) as f:
                return f.read().strip() or None
        except FileNotFoundError:
            return None

    def wait_for(self, probe, what):
        end = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < end:
            value = probe()
            if value:
                return value
            time.sleep(0.01)
        raise Failure(f"timed out waiting for {what}\n{self.screen()}")

    def running(self):
        return self.read_state("rc") is None

    def waiting_for_input(self):
        """The editor is blocked reading its terminal, with nothing sent to it left unread."""
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                call = f.read().split()
            with open(f"/proc/{self.pid}/stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except (FileNotFoundError, ProcessLookupError):
            return True  # it has ended
        if self.tty is not None:
            unread = struct.unpack("i", fcntl.ioctl(self.tty, termios.FIONREAD, b"\0" * 4))[0]
            if unread:
                return False
        return bool(call) and call[0] in WAITING_CALLS and state == "S"

    def settle(self):
        """Waits until the editor has read everything sent and waits for more."""
        if not os.path.exists(f"/proc/{self.pid}/syscall"):
            time.sleep(0.05)
            return
        end = time.monotonic() + WAIT_SECONDS
        calm = 0
        while calm < 3:  # three looks in a row: a key still on its way has had time to come
            if time.monotonic() > end:
                raise Failure(f"the editor did not come back to its input\n{self.screen()}")
            calm = calm + 1 if self.waiting_for_input() else 0
            time.sleep(0.003)

    def send(self, key, literal=False):
        if not self.running():
            raise Failure(f"the editor ended before the key {key!r}")
        self.tmux("send-keys", "-t", "keys", *(["-l"] if literal else []), key)
        self.settle()
        if key == "Escape":
            # A lone Esc is Esc once the terminal's wait for the rest of a sequence is over.
            time.sleep(ESC_GAP)
            self.settle()

    def screen(self):
        try:
            return self.tmux("capture-pane", "-p", "-t", "keys")
        except subprocess.CalledProcessError:
            return "(no screen)"

    def text_at(self, col, row, length):
        rows = self.screen().split("\n")
        return rows[row - 1][col - 1:col - 1 + length] if row <= len(rows) else ""

    def close(self):
        if self.tty is not None:
            os.close(self.tty)
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def lookup(data, path):
    """The value at a dotted path of the dump: names of tables and keys, indices of arrays, and
    "len" for the length of an array."""
    value = data
    for part in path.split("."):
        if part == "len" and isinstance(value, list):
            value = len(value)
        elif isinstance(value, list):
            value = value[int(part)]
        else:
            value = value[part]
    return value


def check_requirements(requirements, qav_text, folder):
    """Failures of the requirements, as lines."""
    failures = []
    mission = None
    dump = None
    for number, verb, args in requirements:
        where = f"line {number}"
        if verb == "mission":
            mission = os.path.join(folder, args[0])
            if not os.path.exists(mission):
                failures.append(f"{where}: no file {args[0]}")
                return failures
            run = subprocess.run([qav_text, "dump", mission], capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{where}: qav-text dump failed: {run.stderr.strip()}")
                return failures
            dump = tomllib.loads(run.stdout)
        elif verb == "require":
            label, path, op, expected = args
            try:
                actual = lookup(dump, path)
            except (KeyError, IndexError, ValueError, TypeError):
                failures.append(f"{where}: {label}: no {path} in the dump")
                continue
            want = int(expected) if re.fullmatch(r"-?[0-9]+", expected) else expected
            if (actual == want) != (op == "=="):
                failures.append(f"{where}: {label}: {path} is {actual!r}, expected {op} {want!r}")
        elif verb == "check":
            run = subprocess.run([qav_text, "check", mission], capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{where}: qav-text check: {run.stdout.strip() or run.stderr.strip()}")
        elif verb == "report":
            pages = glob.glob(os.path.join(folder, "*.html"))
            names = [g["name"] for g in dump.get("group", [])]
            if not pages:
                failures.append(f"{where}: no report beside the mission")
            else:
                with open(pages[0], encoding="utf-8", errors="replace") as f:
                    page = f.read()
                missing = [n for n in names if n not in page]
                if missing:
                    failures.append(f"{where}: the report names no {', '.join(missing)}")
    return failures


def run_script(steps, qav, folder):
    """Runs the key steps in folder; returns the counts of keys by kind and the mission's folder."""
    editor = Editor(qav, folder)
    counts = {"typed": 0, "found": 0}
    keys = {}
    try:
        editor.wait_for(lambda: editor.text_at(28, 5, 9) == "KESTRAVEN", "the banner")
        for number, verb, args in steps:
            try:
                if verb == "key":
                    for key in args:
                        editor.send(key)
                        keys[key] = keys.get(key, 0) + 1
                elif verb in ("type", "find"):
                    text = " ".join(args)
                    for ch in text:
                        editor.send(ch, literal=True)
                    counts["typed" if verb == "type" else "found"] += len(text)
                elif verb == "wait":
                    col, row, text = int(args[0]), int(args[1]), " ".join(args[2:])
                    editor.wait_for(lambda: editor.text_at(col, row, len(text)) == text,
                                    f'"{text}" at column {col}, row {row}')
                elif verb not in REQUIREMENT_STEPS:
                    raise Failure(f"unknown step {verb!r}")
            except Failure as e:
                raise Failure(f"line {number}: {e}") from None
        editor.wait_for(lambda: not editor.running(), "the editor's end after the last key")
    finally:
        editor.close()
    return keys, counts, os.path.join(folder, "mission")


def summary(keys, counts):
    overhead = sum(keys.values()) + counts["found"]
    rows = []
    named = set()
    for label, members in GROUPS:
        rows.append((label, sum(keys.get(k, 0) for k in members)))
        named |= members
    others = {k: n for k, n in keys.items() if k not in named}
    rows.append(("letters to find in a list", counts["found"]))
    rows.append(("other (" + ", ".join(sorted(others)) + ")" if others else "other", sum(others.values())))
    return overhead, counts["typed"], rows


COLUMNS = ["all", "typed", "overhead"] + [label for label, _ in GROUPS] + ["find", "other"]


def results_row(label, overhead, typed, rows):
    figures = [overhead + typed, typed, overhead] + [n for _, n in rows]
    return f"| {label} | " + " | ".join(str(n) for n in figures) + " |"


def write_results(path, label, row):
    """Puts the row of this run into this benchmark's table, in place of an earlier row of the
    same label; the section is written first when the file has none."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().rstrip("\n").split("\n")
    except FileNotFoundError:
        lines = ["# Benchmark results"]
    if HEADING not in lines:
        lines += ["", HEADING, "", *SECTION_TEXT.split("\n"), "",
                  "| run | " + " | ".join(COLUMNS) + " |", "|---" * (len(COLUMNS) + 1) + "|"]
    begin = lines.index(HEADING)
    end = next((i for i in range(begin + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
    table = [i for i in range(begin, end) if lines[i].startswith("|")]
    same = [i for i in table[2:] if lines[i].startswith(f"| {label} |")]
    if same:
        lines[same[0]] = row
    else:
        lines.insert(table[-1] + 1, row)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


SECTION_TEXT = """\
`python3 bench/keys.py build/qav build/qav-text bench/escort.keys --results bench/RESULTS.md
--label LABEL` builds the standard mission of `bench/escort.keys` from New Mission in the real
editor (tmux, 80x25), then checks every requirement of the script in `qav-text dump` and
`qav-text check`; ctest runs the same script as the test `keys_escort`. The script takes the
shortest way through today's screens that the keys allow; when the keys change, its steps
change and the requirements stay. Keys typed into fields are the mission's content ("typed");
every other key is overhead, the letters typed to find an entry in a list included ("find")."""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("qav")
    parser.add_argument("qav_text")
    parser.add_argument("script")
    parser.add_argument("--results", help="file whose table of this benchmark gets the run's row")
    parser.add_argument("--label", default="today", help="the run's name in that table")
    parser.add_argument("--keep", help="folder to run in and keep (it must not exist)")
    args = parser.parse_args()
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return 77
    steps = parse(args.script)
    folder = args.keep or tempfile.mkdtemp(prefix="qav-keys-")
    try:
        return measure(args, steps, folder)
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)


def measure(args, steps, folder):
    try:
        keys, counts, mission = run_script(steps, os.path.abspath(args.qav), folder)
    except Failure as e:
        print(f"{args.script}: {e}")
        return 1
    failures = check_requirements([s for s in steps if s[1] in REQUIREMENT_STEPS],
                                  os.path.abspath(args.qav_text), mission)
    overhead, typed, rows = summary(keys, counts)
    print(f"{overhead + typed} keys: {typed} typed content, {overhead} overhead")
    for label, n in rows:
        if n:
            print(f"  {label}: {n}")
    for failure in failures:
        print(f"{args.script}: {failure}")
    if failures:
        return 1
    if args.results:
        write_results(args.results, args.label, results_row(args.label, overhead, typed, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
