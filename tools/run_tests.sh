#!/usr/bin/env bash
# Runs every test against a private Xvfb with GLX, which it starts and stops.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
source "$here/tools/xvfb.sh"

# Screen 1, of depth 8, offers the PseudoColor visual the colormap tests use.
vorkel_start_xvfb -screen 1 640x480x8 +extension GLX
trap vorkel_stop_xvfb EXIT
echo "run_tests: Xvfb on $DISPLAY"
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
