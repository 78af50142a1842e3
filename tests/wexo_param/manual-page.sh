#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page of wexo-param renders without a warning from groff or man, has the
# sections a reader looks for, and documents every option that --help names.
# Arguments: the configured page, wexo-param.
set -euo pipefail
page=$1
program=$2

fail() {
  echo "$*" >&2
  exit 1
}

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "man warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page")

for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS 'EXIT STATUS' 'SEE ALSO'; do
  grep -qx "$section" <<<"$rendered" || fail "no section $section"
done
for option in $("$program" --help | grep -oE -- '--[a-z-]+' | sort -u); do
  grep -qE -- "^ +$option( |$)" <<<"$rendered" || fail "$option is not documented"
done
