#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs clang-tidy with the committed .clang-tidy over every product source.

A source found clean is remembered under a key of everything its result depends
on: clang-tidy's version, the configuration, the compile command, and the content
of the source and of every file it includes, so that a later run checks only what
changed. The included files are those of the source's last compile, which the
build has just done. Given folders (or files) of the project, it checks only the
product's sources under them, so that each group can be a test of its own.
Usage: clang-tidy-product.py PROJECT_ROOT BUILD_FOLDER PARALLEL_RUNS [PART...]
"""
import hashlib
import json
import re
import shlex
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

PRODUCT = ("platform/", "parameter_store/", "main_window/", "wexo_param/", "Wexo.cpp")


def product_commands(root, build, parts):
    """The compile commands of the product's own sources under parts, not the
    generated ones."""
    entries = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    commands = {}
    for entry in entries:
        source = Path(entry["directory"], entry["file"]).resolve()
        if build in source.parents or root not in source.parents:
            continue
        relative = source.relative_to(root).as_posix()
        if relative.startswith(PRODUCT) and relative.startswith(parts):
            commands[source] = entry
    return commands


def object_file(entry):
    """The object file a compile command writes."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    return Path(entry["directory"], arguments[arguments.index("-o") + 1])


def included_files(entry):
    """The source and every file it included when it was last compiled, from the
    dependency file that the compiler wrote beside the object."""
    depfile = object_file(entry).with_name(object_file(entry).name + ".d")
    text = depfile.read_text(encoding="utf-8").replace("\\\n", " ")
    prerequisites = text.split(": ", 1)[1]
    return [Path(entry["directory"], name.replace("\\ ", " "))
            for name in re.findall(r"(?:\\ |\S)+", prerequisites)]


class ContentDigests:
    """Each file's digest, read once however many sources include it."""

    def __init__(self):
        self._digests = {}
        self._lock = threading.Lock()

    def __call__(self, path):
        with self._lock:
            known = self._digests.get(path)
        if known is None:
            known = hashlib.sha256(path.read_bytes()).digest()
            with self._lock:
                self._digests[path] = known
        return known


def main():
    root, build = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    clean_dir = build / "clang-tidy-clean"
    clean_dir.mkdir(exist_ok=True)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True,
                             check=True).stdout
    configuration = (root / ".clang-tidy").read_bytes()
    digest_of = ContentDigests()

    def check(item):
        source, entry = item
        key = hashlib.sha256(version + configuration + entry["command"].encode())
        for path in included_files(entry):
            key.update(str(path).encode() + digest_of(path))
        key = key.hexdigest()
        if (clean_dir / key).exists():
            return None
        result = subprocess.run(["clang-tidy", "--quiet", "-p", str(build), str(source)],
                                capture_output=True, text=True)
        if result.returncode == 0 and "warning:" not in result.stdout:
            (clean_dir / key).touch()
            return None
        # Its standard error counts what it suppressed; the findings are on standard output.
        return result.stdout or result.stderr

    parts = tuple(part.rstrip("/") + ("/" if (root / part).is_dir() else "")
                  for part in sys.argv[4:]) or PRODUCT
    commands = product_commands(root, build, parts)
    if not commands:
        sys.exit(f"No product source of {' '.join(parts)} in {build / 'compile_commands.json'}")
    with ThreadPoolExecutor(int(sys.argv[3])) as pool:
        findings = [found for found in pool.map(check, sorted(commands.items())) if found]
    for found in findings:
        print(found, file=sys.stderr)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
