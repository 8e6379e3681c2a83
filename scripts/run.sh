#!/usr/bin/env bash
# Builds the game and the font tool and runs the game on the bundled demo content.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/main/findwell" "$@"
