#!/usr/bin/env bash
# Runs every test against a private Xvfb with GLX, which it starts and stops.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
source "$here/tools/xvfb.sh"

vorkel_start_xvfb +extension GLX
trap vorkel_stop_xvfb EXIT
echo "run_tests: Xvfb on $DISPLAY"
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
