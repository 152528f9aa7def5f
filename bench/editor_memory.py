#!/usr/bin/env python3
"""The editor's weight beside nano's: peak resident memory (VmHWM) at the first screen, the
median of --runs starts of each program in turn in an 80x25 pseudo-terminal (the same starts as
bench/term_bytes.py), and the code size of each qav given.

    python3 bench/editor_memory.py QAV [QAV ...] [--runs N]

Give two builds (one before a change, one after) to see them side by side."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import term_bytes  # noqa: E402


def code_size(path):
    """The text segment of a program, in bytes (binutils' size)."""
    out = subprocess.run(["size", path], capture_output=True, text=True, check=True).stdout
    return int(out.splitlines()[1].split()[0])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("qav", nargs="+")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    programs = [(os.path.abspath(q), [os.path.abspath(q)]) for q in args.qav]
    programs += term_bytes.others()[:1]  # nano
    cwd = term_bytes.mission_folder()
    peaks = {name: [] for name, _ in programs}
    try:
        for _ in range(args.runs):  # in turn, so that a busy machine slows each alike
            for name, argv in programs:
                peaks[name].append(term_bytes.first_frame(argv, term_bytes.TERMS[0], cwd)[3])
    finally:
        shutil.rmtree(cwd, ignore_errors=True)
    nano = statistics.median(peaks[programs[-1][0]]) if len(programs) > len(args.qav) else None
    print("| program | code | peak memory at the first screen | vs nano |")
    print("|---|---|---|---|")
    for name, _ in programs:
        peak = statistics.median(peaks[name])
        size = f"{code_size(name) / 1000:,.0f} KB" if name in (os.path.abspath(q) for q in args.qav) else ""
        ratio = f"{peak / nano:.2f}" if nano else ""
        print(f"| {name} | {size} | {peak:,.0f} KiB | {ratio} |")


if __name__ == "__main__":
    main()
