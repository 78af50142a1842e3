#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed shared store is found by its SONAME, a program built against it
# needs it by that name, and its public version WEXO_<major> holds of namespace wexo
# only what the installed headers mark for export. Everything else it exports has the
# private version of its release, for this project's own programs, and a program built
# against the headers needs none of that.
# Arguments: library folder, include folder, major version, a program linked against it.
set -euo pipefail
libdir=$1
includedir=$2
major=$3
program=$4
soname=libwexo-parameter-store.so.$major
status=0
fail() {
  echo "$*" >&2
  status=1
}

library=$(readlink -f "$libdir/libwexo-parameter-store.so")
readelf -d "$library" | grep -Fq "Library soname: [$soname]" ||
  fail "$library does not carry the SONAME $soname"
[ "$(readlink -f "$libdir/$soname")" = "$library" ] || fail "$libdir/$soname does not lead to $library"
readelf -d "$program" | grep -Fq "Shared library: [$soname]" || fail "$program does not need $soname"
# Thread-local state of the static model would mark the library STATIC_TLS, which a program
# that loads it late (dlopen, a plug-in) may be refused.
if readelf -d "$library" | grep -E '\(FLAGS\)' | grep -Fq STATIC_TLS; then
  fail "$library is marked STATIC_TLS: it holds thread-local state of the initial-exec model"
fi

# The names that the headers export: WEXO_EXPORT classes, error classes and functions.
public=$(cat "$includedir"/wexo/*.h |
  sed -nE 's/.*class WEXO_EXPORT ([A-Za-z_0-9]+).*/\1/p
           s/^WEXO_DECLARE_ERROR_CLASS\(([A-Za-z_0-9]+),.*/\1/p
           s/^WEXO_EXPORT [^(]*[ *&]([A-Za-z_0-9]+)\(.*/\1/p' | sort -u)
[ -n "$public" ] || fail "No exported name in $includedir/wexo"
entity="wexo::($(paste -sd '|' <<<"$public"))"
# Demangled, an exported name of ours is the entity itself, its typeinfo or vtable,
# or a function whose return type comes first.
public_version=WEXO_$major
private_version=WEXO_PRIVATE_$(readlink "$libdir/$soname" | sed 's/^libwexo-parameter-store\.so\.//')
exported=$(nm -DC --defined-only "$library" | cut -d ' ' -f 3- | grep -F "@@$public_version" |
  sed "s/@@$public_version\$//" |
  grep -Ev "^((typeinfo|typeinfo name|vtable) for )?([^ ]+ )?${entity}(\[|\(|::|$)" || true)
[ -z "$exported" ] || fail "$library exports as $public_version names the headers do not:
$exported"
unversioned=$(nm -D --defined-only "$library" | awk '{ print $3 }' |
  grep -Ev "@@($public_version|$private_version)\$" | grep -vx "$public_version\|$private_version" || true)
[ -z "$unversioned" ] || fail "$library exports names of neither $public_version nor $private_version:
$unversioned"
private=$(nm -D --undefined-only "$program" | grep -F "@$private_version" || true)
[ -z "$private" ] || fail "$program, built against the headers, needs private names:
$private"
exit $status
