#!/bin/sh
# Runs a test program as an unprivileged user when CI runs as root (permissions do not stop root),
# and fails if any of the chosen tests was skipped rather than run.
set -u
if [ "$(id -u)" -eq 0 ]; then
  set -- setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
fi
output=$(TMPDIR=/tmp HOME=/tmp "$@" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || exit "$status"
if printf '%s\n' "$output" | grep -q '^\[  SKIPPED \]'; then
  echo "run_unprivileged: tests were skipped instead of run" >&2
  exit 1
fi
if ! printf '%s\n' "$output" | grep -q '^\[  PASSED  \] [1-9]'; then
  echo "run_unprivileged: no test ran" >&2
  exit 1
fi
