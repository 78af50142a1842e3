# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the tests of writers that share one file: those that hold a lock while
# wexo-param runs go on once it waits, and those of many writers start them all at once.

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

# run_at_once WRITER...: each writer, a command line split at its blanks, in the background
# at the same time; fails when any of them fails.
run_at_once() {
  local writer pid pids=()
  for writer in "$@"; do
    # shellcheck disable=SC2086 # a writer's words are its command and its arguments
    $writer &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || fail "a writer failed while the others ran"
  done
}
