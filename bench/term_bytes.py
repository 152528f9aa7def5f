#!/usr/bin/env python3
"""What the program costs its terminal, measured through a pseudo-terminal of 80x25.

    python3 bench/term_bytes.py QAV_BINARY [--results bench/RESULTS.md] [--runs N]

Start-up: the time to the first full frame (the median of --runs starts), its bytes and
`write` calls, and the peak resident memory (VmHWM) at the first screen, for qav and, where
they are installed, for nano and mc started the same way.

Keys: on each terminal type the program is driven through every screen that has a highlight
(the File, Mission and Messages menus, the file picker, the end-of-mission texts, the radio
message list and editor, the mission options, the player's flight, the flight-group chooser,
the flight-group screen, its waypoint editor and map, order and arrival editors, and a pick
list), and for each highlight move the bytes and `write` calls it causes
are counted; so are a resize event whose size did not change (what tmux sends on
attach and pane switches) and two real changes of size.

The program writes only when it waits for a key, so each figure is everything written until
the output goes quiet; `write` calls are the change of the process's `syscw` (/proc/PID/io).
With --results the figures replace this benchmark's section of that file (or are appended to
it), leaving the rest of the file as it is.
"""
import argparse
import datetime
import os
import platform
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import ptyrun

TERMS = ["xterm-256color", "screen", "linux"]
QUIET_S = 0.2    # output has ended when nothing comes for this long
LIMIT_S = 10.0   # give up on a step after this long
HEADING = "## Terminal output and memory (bench/term_bytes.py)"
SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
OPENED = ["FLEET.TIE", "PATROL.TIE"]  # the picker lists FLEET.TIE first: 40 groups to move in

# Keys by their terminfo names; the defaults are what a VT100-like terminal in keypad mode sends.
KEY_CAPS = {"Down": ("kcud1", b"\x1bOB"), "Up": ("kcuu1", b"\x1bOA"),
            "Right": ("kcuf1", b"\x1bOC"), "Left": ("kcub1", b"\x1bOD"),
            "Home": ("khome", b"\x1bOH"), "PgDn": ("knp", b"\x1b[6~"), "F3": ("kf3", b"\x1bOR")}
PLAIN_KEYS = {"Space": b" ", "Enter": b"\r", "Esc": b"\x1b", "Tab": b"\t", "n": b"n"}

# The road through the screens. ("go", keys[, text]) leads from one screen to the next,
# unmeasured, and checks that the text shows in what the last key brought;
# ("walk", screen, keys) measures each key as a highlight move of that screen; ("event", what,
# action) measures one action: a key, ("winch",) for a resize event that keeps the size, or
# ("size", rows, cols) for a real change of size.
FILE_ENTRIES, MISSION_ENTRIES, WINDOW_FIELDS = 7, 7, (14, 14, 3)
CHOOSER_ROWS, PICK_ROWS, OPTION_ROWS = 15, 6, 17
END_TEXTS, MESSAGE_BOXES, MESSAGE_FIELDS = 6, 3, 5
WAYPOINT_SLOTS, WAYPOINT_OPTIONS, ORDER_FIELDS, TRANSPORTS = 14, 4, 14, 4
PLAYERS_FLIGHT = 5  # its entry in the Mission menu


def down_up(n):
    return ["Down"] * n + ["Up"] * n


GROUP_WALK = (down_up(WINDOW_FIELDS[0] - 1) + ["Tab"] + down_up(WINDOW_FIELDS[1] - 1) + ["Tab"]
              + down_up(WINDOW_FIELDS[2] - 1) + ["Tab"])
ROAD = [
    ("go", ["Space"], "Open Mission"),                    # the banner goes, the File menu shows
    ("walk", "File menu", down_up(FILE_ENTRIES - 1)),
    ("event", "resize event, same size", ("winch",)),
    ("event", "resize to 100x30", ("size", 30, 100)),
    ("event", "resize back to 80x25", ("size", 25, 80)),
    ("go", ["Enter"], "Select a TIE Mission file"),       # Open Mission: the file picker
    ("walk", "file picker", down_up(len(OPENED) - 1)),
    ("go", ["Enter", "Right"], "Edit Flight Groups"),     # FLEET.TIE opens; the Mission menu
    ("walk", "Mission menu", down_up(MISSION_ENTRIES - 1)),
    ("go", ["Right"], "Edit Radio Msgs"),
    ("walk", "Messages menu", down_up(1)),
    ("go", ["Enter"], "Mission Message Editor"),          # the end-of-mission texts
    ("walk", "end-of-mission texts", down_up(END_TEXTS - 1)),
    ("go", ["Esc", "Down", "Enter"], "RADIO MESSAGES BUILDER"),  # the radio message list
    ("walk", "radio message list", down_up(MESSAGE_BOXES - 1)),
    ("go", ["Down"] * (MESSAGE_BOXES - 1)),
    ("event", "radio message list: a Down that scrolls", "Down"),
    ("event", "radio message list: PgDn", "PgDn"),
    ("go", ["Home", "Enter"], "Send When"),               # the first message in its editor
    ("walk", "radio message editor", down_up(MESSAGE_FIELDS - 1)),
    ("go", ["Esc", "Esc", "Left", "Enter"], "MISSION OPTIONS"),  # Global Goals & IFF's
    ("walk", "mission options (goals, IFF names)", down_up(OPTION_ROWS - 1)),
    ("go", ["Esc"] + ["Down"] * PLAYERS_FLIGHT + ["Enter"], "PERSONAL FLIGHT GROUP"),
    ("walk", "player's flight", down_up(1)),
    ("go", ["Esc"] + ["Up"] * (PLAYERS_FLIGHT - 1) + ["Enter"], "FLIGHT GRPS"),  # the chooser
    ("walk", "chooser", down_up(CHOOSER_ROWS - 1)),
    ("go", ["Down"] * (CHOOSER_ROWS - 1)),
    ("event", "chooser: a Down that scrolls the list", "Down"),
    ("go", ["Up"] * CHOOSER_ROWS),                       # back to group 1 at the top
    ("go", ["Enter"], "Flight Groups"),                   # the flight-group screen of group 1
    ("walk", "group screen (three windows, Tab between)", GROUP_WALK),
    ("go", ["Tab", "Tab", "Enter"], "WAYPOINT EDITOR"),   # the third window: [1] WAYPOINTS
    ("walk", "waypoint editor", down_up(WAYPOINT_SLOTS - 1)
     + ["Right"] * (WAYPOINT_OPTIONS - 1) + ["Left"] * (WAYPOINT_OPTIONS - 1)),
    ("go", ["F3"], "TAB AXES"),                           # the waypoint map
    ("walk", "waypoint map", down_up(WAYPOINT_SLOTS - 1)),
    ("event", "waypoint map: Tab (the next plane)", "Tab"),
    ("go", ["Esc", "Esc", "Down", "Enter"], "QAV Orders Builder"),  # the editor; [2] ORDERS
    ("walk", "order editor", down_up(ORDER_FIELDS - 1) + ["Tab", "Tab", "Tab"]),
    ("go", ["Esc", "Down", "Enter"], "Flight Group Transportation"),  # [3] MOTHERSHIPS
    ("walk", "arrival and departure editor", down_up(TRANSPORTS - 1)),
    ("go", ["Esc", "Tab", "Tab", "Enter"], "Status"),     # window 2, Stat: its pick list
    ("walk", "pick list (Status)", down_up(PICK_ROWS - 1)),
    ("go", ["Esc", "Esc", "Esc", "Esc", "n"]),  # list, screen, chooser, menu; "Save (Y/N)?"
]
BUDGET = 100  # bytes a highlight move may send on xterm-256color
CONTROL = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b[()][0-9A-Za-z]|\x1b[=>]|[\r\n\b]")


def text_bytes(data):
    """The bytes of the characters a move draws: its output without cursor moves, colours,
    attribute resets and erasures."""
    return len(CONTROL.sub(b"", data))


def key_bytes(term):
    keys = dict(PLAIN_KEYS)
    for name, (cap, default) in KEY_CAPS.items():
        keys[name] = default
        try:
            out = subprocess.run(["tput", "-T", term, cap], capture_output=True, timeout=5)
            if out.returncode == 0 and out.stdout:
                keys[name] = out.stdout
        except (OSError, subprocess.SubprocessError):
            pass
    return keys


class Session:
    """A program on a fresh pseudo-terminal of 80x25."""

    def __init__(self, argv, term, cwd, home):
        self.t0 = time.monotonic()
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "TERM": term,
               "LC_ALL": "C.UTF-8"}
        self.pid, self.fd = ptyrun.start(argv, cwd, env)
        self.last_byte = None  # when the last chunk of the latest step came

    def proc(self, name):
        try:
            with open(f"/proc/{self.pid}/{name}", encoding="ascii") as f:
                return f.read()
        except OSError:
            return ""

    def writes(self):
        for line in self.proc("io").splitlines():
            if line.startswith("syscw:"):
                return int(line.split()[1])
        return None

    def peak_kib(self):
        for line in self.proc("status").splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
        return None

    def read_until_quiet(self, expect_output=True):
        data = bytearray()
        deadline = time.monotonic() + LIMIT_S
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], QUIET_S)
            if not ready:
                if data or not expect_output:
                    break
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:  # the program has ended and closed the terminal
                break
            if not chunk:
                break
            self.last_byte = time.monotonic()
            data += chunk
        return bytes(data)

    def step(self, send):
        """Runs send() and returns (bytes written, write calls) until the output is quiet."""
        before = self.writes()
        send()
        data = self.read_until_quiet(expect_output=False)
        after = self.writes()
        calls = after - before if before is not None and after is not None else None
        return data, calls

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)

    def finish(self):
        """Waits for the program to end by itself; returns its wait status."""
        self.read_until_quiet(expect_output=False)
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return status


def mission_folder():
    d = tempfile.mkdtemp(prefix="qav-bench-")
    for name in OPENED:
        shutil.copy(os.path.join(SAMPLES, name), d)
    return d


def first_frame(argv, term, cwd):
    """One start of a program: (seconds to its first frame, its bytes, its writes, peak KiB)."""
    with tempfile.TemporaryDirectory() as home:
        s = Session(argv, term, cwd, home)
        data = s.read_until_quiet()
        if not data:
            s.close()
            sys.exit(f"{argv[0]} wrote nothing on {term}")
        result = (s.last_byte - s.t0, len(data), s.writes(), s.peak_kib())
        s.close()
    return result


def start_up(programs, term, runs, cwd):
    """For each (name, argv): the medians over the runs of the time to the first frame and of
    the peak memory at it, and the bytes and writes of the first run. The programs start in
    turn, so that a busy machine slows each of them alike."""
    starts = {name: [] for name, _ in programs}
    for _ in range(runs):
        for name, argv in programs:
            starts[name].append(first_frame(argv, term, cwd))
    rows = []
    for name, _ in programs:
        runs_of = starts[name]
        peaks = [r[3] for r in runs_of]
        rows.append((name, {
            "ms": 1000.0 * statistics.median(r[0] for r in runs_of),
            "bytes": runs_of[0][1],
            "writes": runs_of[0][2],
            "peak": None if None in peaks else int(statistics.median(peaks)),
        }))
    return rows


def peak_with_mission(qav, term):
    """Peak memory of qav once the largest mission is open."""
    with tempfile.TemporaryDirectory() as d, tempfile.TemporaryDirectory() as home:
        shutil.copy(os.path.join(SAMPLES, "LARGEST.TIE"), d)
        keys = key_bytes(term)
        s = Session([qav], term, d, home)
        s.read_until_quiet()
        for k in ("Space", "Enter", "Enter"):
            s.step(lambda k=k: os.write(s.fd, keys[k]))
        peak = s.peak_kib()
        s.close()
    return peak


def drive(qav, term):
    """Per terminal type: {screen: [(bytes, writes) per move]}, {event: (bytes, writes)} and
    {screen: (bytes, writes) of the frame that opened it}."""
    keys = key_bytes(term)
    cwd = mission_folder()
    home = tempfile.mkdtemp(prefix="qav-bench-home-")
    try:
        s = Session([qav], term, cwd, home)
        banner = s.read_until_quiet()
        if "KESTRAVEN 1.07".encode() not in banner:
            s.close()
            sys.exit(f"{term}: the banner did not come")

        def act(action):
            if isinstance(action, str):
                send = lambda: os.write(s.fd, keys[action])
            elif action[0] == "winch":
                send = lambda: os.kill(s.pid, signal.SIGWINCH)
            else:
                send = lambda: ptyrun.set_size(s.fd, action[1], action[2])
            data, calls = s.step(send)
            return len(data), calls, data

        walks, events, opened, last_open = {}, {}, {}, None
        for kind, *rest in ROAD:
            if kind == "go":
                for k in rest[0]:
                    size, calls, data = act(k)
                last_open = None
                if len(rest) > 1:
                    if rest[1].encode() not in data:
                        s.close()
                        sys.exit(f"{term}: '{rest[1]}' did not show; the road went astray")
                    last_open = (size, calls)
            elif kind == "walk":
                walks[rest[0]] = [(size, calls, text_bytes(data))
                                  for size, calls, data in (act(k) for k in rest[1])]
                if last_open:
                    opened[rest[0]] = last_open
                last_open = None
            else:
                events[rest[0]] = act(rest[1])[:2]
        status = s.finish()
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
            sys.exit(f"{term}: the program did not end with status 1 (wait status {status})")
        for screen, moves in walks.items():
            if any(b == 0 for b, _, _ in moves):
                sys.exit(f"{term}: a move in the {screen} wrote nothing; the road went astray")
        return walks, events, opened
    finally:
        shutil.rmtree(cwd, ignore_errors=True)
        shutil.rmtree(home, ignore_errors=True)


def others():
    """The terminal programs to compare with, where installed: (name, argv)."""
    found = []
    for name, args in (("nano", ["--ignorercfile"]), ("mc", ["-u"])):
        path = shutil.which(name)
        if path:
            found.append((name, [path] + args))
    return found


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo", encoding="ascii", errors="replace") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{cpu}, {os.cpu_count()} CPUs, Linux {platform.release()}"


def version(argv):
    """The first version number that the program's --version names, or ""."""
    try:
        out = subprocess.run([argv[0], "--version"], capture_output=True, timeout=5, text=True)
    except (OSError, subprocess.SubprocessError):
        return ""
    found = re.search(r"\b\d+\.\d+(?:\.\d+)*\b", out.stdout or out.stderr or "")
    return found.group(0) if found else ""


def num(v):
    return "n/a" if v is None else f"{v:,}"


def report(start_rows, qav_mission_peak, per_term, runs):
    term0 = TERMS[0]
    lines = [
        HEADING,
        "",
        f"Measured {datetime.date.today().isoformat()} on {machine()}, with",
        "`python3 bench/term_bytes.py build/qav` (the build of `scripts/run.sh`), C.UTF-8, 80x25.",
        "",
        f"### Start-up ({term0})",
        "",
        f"Time to the first full frame and peak memory (VmHWM) at it are medians of {runs} starts;",
        "the time runs from the fork to the last byte before the output goes quiet. Bytes and",
        "`write` calls are those of the first start, terminal set-up included.",
        "",
        "| program | first frame | vs qav | bytes | `write` calls | peak memory | vs qav |",
        "|---|---|---|---|---|---|---|",
    ]
    base = start_rows[0][1]
    for name, f in start_rows:
        other = name != "qav"
        ratio_t = f"{f['ms'] / base['ms']:.2f}" if other else ""
        ratio_m = f"{f['peak'] / base['peak']:.2f}" if other and f["peak"] and base["peak"] else ""
        lines.append(f"| {name} | {f['ms']:.1f} ms | {ratio_t} | {num(f['bytes'])} | {num(f['writes'])} "
                     f"| {num(f['peak'])} KiB | {ratio_m} |")
    if len(start_rows) == 1:
        lines += ["", "nano and mc are not installed here, so there is nothing to compare with."]
    lines += [
        "",
        f"Peak memory of qav with LARGEST.TIE (65,535 bytes) open: {num(qav_mission_peak)} KiB.",
        "",
        "### Highlight moves",
        "",
        "Each screen is walked with Down to its last visible entry and Up back (the group screen",
        "window by window, Tab between them); every key is one highlight move. Bytes are the",
        "first move's, the smallest and the largest; `write` calls the largest count of a move.",
        "The frame that opens a screen (from the one before it) is given where the road checks",
        "it, as \"B / calls\".",
        "",
    ]
    for term, (walks, _, opened) in per_term.items():
        budget = f" | over {BUDGET} B | largest: text + control" if term == term0 else ""
        lines += [f"{term}:", "",
                  f"| screen | its frame | moves | first | smallest | largest | `write` calls{budget} |",
                  "|---|---|---|---|---|---|---|" + ("---|---|" if budget else "")]
        for screen, moves in walks.items():
            sizes = [b for b, _, _ in moves]
            calls = [w for _, w, _ in moves]
            frame = f"{opened[screen][0]:,} B / {num(opened[screen][1])}" if screen in opened else ""
            largest = max(moves)
            over = (f" | {sum(b > BUDGET for b in sizes)} | {largest[2]:,} + {largest[0] - largest[2]:,} B"
                    if budget else "")
            lines.append(f"| {screen} | {frame} | {len(moves)} | {sizes[0]:,} B | {min(sizes):,} B "
                         f"| {max(sizes):,} B | {num(None if None in calls else max(calls))}{over} |")
        lines.append("")
    lines += [
        "A highlight move rewrites the entries that change colour: for each, a cursor move, its",
        "colours (ncurses sends foreground and background as two sequences) and its text; every",
        "update then ends with ncurses' reset to the terminal's own colours (14 B on",
        "xterm-256color). A move of the group screen changes two labels and the help line of row",
        "24, about 60 B before any text, so a move onto a field whose help line is longer than",
        "about 25 characters sends more than 100 B; screen and linux have 64 colour pairs, none",
        "to spare, so their updates end by sending light grey on black again.",
        "",
        "The last column splits the largest move of each screen into the characters it draws",
        "(\"text\": labels, help line, list entries, box frames, 3 B per line-drawing glyph in",
        "UTF-8) and everything else (\"control\": cursor moves, colours, erasures, the reset).",
        "The control part is close to the least ncurses can send for that many changed runs:",
        "each run that starts elsewhere needs a cursor move (3-8 B) and, when its colours differ",
        "from the run before, 10 B of colours, and the update ends with the 14 B reset.",
        "",
        "### Other events",
        "",
        "| event | " + " | ".join(per_term.keys()) + " |",
        "|---|" + "---|" * len(per_term),
    ]
    for event in next(iter(per_term.values()))[1]:
        cells = []
        for term, (_, events, _) in per_term.items():
            b, w = events[event]
            cells.append(f"{b:,} B / {num(w)}")
        lines.append(f"| {event} | " + " | ".join(cells) + " |")
    lines += ["", "Each cell is the bytes written and the `write` calls made (\"B / calls\").", ""]
    return "\n".join(lines)


def write_results(path, section):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        text = "# Benchmark results\n"
    lines = text.split("\n")
    if HEADING in lines:
        begin = lines.index(HEADING)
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
    parser.add_argument("--runs", type=int, default=15, help="starts timed per program")
    args = parser.parse_args()
    qav = os.path.abspath(args.qav)

    programs = [("qav", [qav])] + [(f"{name} {version(argv)}".strip(), argv) for name, argv in others()]
    cwd = mission_folder()
    try:
        start_rows = start_up(programs, TERMS[0], args.runs, cwd)
    finally:
        shutil.rmtree(cwd, ignore_errors=True)
    mission_peak = peak_with_mission(qav, TERMS[0])
    per_term = {term: drive(qav, term) for term in TERMS}

    section = report(start_rows, mission_peak, per_term, args.runs)
    print(section)
    if args.results:
        write_results(args.results, section)


if __name__ == "__main__":
    main()
