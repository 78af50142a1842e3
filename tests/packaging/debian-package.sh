#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as `make package` builds them, seen as Debian sees them: each is
# named as Debian names it, comes from the source package wexo, the binaries with -dbgsym packages,
# and holds exactly its files under /usr; the library's packages are Multi-Arch: same;
# the program's depends on the library's, on a font with the window's Japanese glyphs
# and on what the binaries link, the -dev package on the library's exact version;
# wexo-param runs
# on the library's package; the binaries carry Debian's hardening; the desktop entry
# and the AppStream metainfo validate and name each other; the manual pages read;
# lintian --pedantic finds nothing to report.
# Arguments: folder of the packages that tools/build-debian-packages.sh built, version,
# the folder of this build's public headers, then the sources of the window's and the
# font dialog's captions (.ui and .cpp files).
# Each grep in a pipe reads all its input: grep -q would end the pipe early.
set -euo pipefail
packages=$1
version=$2
public_headers=$3
shift 3
caption_sources=("$@")

fail() {
  echo "$*" >&2
  exit 1
}

architecture=$(dpkg --print-architecture)
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
program="$packages/wexo_${version}_$architecture.deb"
runtime="$packages/libwexo-parameter-store1_${version}_$architecture.deb"
development="$packages/libwexo-parameter-store-dev_${version}_$architecture.deb"
for package in "$program" "$runtime" "$development" \
  "$packages"/{wexo,libwexo-parameter-store1}-dbgsym_"${version}_$architecture.deb"; do
  [ -f "$package" ] || fail "no $package; the folder holds: $(ls "$packages")"
done

field() { dpkg-deb --field "$1" "$2"; }
for package in "$runtime" "$development"; do
  [ "$(field "$package" Source)" = wexo ] || fail "$(basename "$package") is not built from wexo"
  [ "$(field "$package" Multi-Arch)" = same ] || fail "$(basename "$package") is not Multi-Arch: same"
done
# expect_field PACKAGE FIELD PATTERN: the field, between ", " and ",", holds the pattern.
expect_field() {
  case ", $(field "$1" "$2")," in
  *", $3"[\ ,]*) ;;
  *) fail "$(basename "$1"): $2 holds no \"$3\": $(field "$1" "$2")" ;;
  esac
}
expect_field "$program" Depends "libwexo-parameter-store1 (= $version)"
expect_field "$program" Depends "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic"
expect_field "$program" Depends "libqt6widgets6"
# GIO, through which the program for the parameter file starts.
expect_field "$program" Depends "libglib2.0-0"
expect_field "$program" Recommends xdg-utils

# A system with no Japanese font shows every caption as boxes. The first font package
# that apt takes for the program's dependency, and any other one installed here, has a
# font with every character of the captions (fontconfig's view).
characters=$(python3 - "${caption_sources[@]}" <<'END'
import re, sys
texts = []
for source in sys.argv[1:]:
    text = open(source, encoding="utf-8").read()
    texts += re.findall(r"<string>([^<]*)</string>" if source.endswith(".ui") else r'"([^"\n]*)"', text)
print(" ".join(sorted({f"{ord(c):x}" for t in texts for c in t if ord(c) > 127})))
END
)
[ -n "$characters" ] || fail "no caption with a Japanese character in ${caption_sources[*]}"
covering=$(fc-list ":charset=$characters" file | sed 's/: *$//')
for font_package in fonts-ipafont-gothic fonts-noto-cjk fonts-vlgothic; do
  files=$(dpkg -L "$font_package" 2>/dev/null) || {
    [ "$font_package" != fonts-ipafont-gothic ] ||
      fail "fonts-ipafont-gothic, the font apt installs, is not installed here"
    continue
  }
  grep -qxFf <(echo "$covering") <<<"$files" ||
    fail "no font of $font_package has every character of the captions"
done
expect_field "$development" Depends "libwexo-parameter-store1 (= $version)"
expect_field "$runtime" Depends libc6
[ "$(dpkg-deb --info "$runtime" shlibs)" = \
  "libwexo-parameter-store 1 libwexo-parameter-store1 (>= $version)" ] ||
  fail "the library's shlibs: $(dpkg-deb --info "$runtime" shlibs)"

root="$packages/root"
rm -rf "$root"
# expect_files PACKAGE FILE...: the package holds these files and links and no others.
expect_files() {
  local package=$1 name
  shift
  name=$(field "$package" Package)
  mkdir -p "$root/$name"
  dpkg-deb --extract "$package" "$root/$name"
  local expected actual
  expected=$(printf '%s\n' "$@" usr/share/doc/"$name"/{copyright,changelog.gz} | sort)
  actual=$(cd "$root/$name" && find . ! -type d -printf '%P\n' | sort)
  [ "$expected" = "$actual" ] || fail "$name holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual"))"
}
theme=usr/share/icons/hicolor
icons=("$theme/scalable/apps/wexo.svg")
for size in 16 24 32 48 64 128 256; do icons+=("$theme/${size}x$size/apps/wexo.png"); done
expect_files "$program" usr/bin/Wexo usr/bin/wexo usr/bin/wexo-param \
  usr/share/applications/example.wexo.wexo.desktop \
  usr/share/metainfo/example.wexo.wexo.metainfo.xml \
  usr/share/man/man1/{Wexo,wexo,wexo-param}.1.gz "${icons[@]}"
library=usr/lib/$triplet/libwexo-parameter-store.so
expect_files "$runtime" "$library.1" "$library.1.0.0"
mapfile -t headers < <(cd "$public_headers" && find wexo -name '*.h' -printf 'usr/include/%p\n')
expect_files "$development" "$library" usr/lib/"$triplet"/pkgconfig/wexo-parameter-store.pc \
  "${headers[@]}" \
  usr/lib/"$triplet"/cmake/WexoParameterStore/WexoParameterStore{Config,ConfigVersion,Targets,Targets-none}.cmake

wexo="$root/wexo"
[ "$(readlink "$wexo/usr/bin/wexo")" = Wexo ] || fail "usr/bin/wexo does not lead to Wexo"
for command in Wexo wexo-param; do
  [ -x "$wexo/usr/bin/$command" ] || fail "usr/bin/$command is not executable"
done
# The program and the command for scripts run on the packaged library, and a fixed
# library reaches them; the program also uses the layers inside it, of its own release.
for command in Wexo wexo-param; do
  readelf --dynamic "$wexo/usr/bin/$command" |
    grep -F 'Shared library: [libwexo-parameter-store.so.1]' >/dev/null ||
    fail "$command does not link the library's package"
done
nm --dynamic --undefined-only "$wexo/usr/bin/Wexo" | grep -F "@WEXO_PRIVATE_$version" >/dev/null ||
  fail "Wexo takes nothing of the layers from the library"
LD_LIBRARY_PATH="$root/libwexo-parameter-store1/usr/lib/$triplet" "$wexo/usr/bin/wexo-param" --help |
  grep wexo-param >/dev/null || fail "wexo-param --help does not answer"
for binary in "$wexo/usr/bin/Wexo" "$wexo/usr/bin/wexo-param" \
  "$root/libwexo-parameter-store1/$library.1.0.0"; do
  readelf --dynamic "$binary" | grep 'FLAGS.*BIND_NOW' >/dev/null || fail "$binary is not linked with -z now"
  readelf --section-headers "$binary" | grep -E ' \.comment | \.note ' >/dev/null &&
    fail "$binary keeps sections that Debian strips"
done
nm --dynamic --undefined-only "$wexo/usr/bin/Wexo" | grep '__[a-z]*_chk@' >/dev/null ||
  fail "Wexo calls no fortified function: not built with _FORTIFY_SOURCE"

entry="$wexo/usr/share/applications/example.wexo.wexo.desktop"
complaints=$(desktop-file-validate "$entry" 2>&1) || fail "$complaints"
[ -z "$complaints" ] || fail "$complaints"
for line in 'Exec="/usr/bin/Wexo"' Icon=wexo StartupWMClass=Wexo; do
  grep -qx "$line" "$entry" || fail "the desktop entry has no $line"
done
# Besides the metainfo on its own, the tree: the desktop entry it launches and the icon.
for check in "validate --pedantic $wexo/usr/share/metainfo/example.wexo.wexo.metainfo.xml" \
  "validate-tree $wexo"; do
  # shellcheck disable=SC2086 # the check is words
  report=$(appstreamcli $check --no-net 2>&1) || fail "appstreamcli $check: $report"
done

for page in Wexo wexo wexo-param; do
  man -l "$wexo/usr/share/man/man1/$page.1.gz" 2>&1 | grep '^OPTIONS' >/dev/null ||
    fail "the manual page $page(1) does not read"
done

# Every tag lintian knows, down to the pedantic ones, counts, on everything the build
# made, the -dbgsym packages too; the packages override none (debian/*.lintian-overrides
# would say why).
report=$(lintian --pedantic --info --fail-on error,warning,info,pedantic \
  "$packages/wexo_${version}_$architecture.changes" 2>&1) || fail "lintian: $report"
