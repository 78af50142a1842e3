# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the tests that hold a lock while wexo-param runs: they go on once it waits.

fail() {
  echo "$*" >&2
  exit 1
}

# Waits until /proc/locks shows an flock that is waited for and matches the extended
# regular expression (after the "->" that marks a waiter); fails after five seconds.
await_lock_waiter() {
  local waiting="-> FLOCK +ADVISORY +WRITE +$1" tries
  for ((tries = 0; tries < 100; tries++)); do
    grep -Eq -- "$waiting" /proc/locks && return
    sleep 0.05
  done
  fail "wexo-param never waited for the lock ($1): $(cat /proc/locks)"
}
