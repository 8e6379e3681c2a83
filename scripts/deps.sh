#!/usr/bin/env bash
# Installs the Debian packages the build needs: with apt-get when root, else prints the command.
# Usage: scripts/deps.sh [test|fuzz]   ("test" adds what the test run needs, "fuzz" clang with
# its libFuzzer runtime)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core
  libboost-dev zlib1g-dev libpng-dev libjpeg-dev libpugixml-dev
  libvorbisidec-dev libopenal-dev
  libgl-dev libegl-dev libgl1-mesa-dri
)
if [ "${1:-}" = "test" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libcereal-dev libpixman-1-dev libvorbis-dev xvfb xauth xdotool x11-apps python3 clang-format)
elif [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
