#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every symbol that an installed library defines for others to link against names
# something in namespace wexo, or is what the compiler emits for any C++ library:
# instantiations of the templates of the standard library and of Boost's headers
# (the store's change log) and the runtime's inline
# placement new and delete. A program's own global names can then never meet ours.
# Arguments: the installed library folder.
set -euo pipefail
libdir=${1:?usage: product-symbols-in-namespace.sh LIBRARY_FOLDER}

# Mangled prefixes: the entity's outermost scope comes first in a mangled name, so
# this is exact where the demangled text (with its return types) is not.
qualifiers='[VKRO]*'
wexo_entity="(N${qualifiers}|Z${qualifiers}N${qualifiers}|ZN${qualifiers})4wexo"
std_entity="((N${qualifiers}|ZN${qualifiers}|Z)?St|N${qualifiers}S[absiod]|N${qualifiers}9__gnu_cxx)"
boost_entity="(N${qualifiers}|ZN${qualifiers})5boost"
special='(T[VISTC]|GVZ?|TH|TW|Th?n?[0-9]+_|Tv[0-9n_]+|Tc[0-9hvn_]+)'
allowed="^(_Z${special}?(${wexo_entity}|${std_entity}|${boost_entity})"
# Placement new and delete, inline in <new>.
allowed+='|_ZnwmPv$|_ZnamPv$|_ZdlPvS_$|_ZdaPvS_$'
# The compiler's hidden references to the personality routine and typeinfo of unwinding.
allowed+='|DW\.ref\.'
# The linker's markers in a shared library, and its symbol versions.
allowed+='|_init$|_fini$|_edata$|_end$|__bss_start$|WEXO_[A-Z_]*[0-9.]+$)'

status=0
shopt -s nullglob
libraries=("$libdir"/*.a "$libdir"/*.so)
[ ${#libraries[@]} -gt 0 ] || { echo "No library in $libdir" >&2; exit 1; }
for library in "${libraries[@]}"; do
  # Lower-case types other than u, v and w are local to their object.
  names=$(nm --defined-only "$library" | awk 'NF == 3 && $2 ~ /^[A-Zuvw]$/ { print $3 }' |
    sed -E 's/^__odr_asan\.//' | sort -u)
  foreign=$(grep -Ev "$allowed" <<<"$names" || true)
  if [ -n "$foreign" ]; then
    echo "$(basename "$library") defines names outside namespace wexo:" >&2
    c++filt <<<"$foreign" | sed 's/^/  /' >&2
    status=1
  fi
done
exit $status
