#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs tools/benchmark-table.py on a small made-up result and checks the rows it prints.

Usage: benchmark-table.py PROJECT_ROOT
"""
import json
import os
import subprocess
import sys
import tempfile


def run(name, milliseconds, **counters):
    return {"name": name, "run_name": name, "run_type": "iteration", "iterations": 1,
            "real_time": milliseconds, "time_unit": "ms", **counters}


def turns(group, rounds, milliseconds):
    """Figures taken in turns: counters Operation/Store/Shape/Lines, in seconds."""
    name = f"Turns/{group}/iterations:{rounds}/manual_time"
    return dict(run(name, sum(milliseconds.values())),
                **{figure: value / 1e3 for figure, value in milliseconds.items()})


# A smoke run's counts: a thousand lines, two writers of five saves each.
RESULT = {"context": {"num_cpus": 4, "load_avg": [0.5, 0.25, 0.0]}, "benchmarks": [
    # Reads within 1.5× the map but behind GKeyFile; writes within both.
    turns("ReadEvery/long", 7, {"ReadEvery/Wexo/long/1000": 110,
                                "ReadEvery/unordered_map/long/1000": 100,
                                "ReadEvery/GKeyFile/long/1000": 105}),
    turns("WriteEvery/long", 7, {"WriteEvery/Wexo/long/1000": 115,
                                 "WriteEvery/unordered_map/long/1000": 100,
                                 "WriteEvery/GKeyFile/long/1000": 120}),
    # Two repetitions of a figure alone, and their median.
    *[turns("Save/QSettings/long/1000", 1, {"Save/QSettings/long/1000": milliseconds})
      for milliseconds in (300, 500)],
    dict(turns("Save/QSettings/long/1000", 1, {"Save/QSettings/long/1000": 400}),
         run_type="aggregate", aggregate_name="median"),
    turns("Save/long", 15, {"Save/Wexo/long/1000": 30, "Save/raw/long/1000": 25}),
    # Two repetitions, one of which lost a name, and their median.
    *[run("Contention/Wexo/together/iterations:1/repeats:2/manual_time", milliseconds,
          lost_names=lost, writers=2, saves_each=5, alone_seconds=alone)
      for milliseconds, lost, alone in ((30, 0, 0.025), (31, 1, 0.026))],
    dict(run("Contention/Wexo/together/iterations:1/repeats:2/manual_time_median", 30.5,
             lost_names=0.5, writers=2, saves_each=5, alone_seconds=0.0255),
         run_name="Contention/Wexo/together/iterations:1/repeats:2/manual_time",
         run_type="aggregate", aggregate_name="median"),
    # Above twice the file, within 1.5× the raw read+split.
    run("PeakMemory/Wexo/tiny/1000/iterations:1/real_time", 1, file_bytes=8e6,
        peak_bytes=24e6),
    run("PeakMemory/raw/tiny/1000/iterations:1/real_time", 1, file_bytes=8e6, peak_bytes=25e6),
    run("PeakMemory/SimpleIni/tiny/1000/iterations:1/real_time", 1, file_bytes=8e6,
        peak_bytes=96e6),
]}

EXPECTED = [
    "| Save (durable), freshly loaded | write+fsync+rename 25.0 ms | QSettings 400 ms | 30.0 ms"
    " | ≤ 1.5× raw | 1.20× | yes |",
    "| Read every name once | — | unordered_map 100 ms | 110 ms | ≤ 1.5× unordered_map and"
    " ≤ GKeyFile | 1.10× map, 1.05× GKeyFile | no |",
    "| Write every name once | — | unordered_map 100 ms | 115 ms | ≤ 1.5× unordered_map and"
    " ≤ GKeyFile | 1.15× map, 0.96× GKeyFile | yes |",
    "| 2 processes × 5 merged saves of their own names into one small file | one process,"
    " the same saves in a row 25.5 ms | — | 30.5 ms, 1 lost | ≤ 1.5× one process, none lost"
    " | 1.20× | no |",
    "| Peak memory above the program, tiny lines | read+split 25.0 MB; file 8.00 MB, Wexo"
    " 3.00× it | SimpleIni 96.0 MB | 24.0 MB | ≤ 1.5× raw read+split | 0.96× | yes |",
]


def main(root):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "result.json")
        with open(path, "w", encoding="utf-8") as stream:
            json.dump(RESULT, stream)
        table = subprocess.run([sys.executable, os.path.join(root, "tools", "benchmark-table.py"),
                                path], capture_output=True, text=True, check=True).stdout
    missing = [row for row in EXPECTED if row not in table.splitlines()]
    for row in missing:
        print(f"missing row:\n{row}", file=sys.stderr)
    if missing:
        print(f"the table:\n{table}", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
