#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two promises of the product code (not of the tests and tools), checked by grep.
#
# 1. Nothing runs a shell or builds a command line from data. The product
#    starts no programs at all: the parameter file is opened through the
#    desktop's URL handler, which takes the path as a URL and never as shell
#    text. So any call that starts a process (system, popen, the exec family,
#    fork, posix_spawn, wordexp, QProcess) or a shell command line is a fault.
#
# 2. Every temporary file is created exclusively with an unpredictable name.
#    The only temporary file is the replacement that ReplaceWholeFile writes
#    beside the parameter file (and beside a shortcut) before renaming it over
#    the target. A predictable name or a create that may open an existing file
#    would let another user plant a link there and have us write through it.
#    So the product may create files only in that one writer, which must create
#    with O_CREAT | O_EXCL, and the names it tries are drawn from getrandom. The
#    one other is the lock of a merged save in a folder that its writer cannot
#    read, which creates the missing target itself to lock it, exclusively too.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

writer=platform/files/ReplacementFile.cpp
lock=platform/files/FolderLock.cpp
names=platform/files/ReplacementNames.cpp
mapfile -t sources < <(find parameter_store platform main_window wexo_param examples -maxdepth 3 \
  \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null; find . -maxdepth 1 -name '*.cpp')
[ ${#sources[@]} -gt 0 ] || { echo "no product sources under $root"; exit 1; }
failed=0

report() {
  echo "$1:"
  local lines
  mapfile -t lines <<<"$2"
  printf '  %s\n' "${lines[@]}"
  failed=1
}

before='(^|[^A-Za-z0-9_])'
starts_process="${before}(system|popen|execl|execlp|execle|execv|execve|execvp|execvpe|fexecve|fork|vfork|posix_spawnp?|wordexp)[[:space:]]*\\(|QProcess|\"(/bin/)?sh -c|/bin/sh"
if hits=$(grep -HnE "$starts_process" "${sources[@]}"); then
  report "the product starts a process or a shell" "$hits"
fi

creates_file="O_CREAT|${before}creat[[:space:]]*\\(|fopen[[:space:]]*\\([^)]*\"[wa]|${before}(std::)?(o?fstream|FILE)[[:space:]]*\\*?[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[=({;]|mkstemp|mkostemp|tmpfile|tmpnam|tempnam|mktemp|QSaveFile|QTemporaryFile|QIODevice::(WriteOnly|ReadWrite|Append)|copy_file|filesystem::copy"
if hits=$(grep -HnE "$creates_file" "${sources[@]}" | grep -v "^$writer:" |
  grep -vE "^$lock:[0-9]+:.*O_CREAT \| O_EXCL"); then
  report "the product creates files outside $writer, or not exclusively in $lock" "$hits"
fi

if ! grep -qE 'O_CREAT[[:space:]]*\|[[:space:]]*O_EXCL|O_EXCL[[:space:]]*\|[[:space:]]*O_CREAT' "$writer"; then
  report "$writer does not create exclusively" "no O_CREAT | O_EXCL"
fi
if ! grep -q 'getrandom' "$names"; then
  report "$names does not draw the names at random" "no getrandom"
fi
exit $failed
