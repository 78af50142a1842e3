#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds the reference of the installed headers and fails on every warning of Doxygen,
save that a declaration which needs no words may stand without a comment:

- a deleted or defaulted member;
- a trivial accessor, whose body only returns a data member (`{ return name_; }`);
- what the standard's iterator and container requirements define: the member types
  iterator_category, value_type, difference_type, pointer, reference and size_type, and
  every member of a class named iterator or const_iterator.

Usage: reference-documents-declarations.py PROJECT_ROOT PUBLIC_INCLUDE OUTPUT [DOXYGEN]
"""
import os
import re
import subprocess
import sys
from pathlib import Path

WARNING = re.compile(r"^(?P<file>[^:\s][^:]*):(?P<line>\d+): warning: (?P<text>.*)$")
UNDOCUMENTED = re.compile(
    r"^Member (?P<member>.+) \((?P<kind>\w+)\) of class (?P<scope>\S+) is not documented\.$")
STANDARD_MEMBER_TYPES = {"iterator_category", "value_type", "difference_type", "pointer",
                         "reference", "size_type"}
TRIVIAL_ACCESSOR = re.compile(r"\)\s*(const\s*)?(noexcept\s*)?\{\s*return\s+\w+_\s*;\s*\}")
DELETED_OR_DEFAULTED = re.compile(r"=\s*(delete|default)\s*;")


def warnings_of(log):
    """Each warning with its continuation lines, as (file, line, text)."""
    found = []
    for line in log.splitlines():
        match = WARNING.match(line)
        if match:
            found.append([match["file"], int(match["line"]), match["text"]])
        elif found and line.strip():
            found[-1][2] += "\n" + line
    return [tuple(warning) for warning in found]


def declaration_at(path, number):
    """The declaration that starts at the line, up to its first ";" or "}"."""
    lines = Path(path).read_text(encoding="utf-8").splitlines()[number - 1:]
    text = ""
    for line in lines:
        text += line + "\n"
        if ";" in line or "}" in line:
            break
    return text


def needs_no_words(path, number, text):
    match = UNDOCUMENTED.match(text)
    if not match:
        return False
    scope = match["scope"].rsplit("::", 1)[-1]
    if scope in ("iterator", "const_iterator"):
        return True
    if match["kind"] == "typedef" and match["member"] in STANDARD_MEMBER_TYPES:
        return True
    declaration = declaration_at(path, number)
    return bool(DELETED_OR_DEFAULTED.search(declaration) or
                TRIVIAL_ACCESSOR.search(declaration))


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    root, include, output = (Path(argument).resolve() for argument in sys.argv[1:4])
    doxygen = sys.argv[4] if len(sys.argv) == 5 else "doxygen"
    output.mkdir(parents=True, exist_ok=True)
    environment = dict(os.environ, WEXO_PUBLIC_INCLUDE=str(include),
                       WEXO_DOCS_OUTPUT=str(output))
    run = subprocess.run([doxygen, "docs/Doxyfile"], cwd=root, env=environment)
    log = (output / "warnings.txt").read_text(encoding="utf-8")
    # An inherited member is reported once for every class that inherits it.
    unanswered = sorted({warning for warning in warnings_of(log)
                         if not needs_no_words(*warning)})
    for path, number, text in unanswered:
        print(f"{path}:{number}: {text}", file=sys.stderr)
    return 1 if run.returncode != 0 or unanswered else 0


if __name__ == "__main__":
    sys.exit(main())
