#!/usr/bin/env bash
# Runs every test against a private Xvfb with GLX, which it starts and stops.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
source "$here/tools/xvfb.sh"

# Screen 1, of depth 8, offers the PseudoColor visual the colormap tests use.
# Without MIT-SHM: Mesa's software GLX, putting its frames through shared
# memory, corrupts the heap now and then when two threads of a program draw
# (about once in 100 to 300 runs of the two-thread test programs alone, in
# glXDestroyContext, XCloseDisplay or a thread's exit), which no debugger can
# help; through plain XPutImage it does not.
vorkel_start_xvfb -screen 1 640x480x8 +extension GLX -extension MIT-SHM
trap vorkel_stop_xvfb EXIT
echo "run_tests: Xvfb on $DISPLAY"
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
