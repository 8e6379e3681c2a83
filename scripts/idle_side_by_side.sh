#!/usr/bin/env bash
# Compares builds' processor use in the untouched main menu side by side: each build measured
# RUNS times (default 3) at once, over SECONDS_EACH seconds (default 30), every run under the
# same load as the others. Runs taken one after another differ by about half a per cent of a
# core, as much as the changes they are meant to compare.
# Usage: scripts/idle_side_by_side.sh 2d|3d BUILD_DIR [BUILD_DIR ...]
# Each build folder holds main/findwell and tools/democontent/democontent, as a build tree does.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n '2,7p' "$0"; exit 2; }
mode=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=0
for build in "$@"; do
  for run in $(seq 1 "${RUNS:-3}"); do
    i=$((i + 1))
    (BUILD_DIR=$build NO_BUILD=1 PARTS=menu UNFOCUSED=0 SECONDS_EACH=${SECONDS_EACH:-30} \
      scripts/idle_cpu.sh "$mode" | sed "s|^|$build run $run: |" >"$out/$i") &
    # Apart, so that the programs do not start in the same instant.
    sleep 2
  done
done
wait
cat "$out"/* | sort
