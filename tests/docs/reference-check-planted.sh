#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The reference check lets pass only the declarations that need no words, and names
# the others.
set -euo pipefail
root=${1:?usage: reference-check-planted.sh PROJECT_ROOT [DOXYGEN]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/include/wexo"
cat >"$work/include/wexo/Planted.h" <<'HEADER'
/// \file
/// A planted header.
namespace wexo {
/// A planted class.
class TPlanted {
public:
    /// A planted object.
    TPlanted();
    TPlanted(const TPlanted&) = delete;
    int Count() const { return count_; }
    int Undocumented() const;

private:
    int count_ = 0;
};
} // namespace wexo
HEADER

if report=$("$root/tests/docs/reference-documents-declarations.py" "$root" "$work/include" \
  "$work/docs" "${2:-doxygen}" 2>&1); then
  echo "The reference check passed an undocumented declaration" >&2
  exit 1
fi
grep -q 'Member Undocumented() const (function) of class wexo::TPlanted' <<<"$report" ||
  { echo "Not reported: Undocumented(); got: $report" >&2; exit 1; }
if [ "$(grep -c 'warning\|Member' <<<"$report")" != 1 ]; then
  echo "Reported more than Undocumented(): $report" >&2
  exit 1
fi
