#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# JOBS (default: the processors) is the builds' -j, how many fuzzers and how many tests run at
# once; OPTIMISED_CHECK=1 adds the optimised build with warnings as errors; TARVO_TIME_SCALE (a
# whole number, default 1) stretches the window runs' times and the per-test timeout for a slow
# or loaded machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/deps.sh fuzz

# The tree's own rules first: they take seconds and say exactly what is wrong.
python3 scripts/check_layers.py
python3 scripts/check_architecture.py --self-test
python3 scripts/check_architecture.py
scripts/check_format.sh

build=${BUILD_DIR:-build-test}
# A fresh test build, the fuzz build and the window runs take about 12 GB: a fuller disk fails
# them one by one, so say it first.
free_gb=$(($(df -Pk . | awk 'NR == 2 {print $4}') / 1024 / 1024))
if [ "$free_gb" -lt 12 ]; then
  echo "test.sh: only ${free_gb} GB free on this disk; a fresh build and run need about 12 GB" >&2
fi
jobs=${JOBS:-$(nproc)}
scale=${TARVO_TIME_SCALE:-1}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON -DTARVO_TESTS=ON -DTARVO_BENCH=ON -DTARVO_WERROR=ON
cmake --build "$build" -j "$jobs"

# With OPTIMISED_CHECK=1, also the optimised build scripts/run.sh makes, with warnings as errors:
# GCC's -O2 analyses warn of what the sanitized -O1 build never sees. It costs about 1,600
# processor-seconds (two minutes on 15 processors), which the default run leaves out.
if [ "${OPTIMISED_CHECK:-0}" = 1 ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TESTS=OFF \
    -DTARVO_WERROR=ON
  cmake --build build-release -j "$jobs"
fi

# The fuzz targets must still build with clang and libFuzzer, and survive a short run on their
# seed corpora (FUZZ_SECONDS each, JOBS at a time). They share the machine with the tests at the
# lowest priority: the window runs mostly wait on their drivers, and the fuzz build and runs take
# the processors they leave (an input gets 60 s, not 10, as a busy moment may hold it back).
mkdir -p "$build"
fuzz_log=$build/fuzz.log
(JOBS=$jobs FUZZ_TIMEOUT=60 nice -n 19 scripts/fuzz.sh >"$fuzz_log" 2>&1) &
fuzz_pid=$!

# Every test; their summary closes the output, after the fuzzing's.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
tests_status=0
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout $((600 * scale)) |
  tee "$build/ctest.log" || tests_status=$?
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?

echo
if [ "$fuzz_status" -ne 0 ]; then
  cat "$fuzz_log"
else
  grep '^fuzz: ' "$fuzz_log"
fi
echo
sed -n '/tests passed\|tests failed/,$p' "$build/ctest.log"
[ "$fuzz_status" -eq 0 ] || { echo "test.sh: fuzzing failed (log: $fuzz_log)" >&2; exit 1; }
[ "$tests_status" -eq 0 ] || { echo "test.sh: tests failed" >&2; exit 1; }
