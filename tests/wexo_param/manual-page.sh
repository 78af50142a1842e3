#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page of wexo-param renders without a warning from groff or man, has the
# sections a reader looks for, documents every option that --help names, and the
# commands that it shows run as shown: the examples, and the blocks of shell that
# follow a sentence ending in ':' in SHARING THE FILE, each run by bash in a home of
# its own, in turn, on a Wexo.ini there and one in the working folder.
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
  grep -qE -- "^ +(-[a-z], )?$option( |$)" <<<"$rendered" || fail "$option is not documented"
done

# Each block of shell as the page shows it, ended by a NUL byte.
blocks_of_shell() {
  MANWIDTH=200 man -l "$page" 2>/dev/null | awk '
  /^[A-Z]/ { section = $0; if (text != "") printf "%s%c", text, 0; text = ""; next }
  section == "EXAMPLES" && /^ /  { text = text substr($0, 8) "\n"; next }
  section == "SHARING THE FILE" {
    if ($0 == "") { if (text != "") printf "%s%c", text, 0; text = ""; inBlock = afterColon; afterColon = 0; next }
    if (inBlock) { text = text substr($0, 8) "\n"; next }
    afterColon = ($0 ~ /:$/)
  }
  END { if (text != "") printf "%s%c", text, 0 }'
}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/Wexo" "$home/work"
printf 'Width=640\r\nTitle=x\r\n' >"$home/.config/Wexo/Wexo.ini"
printf 'Note=old\r\n' >"$home/work/Wexo.ini"
ran=0
while IFS= read -r -d '' block; do
  ran=$((ran + 1))
  (cd "$home/work" && HOME=$home PATH="$(dirname "$program"):$PATH" bash -e -c "$block" \
    >/dev/null 2>&1) || fail "the page's block fails: $block"
done < <(blocks_of_shell)
[ "$ran" -ge 3 ] || fail "only $ran blocks of shell found in the page"
shared=$(cat "$home/.config/Wexo/Wexo.ini")
[ "$(grep -c '^Note=from a script' <<<"$shared")" = 2 ] || fail "the shared file holds: $shared"
grep -q '^Width=800' <<<"$shared" || fail "the shared file holds: $shared"
cmp -s "$home/work/Wexo.ini" <(printf 'Note=\x1a\r\nLeft=10\r\nTop=32\r\nFontStyle=[fsBold,fsItalic]\r\n') ||
  fail "the working folder's file holds: $(od -c "$home/work/Wexo.ini")"
