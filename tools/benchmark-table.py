#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the comparison table from the JSON output of the benchmark programs.

Usage: benchmark-table.py RESULT.json [RESULT.json ...]

Benchmarks are named Operation/Store/Shape/Lines (FirstPaint/Program for the window),
except those taken in turns: a benchmark Turns/... holds its figures as counters named
Operation/Store/Shape/Lines, each the median seconds of its rounds, so that the two figures
of a ratio met the machine at the same speed. Times are medians of the repetitions where
there are repetitions. A row whose benchmark did not run (a filter left it out, or the
program has none of that name) is left out.
"""
import json
import os
import sys

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
STORES = ["Wexo", "GKeyFile", "QSettings", "SimpleIni", "inih", "PropertyTree", "unordered_map"]
PEERS = [store for store in STORES if store != "Wexo"]
# Benchmarks whose figures were taken in turns, as counters named like the other benchmarks.
TURNS = "Turns"
# The merged save: SaveMerged/Store/unchanged|changed/Lines. Many writers into one small
# file: Contention/Store/together (processes at once), with the names that were lost and
# the counts of writers and of saves each; Wexo's with the seconds of one process doing
# all their saves in a row, in turns with it.
MERGED_SAVE = "SaveMerged"
CONTENTION = "Contention"
LOST = "lost_names"
WRITERS, SAVES_EACH, ALONE = "writers", "saves_each", "alone_seconds"

def is_option(part):
    """What Google Benchmark adds to a name: iterations:1, repeats:21, real_time, ..."""
    return ":" in part or part in ("real_time", "manual_time", "process_time")


def figures_of(run):
    """[(key, figure)] of one benchmark run: the turns' counters, or the run itself."""
    parts = [part for part in run.get("run_name", run["name"]).split("/") if not is_option(part)]
    if parts[0] == TURNS:
        return [(tuple(name.split("/")), {"seconds": value}) for name, value in run.items()
                if isinstance(value, (int, float)) and name.count("/") == 3]
    key = tuple((parts + ["", "", "", ""])[:4]) if parts[0] != "FirstPaint" \
        else ("FirstPaint", parts[1], "", "")
    figure = {name: value for name, value in run.items() if isinstance(value, (int, float))}
    figure["seconds"] = run["real_time"] * UNIT_SECONDS[run.get("time_unit", "ns")]
    return [(key, figure)]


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
            for key, figure in figures_of(run):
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
        # A name lost in any repetition is lost, whatever the median says.
        lost = [run[LOST] for run in runs if LOST in run]
        if lost:
            figures[key] = dict(figures[key], **{LOST: max(lost)})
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


def print_table(header, rows):
    """A Markdown table after an empty line; nothing when no row was measured."""
    rows = [cells for cells in rows if cells is not None]
    if not rows:
        return
    print()
    print("| " + " | ".join(header) + " |")
    print("|---" * len(header) + "|")
    for cells in rows:
        print("| " + " | ".join(cells) + " |")


def limit_row(what, limit_label, limit, peer, wexo, goal, most, show=None):
    """A row that holds when Wexo is at most `most` times the limit; None when not measured."""
    if wexo is None:
        return None
    show = show or duration
    against = ratio(wexo, limit)
    return [what, f"{limit_label} {show(limit)}", named(*peer, show) if peer else "—", show(wexo),
            goal, times(against), holds(None if against is None else against <= most)]


def map_row(table, operation, what):
    """Against the plain map and against GKeyFile, which compares names byte for byte."""
    wexo = table.value(operation, "Wexo")
    if wexo is None:
        return None
    peer, peer_name = table.best_peer(operation) or (None, None)
    against_map = ratio(wexo, table.value(operation, "unordered_map"))
    against_gkeyfile = ratio(wexo, table.value(operation, "GKeyFile"))
    ok = None if None in (against_map, against_gkeyfile) \
        else against_map <= 1.5 and against_gkeyfile <= 1
    return [what, "—", named(peer, peer_name, duration), duration(wexo),
            "≤ 1.5× unordered_map and ≤ GKeyFile",
            f"{times(against_map)} map, {times(against_gkeyfile)} GKeyFile", holds(ok)]


def merged_rows(table):
    """The merged save of an unchanged file beside the raw replace, of a changed one beside
    Wexo's own Save."""
    return [limit_row(f"Merged save, {what}", limit_label, table.value("Save", limit_store),
                      table.best_peer(MERGED_SAVE, shape), table.value(MERGED_SAVE, "Wexo", shape),
                      f"≤ {most:g}× {goal_label}", most)
            for shape, what, limit_label, limit_store, goal_label, most in (
                ("unchanged", "file unchanged", "write+fsync+rename", "raw", "raw", 1.5),
                ("changed", "file changed by another writer", "Wexo's Save", "Wexo", "Save",
                 2))]


def with_lost(figure):
    lost = figure.get(LOST)
    return duration(figure["seconds"]) + ("" if lost is None else f", {lost:g} lost")


def contention_row(table):
    """Many writers at once into one small file, against one process doing their saves."""
    wexo = table.figures.get((CONTENTION, "Wexo", "together", ""))
    if wexo is None:
        return None
    alone = wexo.get(ALONE)
    peer = table.figures.get((CONTENTION, "QSettings", "together", ""))
    against = ratio(wexo["seconds"], alone)
    ok = None if against is None else against <= 1.5 and wexo.get(LOST) == 0
    # The counts of the run itself: a smoke run has fewer writers and saves.
    counts = f"{wexo[WRITERS]:g} processes × {wexo[SAVES_EACH]:g}"
    return [f"{counts} merged saves of their own names into one small file",
            "one process, the same saves in a row " + duration(alone),
            "—" if peer is None else f"QSettings sync {with_lost(peer)}", with_lost(wexo),
            "≤ 1.5× one process, none lost", times(against), holds(ok)]


def memory_row(table, shape, what):
    """At or below the raw read+split of the same file, with the file's size beside it."""
    wexo = table.value("PeakMemory", "Wexo", shape, field="peak_bytes")
    if wexo is None:
        return None
    raw = table.value("PeakMemory", "raw", shape, field="peak_bytes")
    file = table.value("PeakMemory", "Wexo", shape, field="file_bytes")
    against = ratio(wexo, raw)
    return [f"Peak memory above the program, {what}",
            f"read+split {megabytes(raw)}; file {megabytes(file)}, Wexo {times(ratio(wexo, file))}"
            " it", named(*(table.best_peer("PeakMemory", shape, field="peak_bytes")
                           or (None, None)), megabytes),
            megabytes(wexo), "≤ 1.5× raw read+split", times(against),
            holds(None if against is None else against <= 1.5)]


def main_table(table):
    raw_save = table.value("Save", "raw")
    cpu = "main_thread_cpu_ms"
    rows = [
        limit_row("Load (ready for lookups)", "read+split", table.value("Load", "raw"),
                  table.best_peer("Load"), table.value("Load", "Wexo"), "≤ 2× raw", 2),
        map_row(table, "ReadEvery", "Read every name once"),
        map_row(table, "WriteEvery", "Write every name once"),
        limit_row("Save (durable), freshly loaded", "write+fsync+rename", raw_save,
                  table.best_peer("Save"), table.value("Save", "Wexo"), "≤ 1.5× raw", 1.5),
        limit_row("Save (durable) after every name written", "write+fsync+rename", raw_save,
                  table.best_peer("SaveAfterWriteEvery"),
                  table.value("SaveAfterWriteEvery", "Wexo"), "≤ 2× raw", 2),
        *merged_rows(table),
        contention_row(table),
        *[memory_row(table, shape, what)
          for shape, what in (("long", "22–30-byte lines"), ("short", "15-byte lines"),
                              ("tiny", "tiny lines"))],
        limit_row("265-byte first-run file: open, 10 reads, 10 writes, save",
                  "read+durable replace", table.value("FirstRun", "raw", "firstrun", "10"),
                  table.best_peer("FirstRun", "firstrun", "10"),
                  table.value("FirstRun", "Wexo", "firstrun", "10"), "≤ 1.2× raw", 1.2),
        limit_row("Window: start to first paint, same Xvfb", "minimal window",
                  table.value("FirstPaint", "minimal", "", ""), None,
                  table.value("FirstPaint", "Wexo", "", ""), "≤ 1.2× the minimal window", 1.2),
        limit_row("Window: main thread's processor time to first paint", "minimal window",
                  table.value("FirstPaint", "minimal", "", "", cpu), None,
                  table.value("FirstPaint", "Wexo", "", "", cpu), "≤ 1.2× the minimal window",
                  1.2, lambda milliseconds: duration(None if milliseconds is None
                                                     else milliseconds / 1e3)),
    ]
    print_table([f"at {lines(table.largest)} lines of 22–30 bytes", "raw limit", "best peer",
                 "Wexo", "goal", "ratio", "holds"], rows)


def growth_table(table):
    rows = []
    for operation, what in (("Load", "Load"), ("ReadEvery", "Read every name once"),
                            ("WriteEvery", "Write every name once")):
        if table.value(operation, "Wexo") is None:
            continue
        grew = {}
        for store in ("unordered_map", "Wexo"):
            tenth = table.value(operation, store, lines=table.tenth)
            grew[store] = ratio(table.value(operation, store), None if tenth is None else 10 * tenth)
        ok = None if None in grew.values() else grew["Wexo"] <= grew["unordered_map"]
        rows.append([what, times(grew["unordered_map"]), times(grew["Wexo"]),
                     "≤ the map's growth", holds(ok)])
    print_table([f"cost per name, {lines(table.tenth)} → {lines(table.largest)} lines of 22–30"
                 " bytes", "unordered_map", "Wexo", "goal", "holds"], rows)


def lines(count):
    """1000000 as 1e6."""
    count = int(count)
    power = len(str(count)) - 1
    return f"1e{power}" if count == 10 ** power else str(count)


def stores_table(table, shape, what):
    rows = []
    for operation, label, field, show in (
            ("Load", "Load", "seconds", duration),
            ("ReadEvery", "Read every name", "seconds", duration),
            ("WriteEvery", "Write every name", "seconds", duration),
            ("Save", "Save (durable)", "seconds", duration),
            ("SaveAfterWriteEvery", "Save after every name written", "seconds", duration),
            ("PeakMemory", "Peak memory", "peak_bytes", megabytes)):
        cells = [table.value(operation, store, shape, field=field) for store in STORES + ["raw"]]
        if any(cell is not None for cell in cells):
            rows.append([label] + [show(cell) for cell in cells])
    print_table([what] + STORES + ["raw"], rows)


def hostile_table(table):
    keys = sorted((key for key in table.figures if key[0].startswith("BM_Load")),
                  key=lambda key: (key[0], int(key[1]) if key[1].isdigit() else 0))
    print_table(["Load of a large or hostile file", "size", "time", "peak memory / file size"],
                [[key[0][len("BM_Load"):], f"{key[1]} MB",
                  duration(table.figures[key]["seconds"]),
                  times(table.figures[key].get("peak_per_file_size"))] for key in keys])


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    figures, context = load(paths)
    table = Table(figures)
    print(f"Measured on {context.get('num_cpus', os.cpu_count())} cores, load average "
          + ", ".join(f"{load:.1f}" for load in context.get("load_avg", [])) + ".")
    main_table(table)
    growth_table(table)
    stores_table(table, "long", f"every store, {lines(table.largest)} lines of 22–30 bytes")
    stores_table(table, "short", f"every store, {lines(table.largest)} lines of 15 bytes")
    tiny = [table.value("PeakMemory", store, "tiny", field="peak_bytes")
            for store in STORES + ["raw"]]
    if any(peak is not None for peak in tiny):
        print()
        print("Peak memory of tiny lines: " + ", ".join(
            f"{store} {megabytes(peak)}" for store, peak in zip(STORES + ["raw"], tiny)) + ".")
    hostile_table(table)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
