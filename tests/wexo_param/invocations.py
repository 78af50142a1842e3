#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs wexo-param on a table of invocations, each in a fresh folder holding p.ini.

Each case gives the file's bytes before (None: no file), the arguments, and what it
expects: standard output, standard error, exit status and the file's bytes after
(by default unchanged). No other file may be left in the folder. A case may end with
what it gives as standard input, or FULL: its standard output is /dev/full.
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
kHelpStart = b"Usage: wexo-param "
FULL = object()
LONG = b"v" * 200000  # beyond the limit of one argument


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
     b"", "wexo-param: cannot write 'p.ini' to set 'C': it holds a NUL byte, and writing would "
     "lose every byte from there on\n", 3, SAME),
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
    # several names in one call: one save, all or nothing
    ("set of several names writes them all", FILE,
     ["p.ini", "set", "Top", "115", "LEFT", "5", "Top", "116"], b"", "", 0,
     FILE.replace(b"Left=194", b"LEFT=5") + b"Top=116\r\n"),
    ("set --int of several names, one no integer, writes none", FILE,
     ["p.ini", "--int", "set", "Top", "1", "Left", "12px"],
     b"", "wexo-param: cannot set 'Left' in 'p.ini': '12px' is no integer\n", 3, SAME),
    ("set of several names, one unstorable, writes none", FILE,
     ["p.ini", "set", "Top", "1", "Note", "a\rb"], b"",
     "wexo-param: cannot set 'Note' in 'p.ini': The value of 'Note' cannot be stored: "
     "it holds a line break (CR), which would split its line in the parameter file.\n",
     3, SAME),
    ("set of several names, one with '=', writes none", FILE,
     ["p.ini", "set", "Top", "1", "a=b", "2"], b"",
     usage("the name 'a=b' holds '=', which no line of 'p.ini' can hold in a name"), 2, SAME),
    ("set of a name without its value", FILE, ["p.ini", "set", "Top", "1", "Left"], b"",
     usage("set takes NAME VALUE pairs after the FILE 'p.ini'"), 2, SAME),
    ("set --stdin takes LF and CR LF lines, and values beyond one argument", FILE,
     ["p.ini", "set", "--stdin"], b"", "", 0,
     FILE.replace(b"Note=a=b", b"Note=x=y") + b"Top=115\r\nLong=" + LONG + b"\r\n",
     b"Top=115\r\nNote=x=y\nLong=" + LONG),
    ("set --stdin --int writes every value in decimal", FILE,
     ["--int", "p.ini", "set", "--stdin"], b"", "", 0,
     FILE.replace(b"Left=194", b"Left=16") + b"Top=31\r\n", b"Top=$1f\nLeft=x10\n"),
    ("set --stdin of a line without '=' writes nothing", FILE, ["p.ini", "set", "--stdin"],
     b"", usage("line 2 of the standard input, 'Left 5', holds no '=': give NAME=VALUE lines "
                "to set in 'p.ini'"), 2, SAME, b"Top=1\nLeft 5\n"),
    ("set --stdin of a value with a lone CR writes nothing", FILE, ["p.ini", "set", "--stdin"],
     b"", "wexo-param: cannot set 'Note' in 'p.ini': The value of 'Note' cannot be stored: "
     "it holds a line break (CR), which would split its line in the parameter file.\n",
     3, SAME, b"Top=1\nNote=a\rb\n"),
    ("set --stdin of nothing writes nothing", FILE, ["p.ini", "set", "--stdin"],
     b"", "", 0, SAME, b""),
    ("set --stdin of nothing makes no file", None, ["p.ini", "set", "--stdin"],
     b"", "", 0, None, b""),
    ("set --stdin with a NAME", FILE, ["p.ini", "set", "--stdin", "A", "1"], b"",
     usage("set --stdin takes its NAME=VALUE lines from standard input, no NAME or VALUE "
           "after the FILE 'p.ini'"), 2, SAME, b""),
    ("--stdin with get", FILE, ["p.ini", "get", "--stdin", "A"], b"",
     usage("--stdin goes with set only, not with get, in the command on 'p.ini'"), 2, SAME),
    ("delete of several names", FILE, ["p.ini", "delete", "LEFT", "note", "left"],
     b"", "", 0, FILE.replace(b"Left=194\r\nleft=2\n", b"").replace(b"Note=a=b\r\n", b"")),
    ("delete of several names, some missing, deletes none", FILE,
     ["p.ini", "delete", "Width", "Left", "Top"], b"",
     "wexo-param: 'Width' is not found in 'p.ini'; 'Top' is not found in 'p.ini'\n", 1, SAME),
    ("delete without a name", FILE, ["p.ini", "delete"], b"",
     usage("delete takes one NAME or more after the FILE 'p.ini'"), 2, SAME),
    # get --default
    ("get --default of a missing name", FILE, ["p.ini", "get", "Width", "--default", "a b"],
     b"a b\n", "", 0, SAME),
    ("get --default of a name that is there", FILE, ["p.ini", "get", "--default", "7", "Left"],
     b"194\n", "", 0, SAME),
    ("get --default of a line that ends at '='", FILE, ["p.ini", "get", "Bare", "--default", ""],
     b"\n", "", 0, SAME),
    ("get --int --default in decimal", FILE, ["--int", "p.ini", "get", "W", "--default", "$10"],
     b"16\n", "", 0, SAME),
    ("get --int --default of no integer", FILE,
     ["--int", "p.ini", "get", "W", "--default", "12px"], b"",
     "wexo-param: the default of 'W' in 'p.ini' holds '12px', which is no integer\n", 3, SAME),
    ("get --font-style --default of a misspelt style", FILE,
     ["--font-style", "p.ini", "get", "W", "--default", "bold"], b"",
     "wexo-param: the default of 'W' in 'p.ini', 'bold', is no font style set\n", 3, SAME),
    ("get --default without its VALUE", FILE, ["p.ini", "get", "W", "--default"], b"",
     usage("--default needs a VALUE after it in the command on 'p.ini'"), 2, SAME),
    ("--default with set", FILE, ["p.ini", "set", "W", "1", "--default", "2"], b"",
     usage("--default goes with get only, not with set, in the command on 'p.ini'"), 2, SAME),
    ("get --default from a missing file", None, ["p.ini", "get", "W", "--default", "1"], b"",
     "wexo-param: cannot read 'p.ini' to get 'W': No such file or directory\n", 3, None),
    # names fold by Unicode's full case folding: the final sigma is a sigma
    ("get folds the final sigma", "Σίσυφος=stone\r\n".encode(), ["p.ini", "get", "ΣΊΣΥΦΟΣ"],
     b"stone\n", "", 0, SAME),
    ("set folds the final sigma", "Σίσυφος=stone\r\n".encode(),
     ["p.ini", "set", "σίσυφοσ", "hill"], b"", "", 0, "σίσυφοσ=hill\r\n".encode()),
    # a result that does not arrive is an error
    ("get into a full output", FILE, ["p.ini", "get", "Left"], b"",
     "wexo-param: cannot write what was read from 'p.ini' to standard output: "
     "No space left on device\n", 3, SAME, FULL),
    ("list into a full output", FILE, ["p.ini", "list"], b"",
     "wexo-param: cannot write what was read from 'p.ini' to standard output: "
     "No space left on device\n", 3, SAME, FULL),
    ("--help into a full output", None, ["--help"], b"",
     "wexo-param: cannot write the help to standard output: No space left on device\n", 3,
     None, FULL),
    # usage
    ("-h answers with the usage", None, ["-h"], kHelpStart, "", 0, None),
    ("--version with another argument", None, ["--version", "extra"], b"",
     usage("--version takes no other argument"), 2, None),
    ("--help after a command", FILE, ["p.ini", "get", "--help"], b"",
     usage("--help takes no other argument in the command on 'p.ini'"), 2, SAME),
    ("a FILE without a command", FILE, ["p.ini"], b"",
     usage("give one of the commands get, set, delete and list after the FILE 'p.ini'"), 2,
     SAME),
    ("no arguments", FILE, [], b"",
     usage("give a FILE and one of the commands get, set, delete and list"), 2, SAME),
    ("an unknown command", FILE, ["p.ini", "put", "A", "1"], b"",
     usage("'put' is no command: give get, set, delete or list after the FILE 'p.ini'"), 2,
     SAME),
    ("set without a value", FILE, ["p.ini", "set", "A"], b"",
     usage("set takes NAME VALUE pairs after the FILE 'p.ini'"), 2, SAME),
    ("list with a name", FILE, ["p.ini", "list", "A"], b"",
     usage("list takes no NAME after the FILE 'p.ini'"), 2, SAME),
    ("an unknown option", FILE, ["p.ini", "get", "--bool", "A"], b"",
     usage("unknown option '--bool' in the command on 'p.ini' "
           "(a VALUE that begins with '--' goes after '--')"), 2, SAME),
    ("an unknown option before the FILE", FILE, ["--bogus", "p.ini", "list"], b"",
     usage("unknown option '--bogus' in the command on 'p.ini' "
           "(a VALUE that begins with '--' goes after '--')"), 2, SAME),
    ("an unknown option without a FILE", FILE, ["--bogus"], b"",
     usage("unknown option '--bogus' (a VALUE that begins with '--' goes after '--')"), 2,
     SAME),
    ("--int with --font-style", FILE, ["--int", "--font-style", "p.ini", "get", "A"], b"",
     usage("--int and --font-style exclude each other in the command on 'p.ini'"), 2, SAME),
    ("--int with delete", FILE, ["--int", "p.ini", "delete", "Left"], b"",
     usage("--int goes with get and set only, not with delete, in the command on 'p.ini'"),
     2, SAME),
    ("set of a name with '='", FILE, ["p.ini", "set", "a=b", "c"], b"",
     usage("the name 'a=b' holds '=', which no line of 'p.ini' can hold in a name"), 2, SAME),
    ("get of a name with a line break", FILE, ["p.ini", "get", "a\nb"], b"",
     usage("the name 'a\\nb' holds '\\n', which no line of 'p.ini' can hold in a name"), 2,
     SAME),
    ("a FILE that names a folder", None, ["./", "list"], b"",
     usage("the FILE './' names a folder, not a file"), 2, None),
]


def run(program, arguments, folder, given=b""):
    if given is FULL:
        with open("/dev/full", "wb") as full:
            result = subprocess.run([program, *arguments], cwd=folder, stdout=full,
                                    stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                    check=False)
        result.stdout = b""
        return result
    return subprocess.run([program, *arguments], cwd=folder, capture_output=True,
                          input=given, check=False)


def check_case(program, case):
    title, before, arguments, stdout, stderr, status, after = case[:7]
    given = case[7] if len(case) > 7 else b""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "p.ini")
        if before is not None:
            with open(path, "wb") as file:
                file.write(before)
        result = run(program, arguments, folder, given)
        expected_after = before if after is SAME else after
        found_after = open(path, "rb").read() if os.path.exists(path) else None
        left = sorted(os.listdir(folder))
        expected_left = [] if expected_after is None else ["p.ini"]
    faults = []
    found_stdout = result.stdout[:len(stdout)] if stdout is kHelpStart else result.stdout
    for what, expected, found in [("stdout", stdout, found_stdout),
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
        if result.returncode != 0 or not result.stdout.startswith(kHelpStart) or result.stderr:
            faults.append(f"--help: {result}")
        result = run(program, ["--version"], folder)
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
