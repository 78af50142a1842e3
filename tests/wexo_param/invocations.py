#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs wexo-param on a table of invocations, each in a fresh folder holding p.ini.

Each case gives the file's bytes before (None: no file), the arguments, and what it
expects: standard output, standard error, exit status and the file's bytes after
(by default unchanged). No other file may be left in the folder.
Usage: invocations.py WEXO_PARAM VERSION
"""
import os
import subprocess
import sys
import tempfile

FILE = (b"Header \xe8\xa1\x8c\r\n"
        b"Left=194\r\n"
        b"left=2\n"
        b"Note=a=b\r\n"
        b"Empty=\x1a\r\n"
        b"Bare=\r\n"
        b"Style=[fsItalic] x\r\n"
        b"Hex=$1f\r\n"
        b"Bad=12px\r")
UNIX_FILE = b"# comment\nA=1\nB=2\n"
NUL_FILE = b"A=1\r\n\x00B=2\r\n"
SAME = object()


def usage(message):
    return f"wexo-param: {message}; see 'wexo-param --help'\n"


CASES = [
    # get
    ("get takes the first line, without regard to case", FILE, ["p.ini", "get", "LEFT"],
     b"194\n", "", 0, SAME),
    ("get gives everything after the first '='", FILE, ["p.ini", "get", "note"],
     b"a=b\n", "", 0, SAME),
    ("get of the empty marker prints an empty line", FILE, ["p.ini", "get", "Empty"],
     b"\n", "", 0, SAME),
    ("get of a line that ends at '=' finds nothing", FILE, ["p.ini", "get", "Bare"],
     b"", "wexo-param: 'Bare' is not found in 'p.ini'\n", 1, SAME),
    ("get of a missing name", FILE, ["p.ini", "get", "Width"],
     b"", "wexo-param: 'Width' is not found in 'p.ini'\n", 1, SAME),
    ("get --int reads the store's integer forms", FILE, ["p.ini", "get", "--int", "hex"],
     b"31\n", "", 0, SAME),
    ("get --int of no integer", FILE, ["--int", "p.ini", "get", "Bad"],
     b"", "wexo-param: 'Bad' in 'p.ini' holds '12px', which is no integer\n", 3, SAME),
    ("get --font-style prints the store's form", FILE,
     ["p.ini", "get", "Style", "--font-style"], b"[fsItalic]\n", "", 0, SAME),
    ("get from a missing file", None, ["p.ini", "get", "Left"],
     b"", "wexo-param: cannot read 'p.ini' to get 'Left': No such file or directory\n", 3, None),
    # The kernel refuses to read this file even to root, so the case holds in CI too.
    ("get from an unreadable file", None, ["/proc/self/mem", "get", "Left"],
     b"", "wexo-param: cannot read '/proc/self/mem' to get 'Left': Input/output error\n", 3,
     None),
    # list
    ("list prints the lines as the store reads them", FILE, ["p.ini", "list"],
     b"Header \xe8\xa1\x8c\nLeft=194\nleft=2\nNote=a=b\nEmpty=\x1a\nBare=\n"
     b"Style=[fsItalic] x\nHex=$1f\nBad=12px\n", "", 0, SAME),
    ("list ends lines at CR and the content at NUL", b"a=1\rb=2\r\n\x00c=3\r\n",
     ["p.ini", "list"], b"a=1\nb=2\n", "", 0, SAME),
    ("list of a missing file", None, ["p.ini", "list"],
     b"", "wexo-param: cannot read 'p.ini' to list its lines: No such file or directory\n", 3,
     None),
    # set
    ("set rewrites the first line in place", FILE, ["p.ini", "set", "LEFT", "5"],
     b"", "", 0, FILE.replace(b"Left=194", b"LEFT=5")),
    ("set appends a new name after every line", FILE, ["p.ini", "set", "Top", "115"],
     b"", "", 0, FILE + b"Top=115\r\n"),
    ("set of the empty text stores the marker", FILE, ["p.ini", "set", "Note", ""],
     b"", "", 0, FILE.replace(b"Note=a=b", b"Note=\x1a")),
    ("set keeps the line ends of a Unix file", UNIX_FILE, ["p.ini", "set", "C", "3"],
     b"", "", 0, UNIX_FILE + b"C=3\n"),
    ("set of the value a name has writes nothing", UNIX_FILE, ["p.ini", "set", "a", "1"],
     b"", "", 0, SAME),
    ("set into a file with a NUL drops nothing", NUL_FILE, ["p.ini", "set", "C", "3"],
     b"", "wexo-param: cannot write 'p.ini' to set 'C': Invalid or incomplete multibyte or wide "
     "character\n", 3, SAME),
    ("set makes a missing file", None, ["p.ini", "set", "Runs", "1"],
     b"", "", 0, b"Runs=1\r\n"),
    ("set --int writes decimal", FILE, ["p.ini", "set", "--int", "Top", "$1f"],
     b"", "", 0, FILE + b"Top=31\r\n"),
    ("set --int takes a negative value", FILE, ["p.ini", "set", "--int", "Left", "-5"],
     b"", "", 0, FILE.replace(b"Left=194", b"Left=-5")),
    ("set --int of no integer", FILE, ["p.ini", "set", "--int", "Top", "12px"],
     b"", "wexo-param: cannot set 'Top' in 'p.ini': '12px' is no integer\n", 3, SAME),
    ("set --font-style writes the store's form", FILE,
     ["p.ini", "--font-style", "set", "Style", "fsStrikeOut, fsBold"],
     b"", "", 0, FILE.replace(b"[fsItalic] x", b"[fsBold,fsStrikeOut]")),
    ("set --font-style of a misspelt style", FILE,
     ["p.ini", "--font-style", "set", "Style", "[fsBold,italic]"],
     b"", "wexo-param: cannot set 'Style' in 'p.ini': '[fsBold,italic]' is no font style set: "
     "give fsBold, fsItalic, fsUnderline or fsStrikeOut, as in [fsBold,fsItalic]\n", 3, SAME),
    ("set of a value with a line break", FILE, ["p.ini", "set", "Note", "a\nb"],
     b"", "wexo-param: cannot set 'Note' in 'p.ini': The value of 'Note' cannot be stored: "
     "it holds a line break (LF), which would split its line in the parameter file.\n", 3, SAME),
    ("set of a value that begins with '--' after '--'", FILE,
     ["p.ini", "set", "--", "Note", "--int"], b"", "", 0,
     FILE.replace(b"Note=a=b", b"Note=--int")),
    ("set into a missing folder", None, ["no/p.ini", "set", "Runs", "1"],
     b"", "wexo-param: cannot write 'no/p.ini' to set 'Runs': No such file or directory\n", 3,
     None),
    # delete
    ("delete removes every line of the name", FILE, ["p.ini", "delete", "LEFT"],
     b"", "", 0, FILE.replace(b"Left=194\r\nleft=2\n", b"")),
    ("delete of a missing name", FILE, ["p.ini", "delete", "Width"],
     b"", "wexo-param: 'Width' is not found in 'p.ini'\n", 1, SAME),
    ("delete from a missing file", None, ["p.ini", "delete", "Left"],
     b"", "wexo-param: cannot read 'p.ini' to delete 'Left': No such file or directory\n", 3,
     None),
    # usage
    ("no arguments", FILE, [], b"",
     usage("give a FILE and one of the commands get, set, delete and list"), 2, SAME),
    ("an unknown command", FILE, ["p.ini", "put", "A", "1"], b"",
     usage("'put' is no command: give get, set, delete or list after the FILE 'p.ini'"), 2,
     SAME),
    ("set without a value", FILE, ["p.ini", "set", "A"], b"",
     usage("set takes a NAME and a VALUE after the FILE 'p.ini'"), 2, SAME),
    ("list with a name", FILE, ["p.ini", "list", "A"], b"",
     usage("list takes no NAME after the FILE 'p.ini'"), 2, SAME),
    ("an unknown option", FILE, ["p.ini", "get", "--bool", "A"], b"",
     usage("unknown option '--bool' (a VALUE that begins with '--' goes after '--')"), 2, SAME),
    ("--int with --font-style", FILE, ["--int", "--font-style", "p.ini", "get", "A"], b"",
     usage("--int and --font-style exclude each other"), 2, SAME),
    ("--int with delete", FILE, ["--int", "p.ini", "delete", "Left"], b"",
     usage("--int goes with get and set only, not with delete"), 2, SAME),
    ("set of a name with '='", FILE, ["p.ini", "set", "a=b", "c"], b"",
     usage("the name 'a=b' holds '=', which no line of 'p.ini' can hold in a name"), 2, SAME),
    ("get of a name with a line break", FILE, ["p.ini", "get", "a\nb"], b"",
     usage("the name 'a\\nb' holds '\\n', which no line of 'p.ini' can hold in a name"), 2,
     SAME),
    ("a FILE that names a folder", None, ["./", "list"], b"",
     usage("the FILE './' names a folder, not a file"), 2, None),
]


def run(program, arguments, folder):
    return subprocess.run([program, *arguments], cwd=folder, capture_output=True, check=False)


def check_case(program, case):
    title, before, arguments, stdout, stderr, status, after = case
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "p.ini")
        if before is not None:
            with open(path, "wb") as file:
                file.write(before)
        result = run(program, arguments, folder)
        expected_after = before if after is SAME else after
        found_after = open(path, "rb").read() if os.path.exists(path) else None
        left = sorted(os.listdir(folder))
        expected_left = [] if expected_after is None else ["p.ini"]
    faults = []
    for what, expected, found in [("stdout", stdout, result.stdout),
                                  ("stderr", stderr.encode(), result.stderr),
                                  ("exit status", status, result.returncode),
                                  ("file", expected_after, found_after),
                                  ("folder", expected_left, left)]:
        if expected != found:
            faults.append(f"{what}: expected {expected!r}, found {found!r}")
    return faults


def check_help_and_version(program, version):
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        result = run(program, ["--help"], folder)
        if result.returncode != 0 or not result.stdout.startswith(b"Usage: wexo-param ") \
                or result.stderr:
            faults.append(f"--help: {result}")
        result = run(program, ["p.ini", "get", "--version"], folder)
        if (result.returncode, result.stdout, result.stderr) != \
                (0, f"wexo-param {version}\n".encode(), b""):
            faults.append(f"--version: {result}")
    return faults


def main():
    program, version = sys.argv[1], sys.argv[2]
    failed = 0
    for case in CASES:
        for fault in check_case(program, case):
            print(f"{case[0]} ({case[2]}): {fault}", file=sys.stderr)
            failed = 1
    for fault in check_help_and_version(program, version):
        print(fault, file=sys.stderr)
        failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
