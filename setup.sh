#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vorkel and builds it: installs the Debian
# packages the project uses, configures and builds, and installs the programs
# (under /usr/local) and the runtime tree (/usr/local/Vorkel).  Running it
# again is quick and changes nothing.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${VORKEL_BUILD:-$here/build}
prefix=${VORKEL_PREFIX:-/usr/local}

packages=(
  build-essential cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxt-dev libxmu-dev libxpm-dev libmotif-dev
  libgl-dev libglx-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libegl-dev freeglut3-dev libsdl2-dev
  man-db xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick
  xfonts-base xfonts-75dpi xfonts-100dpi
)

sudo=
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DPython3_EXECUTABLE=/usr/bin/python3
fi
cmake --build "$build"

# Install only what changed (cmake reports the rest as up to date).
$sudo cmake --install "$build" > "$build/install.log"
grep -v 'Up-to-date' "$build/install.log" || true
echo "setup: done (build in $build, programs in $prefix/bin, runtime files in /usr/local/Vorkel)"
