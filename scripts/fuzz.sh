#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*.cpp) with clang and libFuzzer into build-fuzz, then runs them,
# JOBS at a time (default: the processors; also the build's -j), each for FUZZ_SECONDS seconds
# (default 30) on a copy of its checked-in corpus
# (fuzz/corpus/<target>/; what a run finds is never written back there). Fails when a target
# does not build or a run ends on a crash, a sanitizer report, a leak or a timeout; the input
# that did it is kept under build-fuzz/findings/<target>/.
# Usage: scripts/fuzz.sh [target...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
# How long one input may run (FUZZ_TIMEOUT seconds, default 10) before it counts as a hang.
timeout=${FUZZ_TIMEOUT:-10}
# A fixed seed makes a short run repeat the same inputs on every machine, so what fails in CI
# fails here too; FUZZ_SEED=0 lets libFuzzer pick one for an exploring run.
seed=${FUZZ_SEED:-1}
jobs=${JOBS:-$(nproc)}

scripts/deps.sh fuzz
cmake -S . -B build-fuzz -G Ninja -DFUZZ=ON -DTARVO_TESTS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$jobs"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Files the targets write for themselves go there too.
mkdir -p "$work/tmp"
export TMPDIR=$work/tmp
findings=build-fuzz/findings
rm -rf "$findings"

# Undefined behaviour stops the run like a crash does.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

for target in "${targets[@]}"; do
  program=build-fuzz/fuzz/fuzz_$target
  [ -x "$program" ] || { echo "fuzz: no target $target" >&2; exit 1; }
  mkdir -p "$work/$target/corpus" "$work/$target/findings"
  if [ -d "fuzz/corpus/$target" ]; then
    cp -R "fuzz/corpus/$target/." "$work/$target/corpus/"
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  # Each run leaves its exit status beside its log: the runs end in any order.
  (
    status=0
    "$program" -seed="$seed" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$target/findings/" "$work/$target/corpus" \
      >"$work/$target/log" 2>&1 || status=$?
    echo "$status" >"$work/$target/status"
  ) &
done
wait

failed=()
for target in "${targets[@]}"; do
  if [ "$(cat "$work/$target/status")" = 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
    echo "fuzz: $target passed (${runs:-?} runs in ${seconds}s)"
  else
    failed+=("$target")
    mkdir -p "$findings/$target"
    cp -R "$work/$target/findings/." "$findings/$target/"
    cp "$work/$target/log" "$findings/$target/log"
    echo "fuzz: $target FAILED; input and log in $findings/$target/" >&2
    grep -m 20 -E 'ERROR|SUMMARY|runtime error|#[0-9]+ 0x' "$work/$target/log" >&2 || true
  fi
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
echo "fuzz: all ${#targets[@]} targets passed"
