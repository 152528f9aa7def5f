#!/usr/bin/env python3
"""Key to frame with the journal, on a disk slow to flush, through a pseudo-terminal of 80x25.

    python3 bench/journal_keys.py QAV_BINARY MAKE_SAMPLES_BINARY [--results bench/RESULTS.md]

The editor runs on the largest mission (65,535 bytes) under bench/slow_sync.c, an LD_PRELOAD
shim that adds a delay to every fsync and fdatasync (0, 20 and 100 ms) or keeps the editor from
any journal at all. On the flight-group screen of FG 1, each Enter on "Numb" or "Wavs" changes the mission.
The changes are Enter on "Numb" and on "Wavs" in turn, with Up and Down between.
Measured, per setting:
- key to frame: from the write of the key to the last byte of the frame it causes, for changes
  made one at a time, 0.4 s apart (a pause long enough for the journal to be written between);
- a burst of 50 keys 30 ms apart (25 changes, as fast as keys repeat): the median and worst key
  to frame of its keys, and how long after the last key the last frame came (the backlog);
- bytes written to the journal per change, and its flushes, from the shim's count.
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import ptyrun

QUIET_S = 0.06
ENTER, UP, DOWN, RIGHT = b"\r", b"\x1bOA", b"\x1bOB", b"\x1bOC"  # xterm, keypad on
SINGLE, BURST, BURST_GAP_S, PAUSE_S = 30, 50, 0.03, 0.4
# Numb (1 to 9) then Wavs (0 to 9), one after the other: the mission comes back to its file's
# bytes (which removes the journal) only after 80 such pairs.
PAIR = [UP, ENTER, DOWN, ENTER]


class Session:
    def __init__(self, argv, cwd, env):
        self.pid, self.fd = ptyrun.start(argv, cwd, env)

    def read_for(self, seconds):
        """Everything the program writes for that long; (bytes, time of the last byte)."""
        data, last = bytearray(), None
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                break
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                break
            chunk = os.read(self.fd, 65536)
            if not chunk:
                break
            last = time.monotonic()
            data += chunk
        return bytes(data), last

    def quiet(self):
        """Reads until the output has been quiet a moment; the time of the last byte."""
        data, last = bytearray(), None
        while True:
            ready, _, _ = select.select([self.fd], [], [], QUIET_S)
            if not ready:
                return bytes(data), last
            chunk = os.read(self.fd, 65536)
            if not chunk:
                return bytes(data), last
            last = time.monotonic()
            data += chunk

    def key(self, k):
        sent = time.monotonic()
        os.write(self.fd, k)
        return sent

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def run(qav, mission_dir, shim, delay_ms, no_journal):
    work = tempfile.mkdtemp(prefix="qav-jbench-")
    shutil.copy(os.path.join(mission_dir, "LARGEST.TIE"), work)
    log = os.path.join(work, "sync.log")
    env = {"PATH": "/usr/bin:/bin", "HOME": work, "TERM": "xterm-256color", "LC_ALL": "C.UTF-8",
           "XDG_STATE_HOME": os.path.join(work, "state"), "LD_PRELOAD": shim,
           "SLOW_SYNC_MS": str(delay_ms), "SLOW_SYNC_LOG": log}
    if no_journal:
        env["SLOW_SYNC_NO_JOURNAL"] = "1"
    s = Session([qav, "LARGEST.TIE"], work, env)
    try:
        out, _ = s.read_for(1.0)
        said = False
        for k in [RIGHT, DOWN + ENTER, ENTER] + [DOWN] * 10:
            if not said and b"No journal" in out:
                said = True
                s.key(b" ")  # the box that says so once
                out += s.quiet()[0]
            s.key(k)
            out += s.quiet()[0]
        if b"Wavs" not in out:
            raise SystemExit("the flight-group screen did not show")
        singles = []
        for i in range(2 * SINGLE):
            k = PAIR[i % len(PAIR)]
            sent = s.key(k)
            _, last = s.quiet()
            if k == ENTER:
                if last is not None:  # a frame that showed nothing new sends nothing
                    singles.append((last - sent) * 1000)
                s.read_for(PAUSE_S)
        # The burst: keys 30 ms apart whatever the program does; each key's frame is the last
        # byte that came before the next key was sent.
        times, lasts = [], []
        for i in range(BURST):
            times.append(s.key(PAIR[i % len(PAIR)]))
            _, last = s.read_for(BURST_GAP_S)
            lasts.append(last)
        _, tail = s.quiet()
        burst = [((l or t) - t) * 1000 for t, l in zip(times, lasts)]
        backlog = ((tail or lasts[-1] or times[-1]) - times[-1]) * 1000
        s.read_for(1.5)  # the journal's last write
        totals = []
        if os.path.exists(log):
            with open(log) as f:
                totals = [int(line.split()[0]) for line in f if line.strip()]
        steps = [b - a for a, b in zip([0] + totals, totals)]
        size = os.path.getsize(os.path.join(mission_dir, "LARGEST.TIE"))
        appends = [d for d in steps if d < size]
        bytes_written, flushes = (totals[-1] if totals else 0), len(totals)
        changes = SINGLE + BURST // 2
        return {"single": singles, "burst": burst, "backlog": backlog,
                "per_change": bytes_written / changes, "flushes": flushes, "changes": changes,
                "append": statistics.median(appends) if appends else 0,
                "whole": len(steps) - len(appends)}
    finally:
        s.close()
        shutil.rmtree(work, ignore_errors=True)


def ms(values):
    return f"{statistics.median(values):.2f} / {max(values):.1f}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("qav")
    ap.add_argument("make_samples")
    ap.add_argument("--results")
    args = ap.parse_args()
    top = os.path.dirname(os.path.abspath(__file__))
    tmp = tempfile.mkdtemp(prefix="qav-jbench-")
    shim = os.path.join(tmp, "slow_sync.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim, os.path.join(top, "slow_sync.c"),
                    "-ldl"], check=True)
    samples = os.path.join(tmp, "samples")
    subprocess.run([args.make_samples, samples], check=True, stdout=subprocess.DEVNULL)
    rows = []
    for label, delay, off in [("no journal", 0, True), ("journal, +0 ms a flush", 0, False),
                              ("journal, +20 ms a flush", 20, False),
                              ("journal, +100 ms a flush", 100, False)]:
        r = run(os.path.abspath(args.qav), samples, shim, delay, off)
        rows.append(f"| {label} | {ms(r['single'])} | {ms(r['burst'])} | {r['backlog']:.1f} | "
                    f"{r['per_change']:.0f} | {r['append']:.0f} | {r['whole']} | "
                    f"{r['flushes']} for {r['changes']} |")
        print(rows[-1], flush=True)
    shutil.rmtree(tmp, ignore_errors=True)
    table = "\n".join([
        "| setting | key to frame, one change at a time: median / worst (ms) | "
        "in a burst of 50 keys, 30 ms apart: median / worst (ms) | last frame after the last key (ms) | "
        "journal bytes a change, all told | an appended record (median) | whole copies | "
        "journal flushes |",
        "|---|---|---|---|---|---|---|---|"] + rows)
    print(table)
    if args.results:
        section = "## Key to frame with the journal (bench/journal_keys.py)"
        with open(args.results) as f:
            text = f.read()
        body = (f"{section}\n\n`python3 bench/journal_keys.py build-bench/qav build-bench/make_samples` "
                "runs the editor on the largest mission in a pseudo-terminal of 80x25 under "
                "bench/slow_sync.c, an LD_PRELOAD shim that adds a delay to every flush (or keeps "
                "the editor from any journal), and changes FG 1's Numb and Wavs in turn with Enter: "
                "30 changes 0.4 s apart, then a burst of 50 keys 30 ms apart (25 changes, Up and "
                "Down between). Measured "
                f"{time.strftime('%Y-%m-%d')}, Release build:\n\n{table}\n")
        if section in text:
            start = text.index(section)
            end = text.find("\n## ", start + 1)
            text = text[:start] + body + (text[end + 1:] if end >= 0 else "")
        else:
            text = text.rstrip("\n") + "\n\n" + body
        with open(args.results, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
