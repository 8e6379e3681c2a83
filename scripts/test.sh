#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/deps.sh fuzz

# The tree's own rules first: they take seconds and say exactly what is wrong.
python3 scripts/check_layers.py
scripts/check_format.sh

build=${BUILD_DIR:-build-test}
# A fresh test build, the fuzz build and the window runs take about 12 GB: a fuller disk fails
# them one by one, so say it first.
free_gb=$(($(df -Pk . | awk 'NR == 2 {print $4}') / 1024 / 1024))
if [ "$free_gb" -lt 12 ]; then
  echo "test.sh: only ${free_gb} GB free on this disk; a fresh build and run need about 12 GB" >&2
fi
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON -DTARVO_TESTS=ON -DTARVO_BENCH=ON -DTARVO_WERROR=ON
cmake --build "$build" -j "$jobs"

# The fuzz targets must still build with clang and libFuzzer, and survive a short run on their
# seed corpora (FUZZ_SECONDS each, all at once).
BUILD_JOBS=$jobs scripts/fuzz.sh

# Every test, last, so its summary closes the output.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
