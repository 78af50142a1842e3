#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make package` as Debian sees it: the package that CPack builds from this build
# is named as Debian names it, holds the program, its desktop entry, icons, manual
# page, copyright and changelog under /usr and nothing else, depends on what the
# binary links, and lintian finds neither errors nor warnings in it.
# Arguments: cpack, build folder, version, work folder.
set -euo pipefail
cpack=$1
build=$2
version=$3
work=$4

fail() {
  echo "$*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
log=$("$cpack" --config "$build/CPackConfig.cmake" -B "$work" 2>&1) || fail "cpack failed: $log"
package="$work/wexo_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || fail "no $package; cpack made: $(ls "$work")"

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = wexo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
case ", $(field Depends)," in
*", libqt6widgets6 "*) ;;
*) fail "Depends names no Qt: $(field Depends)" ;;
esac

root="$work/root"
dpkg-deb --extract "$package" "$root"
theme=usr/share/icons/hicolor
expected=$(
  printf '%s\n' usr/bin/Wexo usr/bin/wexo-param usr/share/applications/wexo.desktop \
    usr/share/doc/wexo/copyright usr/share/doc/wexo/changelog.gz \
    usr/share/man/man1/Wexo.1.gz usr/share/man/man1/wexo-param.1.gz \
    "$theme/scalable/apps/wexo.svg"
  for size in 16 24 32 48 64 128 256; do echo "$theme/${size}x$size/apps/wexo.png"; done
)
actual=$(cd "$root" && find . -type f -printf '%P\n')
[ "$(sort <<<"$expected")" = "$(sort <<<"$actual")" ] ||
  fail "The package holds other files than expected:
$(diff <(sort <<<"$expected") <(sort <<<"$actual"))"
for program in Wexo wexo-param; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done

entry="$root/usr/share/applications/wexo.desktop"
complaints=$(desktop-file-validate "$entry" 2>&1) || fail "$complaints"
[ -z "$complaints" ] || fail "$complaints"
grep -qx 'Exec="/usr/bin/Wexo"' "$entry" || fail "the entry does not start /usr/bin/Wexo: $(grep Exec "$entry")"
grep -qx 'Icon=wexo' "$entry" || fail "the entry names another icon: $(grep Icon "$entry")"
for page in Wexo wexo-param; do
  man -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 | grep -q '^NAME' || fail "the manual page $page.1 does not read"
done

# Checks whose findings lintian reports as information stay out of this verdict.
report=$(lintian --fail-on error,warning "$package" 2>&1) || fail "lintian: $report"
