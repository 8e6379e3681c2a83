#!/usr/bin/env bash
# Runs a command while every processor is kept busy by another load, as a loaded CI machine
# would be: LOAD busy loops (default: one per processor) at the command's own priority, ended
# with the command. The window runs must pass under it, e.g.
#   scripts/load.sh ctest --test-dir build-test -L window --output-on-failure
# Usage: scripts/load.sh COMMAND [ARG...]   (exits with the command's status)
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: scripts/load.sh COMMAND [ARG...]" >&2; exit 2; }

loops=()
stop() {
  [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq "${LOAD:-$(nproc)}"); do
  sh -c 'while :; do :; done' &
  loops+=($!)
done
echo "load.sh: ${#loops[@]} busy loops while: $*" >&2
status=0
"$@" || status=$?
exit "$status"
