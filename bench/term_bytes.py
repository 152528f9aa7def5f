#!/usr/bin/env python3
"""Bytes the program writes to its terminal, measured through a pseudo-terminal of 80x25.

    python3 bench/term_bytes.py QAV_BINARY [--results bench/RESULTS.md]

Starts the program on a fresh pseudo-terminal, counts what it writes for its first full frame
(the banner, with the terminal's set-up), for the main screen with the File menu, for one move
of the File menu's highlight (Down) and back (Up), and for the exit (Esc). A second run opens
the sample mission PATROL.TIE and counts, in each editor of the flight-group screen's third
window (waypoints, orders, mother ships), its first frame and one move of its highlight (Down).
A third run opens FLEET.TIE (60 radio messages) and counts the moves in the radio message list:
Down to the next box, Down that scrolls the list by one message, and PgDn.
A fourth run counts the waypoint map: its first frame (F3 in the waypoint editor), one move of
its current point (Down) and one change of plane (Tab); these go to a section of their own.
The program writes only when it waits for a key, so each figure is everything written until
the output goes quiet.
With --results the figures replace this benchmark's section of that file (or are appended to
it), leaving the rest of the file as it is.
"""
import argparse
import fcntl
import os
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

TERMS = ["xterm-256color", "screen"]
QUIET_S = 0.3    # output has ended when nothing comes for this long
LIMIT_S = 10.0   # give up on a step after this long
HEADING = "## Terminal output per frame (bench/term_bytes.py)"

# Keys as a terminal in keypad mode sends them (both terminal types above agree).
SPACE, DOWN, UP, RIGHT, ESC = b" ", b"\x1bOB", b"\x1bOA", b"\x1bOC", b"\x1b"
ENTER, TAB, LEFT, PGDN = b"\r", b"\t", b"\x1bOD", b"\x1b[6~"
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
MISSION = os.path.join(EXAMPLES, "PATROL.TIE")
MESSAGES_MISSION = os.path.join(EXAMPLES, "FLEET.TIE")
# The moves measured in the radio message list, from its first message.
LIST_MOVES = [("Down to the next box", DOWN), (None, DOWN),
              ("Down that scrolls by one message", DOWN), ("PgDn", PGDN)]
# The editors of the third window, in its order, with a text of each one's first frame.
EDITORS = [("waypoints", b"WAYPOINT EDITOR"), ("orders", b"QAV Orders Builder"),
           ("mother ships", b"Flight Group Transportation")]


def start(qav, term, cwd):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    pid = os.fork()
    if pid == 0:
        try:
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            os.close(master)
            os.close(slave)
            os.chdir(cwd)
            env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8")
            os.execve(qav, [qav], env)
        finally:
            os._exit(127)
    os.close(slave)
    return pid, master


def read_until_quiet(fd):
    data = bytearray()
    deadline = time.monotonic() + LIMIT_S
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], QUIET_S)
        if not ready:
            if data:
                break
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the program has ended and closed the terminal
            break
        if not chunk:
            break
        data += chunk
    return bytes(data)


def measure(qav, term):
    with tempfile.TemporaryDirectory() as cwd:
        pid, fd = start(qav, term, cwd)
        steps = {}
        steps["banner"] = read_until_quiet(fd)
        for name, key in (("main", SPACE), ("down", DOWN), ("up", UP), ("exit", ESC)):
            os.write(fd, key)
            steps[name] = read_until_quiet(fd)
        _, status = os.waitpid(pid, 0)
        os.close(fd)
    if b"KESTRAVEN 1.07" not in steps["banner"]:
        sys.exit(f"{term}: the banner did not come")
    if not steps["down"]:
        sys.exit(f"{term}: Down wrote nothing")
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
        sys.exit(f"{term}: the program did not end with status 1 (wait status {status})")
    return {name: len(data) for name, data in steps.items()}


def keys(fd, *sequence):
    """Sends each key in turn, waiting for the output to go quiet after each; returns the last
    key's output."""
    data = b""
    for key in sequence:
        os.write(fd, key)
        data = read_until_quiet(fd)
    return data


def measure_editors(qav, term):
    with tempfile.TemporaryDirectory() as cwd:
        shutil.copy(MISSION, os.path.join(cwd, "PATROL.TIE"))
        pid, fd = start(qav, term, cwd)
        read_until_quiet(fd)
        # File menu, "Open Mission", the only file; the Mission menu, "Edit Flight Groups",
        # group 1, its third window.
        keys(fd, SPACE, ENTER, ENTER, RIGHT, DOWN, ENTER)
        opened = keys(fd, ENTER)
        keys(fd, TAB, TAB)
        steps = {}
        for i, (name, shown) in enumerate(EDITORS):
            frame = keys(fd, *([DOWN] if i else []), ENTER)
            if shown not in frame:
                sys.exit(f"{term}: the {name} editor did not open")
            steps[name] = (len(frame), len(keys(fd, DOWN)))
            keys(fd, ESC)
        keys(fd, ESC, ESC, ESC, b"n")  # the screen, the chooser, the menu; do not save
        _, status = os.waitpid(pid, 0)
        os.close(fd)
    if b"Flight Groups" not in opened:
        sys.exit(f"{term}: the flight-group screen did not open")
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
        sys.exit(f"{term}: the program did not end with status 1 (wait status {status})")
    return steps


def measure_list(qav, term):
    with tempfile.TemporaryDirectory() as cwd:
        shutil.copy(MESSAGES_MISSION, os.path.join(cwd, "FLEET.TIE"))
        pid, fd = start(qav, term, cwd)
        read_until_quiet(fd)
        # File menu, "Open Mission", the only file; the Messages menu, "Edit Radio Msgs ".
        shown = keys(fd, SPACE, ENTER, ENTER, LEFT, DOWN, ENTER)
        if b"RADIO MESSAGES BUILDER" not in shown:
            sys.exit(f"{term}: the radio message list did not open")
        steps = {}
        for name, key in LIST_MOVES:
            written = len(keys(fd, key))
            if name:
                steps[name] = written
        keys(fd, ESC, ESC)  # the list, the menu: nothing changed, the program ends
        _, status = os.waitpid(pid, 0)
        os.close(fd)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
        sys.exit(f"{term}: the program did not end with status 1 (wait status {status})")
    return steps


# The waypoint map, opened with F3 from the waypoint editor of group 1.
MAP_HEADING = "## Waypoint map (bench/term_bytes.py)"
F3 = b"\x1bOR"  # both terminal types above send this for F3
MAP_STEPS = [("first frame", F3), ("one Down", DOWN), ("one Tab", TAB)]


def measure_map(qav, term):
    with tempfile.TemporaryDirectory() as cwd:
        shutil.copy(MISSION, os.path.join(cwd, "PATROL.TIE"))
        pid, fd = start(qav, term, cwd)
        read_until_quiet(fd)
        # PATROL.TIE; the Mission menu, group 1, its third window, the waypoint editor.
        editor = keys(fd, SPACE, ENTER, ENTER, RIGHT, DOWN, ENTER, ENTER, TAB, TAB, ENTER)
        steps = {name: keys(fd, key) for name, key in MAP_STEPS}
        keys(fd, ESC, ESC, ESC, ESC, ESC, b"n")  # map, editor, screen, chooser, menu; no save
        _, status = os.waitpid(pid, 0)
        os.close(fd)
    if b"WAYPOINT EDITOR" not in editor:
        sys.exit(f"{term}: the waypoint editor did not open")
    if b"TAB AXES" not in steps["first frame"]:
        sys.exit(f"{term}: the waypoint map did not open")
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
        sys.exit(f"{term}: the program did not end with status 1 (wait status {status})")
    return {name: len(data) for name, data in steps.items()}


def map_report(rows):
    lines = [
        MAP_HEADING,
        "",
        "The waypoint map of group 1 of PATROL.TIE, opened with F3 from the waypoint editor: its",
        "first frame (what changes from the editor's screen), one Down (the next point) and one",
        "Tab (the next plane), measured as above.",
        "",
        "| TERM | " + " | ".join(name for name, _ in MAP_STEPS) + " |",
        "|---|" + "---|" * len(MAP_STEPS),
    ]
    for term, b in rows:
        lines.append(f"| {term} | " + " | ".join(f"{b[name]:,}" for name, _ in MAP_STEPS) + " |")
    lines += [
        "",
        "A Down rewrites the two marks whose highlight changes and the bottom line; a Tab moves",
        "every mark and rewrites the scale and the ranges. The frame and the background stay.",
        "",
    ]
    return "\n".join(lines)


def report(rows, editor_rows, list_rows):
    lines = [
        HEADING,
        "",
        "`python3 bench/term_bytes.py build/qav` runs the program on a pseudo-terminal of 80x25",
        "(C.UTF-8) and counts the bytes it writes at each step; a step ends when the output has",
        "been quiet for 0.3 s. The first frame includes the terminal set-up (alternate screen,",
        "keypad mode, colours).",
        "",
        "| TERM | first full frame (banner) | main screen with File menu | one Down in the File menu "
        "| Up back | exit | Down / first frame |",
        "|---|---|---|---|---|---|---|",
    ]
    for term, b in rows:
        lines.append(
            f"| {term} | {b['banner']:,} | {b['main']:,} | {b['down']:,} | {b['up']:,} | {b['exit']:,} "
            f"| {100.0 * b['down'] / b['banner']:.1f} % |")
    lines += [
        "",
        "One Down rewrites only the two File menu entries whose colours change: two cursor moves,",
        "two 14-cell runs with their colours, and the attribute reset ncurses ends every update",
        "with. The first frame is smaller on xterm-256color because that description has `rep`,",
        "which ncurses uses for the long runs of the background pattern.",
        "",
        "The editors of the flight-group screen's third window, on group 1 of PATROL.TIE: the",
        "first frame of each (after the flight-group screen) and one Down in it.",
        "",
        "| TERM | " + " | ".join(f"{name}: first frame | {name}: one Down" for name, _ in EDITORS)
        + " |",
        "|---|" + "---|---|" * len(EDITORS),
    ]
    for term, steps in editor_rows:
        cells = " | ".join(f"{steps[name][0]:,} | {steps[name][1]:,}" for name, _ in EDITORS)
        lines.append(f"| {term} | {cells} |")
    lines += [
        "",
        "A Down rewrites only the two labels whose colours change and, in the order and",
        "mother-ship editors, the help line of the new field; the rest of the screen is not sent.",
        "",
        "The radio message list of FLEET.TIE (60 messages, three shown at a time), from its first",
        "message:",
        "",
        "| TERM | " + " | ".join(name for name, _ in LIST_MOVES if name) + " |",
        "|---|" + "---|" * sum(1 for name, _ in LIST_MOVES if name),
    ]
    for term, steps in list_rows:
        cells = " | ".join(f"{steps[name]:,}" for name, _ in LIST_MOVES if name)
        lines.append(f"| {term} | {cells} |")
    lines += [
        "",
        "A move to the next box recolours two boxes of seven rows and the number in the title;",
        "a scroll or PgDn also rewrites the texts of the three boxes.",
        "",
    ]
    return "\n".join(lines)


def write_results(path, section, heading=HEADING):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        text = "# Benchmark results\n"
    lines = text.split("\n")
    if heading in lines:
        begin = lines.index(heading)
        end = next((i for i in range(begin + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
        lines[begin:end] = section.rstrip("\n").split("\n") + ([""] if end < len(lines) else [])
        text = "\n".join(lines)
    else:
        text = text.rstrip("\n") + "\n\n" + section
    if not text.endswith("\n"):
        text += "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("qav")
    parser.add_argument("--results", help="file whose section of this benchmark is replaced")
    args = parser.parse_args()
    qav = os.path.abspath(args.qav)
    rows = [(term, measure(qav, term)) for term in TERMS]
    editor_rows = [(term, measure_editors(qav, term)) for term in TERMS]
    list_rows = [(term, measure_list(qav, term)) for term in TERMS]
    section = report(rows, editor_rows, list_rows)
    print(section)
    if args.results:
        write_results(args.results, section)
    map_section = map_report([(term, measure_map(qav, term)) for term in TERMS])
    print(map_section)
    if args.results:
        write_results(args.results, map_section, MAP_HEADING)


if __name__ == "__main__":
    main()
