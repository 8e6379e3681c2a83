#!/usr/bin/env bash
# Builds the benchmarks (bench/) in Release and prints one table: for every row, our time
# against each reference measured in the same program. Each program runs ROUNDS times (default
# 5), the programs taking turns, and a row's ratio is the median of its per-round ratios, so a
# busy machine moves the ratios less than the times. Below 1 we are faster. Each row also shows
# the range of our time and of the ratio over the rounds, and the table ends with the load
# average.
# Usage: scripts/bench.sh [program...]   (default: every bench_* program; e.g. draw stream)
# A program's variants (bench_<name>.<variant>: the same source over other builds of our
# libraries) run with it, and their rows pair with its rows by name.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

build=${BENCH_BUILD_DIR:-build-bench}
rounds=${ROUNDS:-5}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVO_BENCH=ON -DTARVO_TESTS=OFF \
  >/dev/null
if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for source in bench/bench_*.cpp; do
    programs+=("$(basename "$source" .cpp | sed 's/^bench_//')")
  done
fi
targets=()
for p in "${programs[@]}"; do targets+=("bench_$p"); done
cmake --build "$build" -j "${BUILD_JOBS:-3}" --target "${targets[@]}"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
for round in $(seq 1 "$rounds"); do
  for p in "${programs[@]}"; do
    # A program's variants (bench_<name>.<variant>, built with it) run beside it.
    for exe in "$build/bench/bench_$p" "$build/bench/bench_$p".*; do
      [ -x "$exe" ] || continue
      name=$(basename "$exe")
      "$exe" --benchmark_format=json --benchmark_out_format=json \
        --benchmark_out="$out/$name.$round.json" >/dev/null 2>"$out/$name.$round.err" || {
        cat "$out/$name.$round.err" >&2
        exit 1
      }
    done
  done
done

python3 - "$out" <<'PY'
import collections, glob, json, statistics, sys
times = collections.defaultdict(lambda: collections.defaultdict(dict))  # row -> side -> round
errors = []
for path in sorted(glob.glob(sys.argv[1] + "/*.json")):
    rnd = path.rsplit(".", 2)[-2]
    for b in json.load(open(path))["benchmarks"]:
        if b.get("error_occurred"):
            errors.append(f"{b['name']}: {b.get('error_message')}")
            continue
        row, _, side = b["name"].partition("/")
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
        times[row][side][rnd] = b["real_time"] * unit
print(f"{'work':<28}{'ours (median)':>15}{'ours (range)':>20}  {'reference':<14}{'ref (median)':>14}"
      f"{'ours/ref':>10}{'ratio range':>14}")
for row, sides in times.items():
    ours = sides.get("ours", {})
    for side, ref in sides.items():
        if side == "ours":
            continue
        ratios = [ours[r] / ref[r] for r in ours if r in ref and ref[r] > 0]
        if not ratios:
            continue
        spread = f"{min(ours.values()) * 1e3:.3f}-{max(ours.values()) * 1e3:.3f} ms"
        print(f"{row:<28}{statistics.median(ours.values()) * 1e3:>12.3f} ms{spread:>20}  {side:<14}"
              f"{statistics.median(ref.values()) * 1e3:>11.3f} ms{statistics.median(ratios):>9.2f}x"
              f"{f'{min(ratios):.2f}-{max(ratios):.2f}x':>14}")
print("load average:", " ".join(open("/proc/loadavg").read().split()[:3]))
for e in errors:
    print("ERROR", e, file=sys.stderr)
sys.exit(1 if errors else 0)
PY
