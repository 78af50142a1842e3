#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the comparison table from the JSON output of the benchmark programs.

Usage: benchmark-table.py RESULT.json [RESULT.json ...]

Benchmarks are named Operation/Store/Shape/Lines (FirstPaint/Program for the window).
Times are medians of the repetitions where there are repetitions.
"""
import json
import os
import sys

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
STORES = ["Wexo", "GKeyFile", "QSettings", "SimpleIni", "inih", "PropertyTree", "unordered_map"]
PEERS = [store for store in STORES if store != "Wexo"]


def load(paths):
    """{(operation, store, shape, lines): {"seconds": s, counters...}} and the run's context."""
    medians, iterations, context = {}, {}, {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as stream:
                report = json.load(stream)
        except (OSError, ValueError) as error:
            # A program that ran no benchmark (a filter matched none of them) leaves no report.
            print(f"skipped {path}: {error}", file=sys.stderr)
            continue
        context = context or report.get("context", {})
        for run in report.get("benchmarks", []):
            if run.get("error_occurred"):
                continue
            parts = run.get("run_name", run["name"]).split("/")
            key = tuple((parts + ["", "", "", ""])[:4]) if parts[0] != "FirstPaint" \
                else ("FirstPaint", parts[1], "", "")
            figure = {name: value for name, value in run.items() if isinstance(value, (int, float))}
            figure["seconds"] = run["real_time"] * UNIT_SECONDS[run.get("time_unit", "ns")]
            if run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    medians[key] = figure
            else:
                iterations.setdefault(key, []).append(figure)
    figures = dict(medians)
    for key, runs in iterations.items():
        if key not in figures:
            runs = sorted(runs, key=lambda figure: figure["seconds"])
            figures[key] = runs[len(runs) // 2]
    return figures, context


class Table:
    def __init__(self, figures):
        self.figures = figures
        # The largest files measured (a million lines, fewer in a smoke run) and a tenth of them.
        counts = [int(key[3]) for key in figures if key[2] == "long"] or [0]
        self.largest = str(max(counts))
        self.tenth = str(max(counts) // 10)

    def value(self, operation, store, shape="long", lines=None, field="seconds"):
        figure = self.figures.get((operation, store, shape,
                                   self.largest if lines is None else lines))
        return None if figure is None else figure.get(field)

    def best_peer(self, operation, shape="long", lines=None, field="seconds"):
        found = [(self.value(operation, peer, shape, lines, field), peer) for peer in PEERS]
        found = [(value, peer) for value, peer in found if value is not None]
        return min(found) if found else None


def figure(value, unit):
    """Three significant digits, never in exponent form."""
    digits = 0 if value >= 100 else 1 if value >= 10 else 2
    return f"{value:.{digits}f} {unit}"


def duration(seconds):
    if seconds is None:
        return "—"
    if seconds >= 1:
        return figure(seconds, "s")
    if seconds >= 1e-3:
        return figure(seconds * 1e3, "ms")
    return figure(seconds * 1e6, "µs")


def megabytes(size):
    return "—" if size is None else figure(size / 1e6, "MB")


def ratio(top, bottom):
    return None if top is None or not bottom else top / bottom


def times(value):
    return "—" if value is None else f"{value:.2f}×"


def holds(condition):
    return "—" if condition is None else ("yes" if condition else "no")


def named(value, name, show):
    return "—" if value is None else f"{name} {show(value)}"


def row(cells):
    print("| " + " | ".join(cells) + " |")


def limit_row(what, limit_label, limit, peer, wexo, goal, most, show=None):
    """A row that holds when Wexo is at most `most` times the limit."""
    show = show or duration
    against = ratio(wexo, limit)
    row([what, f"{limit_label} {show(limit)}", named(*peer, show) if peer else "—", show(wexo),
         goal, times(against), holds(None if against is None else against <= most)])


def main_table(table):
    print(f"| at {lines(table.largest)} lines of 22–30 bytes | raw limit | best peer | Wexo"
          " | goal | ratio | holds |")
    print("|---|---|---|---|---|---|---|")
    limit_row("Load (ready for lookups)", "read+split", table.value("Load", "raw"),
              table.best_peer("Load"), table.value("Load", "Wexo"), "≤ 2× raw", 2)
    for operation, what in (("ReadEvery", "Read every name once"),
                            ("WriteEvery", "Write every name once")):
        the_map = table.value(operation, "unordered_map")
        peer, peer_name = table.best_peer(operation) or (None, None)
        wexo = table.value(operation, "Wexo")
        against_map = ratio(wexo, the_map)
        reads = operation == "ReadEvery"
        behind = wexo is not None and peer is not None and wexo > peer
        goal = "≤ 1.2× unordered_map" + ("; never behind a peer" if reads else "")
        ok = None if against_map is None else against_map <= 1.2 and not (reads and behind)
        row([what, "—", named(peer, peer_name, duration), duration(wexo), goal,
             times(against_map), holds(ok)])
    limit_row("Save (durable)", "write+fsync+rename", table.value("Save", "raw"),
              table.best_peer("Save"), table.value("Save", "Wexo"), "≤ 1.5× raw", 1.5)
    for shape, what in (("long", "22–30-byte lines"), ("short", "15-byte lines"),
                        ("tiny", "tiny lines")):
        limit_row(f"Peak memory above the program, {what}", "file",
                  table.value("PeakMemory", "Wexo", shape, field="file_bytes"),
                  table.best_peer("PeakMemory", shape, field="peak_bytes"),
                  table.value("PeakMemory", "Wexo", shape, field="peak_bytes"),
                  "≤ 2× the file", 2, megabytes)
    limit_row("265-byte first-run file: open, 10 reads, 10 writes, save", "read+durable replace",
              table.value("FirstRun", "raw", "firstrun", "10"),
              table.best_peer("FirstRun", "firstrun", "10"),
              table.value("FirstRun", "Wexo", "firstrun", "10"), "≤ 1.2× raw", 1.2)
    limit_row("Window: start to first paint, same Xvfb", "QWidget + QListWidget",
              table.value("FirstPaint", "minimal", "", ""), None,
              table.value("FirstPaint", "Wexo", "", ""), "≤ 1.2× the minimal window", 1.2)
    cpu = "main_thread_cpu_ms"
    limit_row("Window: main thread's processor time to first paint", "QWidget + QListWidget",
              table.value("FirstPaint", "minimal", "", "", cpu), None,
              table.value("FirstPaint", "Wexo", "", "", cpu), "≤ 1.2× the minimal window", 1.2,
              lambda milliseconds: duration(None if milliseconds is None else milliseconds / 1e3))


def growth_table(table):
    print(f"| cost per name, {lines(table.tenth)} → {lines(table.largest)} lines of 22–30 bytes"
          " | unordered_map | Wexo | goal | holds |")
    print("|---|---|---|---|---|")
    for operation, what in (("Load", "Load"), ("ReadEvery", "Read every name once"),
                            ("WriteEvery", "Write every name once")):
        grew = {}
        for store in ("unordered_map", "Wexo"):
            grew[store] = ratio(table.value(operation, store),
                                None if table.value(operation, store, lines=table.tenth) is None
                                else 10 * table.value(operation, store, lines=table.tenth))
        ok = None if None in grew.values() else grew["Wexo"] <= grew["unordered_map"]
        row([what, times(grew["unordered_map"]), times(grew["Wexo"]), "≤ the map's growth",
             holds(ok)])


def lines(count):
    """1000000 as 1e6."""
    count = int(count)
    power = len(str(count)) - 1
    return f"1e{power}" if count == 10 ** power else str(count)


def stores_table(table, shape, what):
    print(f"| {what} | " + " | ".join(STORES + ["raw"]) + " |")
    print("|---" * (len(STORES) + 2) + "|")
    for operation, label in (("Load", "Load"), ("ReadEvery", "Read every name"),
                             ("WriteEvery", "Write every name"), ("Save", "Save (durable)")):
        row([label] + [duration(table.value(operation, store, shape)) for store in STORES + ["raw"]])
    row(["Peak memory"] + [megabytes(table.value("PeakMemory", store, shape, field="peak_bytes"))
                           for store in STORES + ["raw"]])


def hostile_table(table):
    rows = sorted((key for key in table.figures if key[0].startswith("BM_Load")),
                  key=lambda key: (key[0], int(key[1]) if key[1].isdigit() else 0))
    if not rows:
        return
    print()
    print("| Load of a large or hostile file | size | time | peak memory / file size |")
    print("|---|---|---|---|")
    for key in rows:
        figure = table.figures[key]
        row([key[0][len("BM_Load"):], f"{key[1]} MB", duration(figure["seconds"]),
             times(figure.get("peak_per_file_size"))])


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    figures, context = load(paths)
    table = Table(figures)
    print(f"Measured on {context.get('num_cpus', os.cpu_count())} cores, load average "
          + ", ".join(f"{load:.1f}" for load in context.get("load_avg", [])) + ".")
    print()
    main_table(table)
    print()
    growth_table(table)
    print()
    stores_table(table, "long", f"every store, {lines(table.largest)} lines of 22–30 bytes")
    print()
    stores_table(table, "short", f"every store, {lines(table.largest)} lines of 15 bytes")
    print()
    print("Peak memory of tiny lines: " + ", ".join(
        f"{store} {megabytes(table.value('PeakMemory', store, 'tiny', field='peak_bytes'))}"
        for store in STORES + ["raw"]) + ".")
    hostile_table(table)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
