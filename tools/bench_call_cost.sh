#!/usr/bin/env bash
# The cost of an intercepted call: the same program with and without the
# library, the library running with every output off.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
n=${1:-1000000}
if [ -z "${DISPLAY:-}" ]; then
  source "$here/tools/xvfb.sh"
  vorkel_start_xvfb +extension GLX
  trap vorkel_stop_xvfb EXIT
fi
echo "without the library: $("$build/bin/bench_call_cost" "$n")"
echo "with the library:    $("$build/bin/mini_ui" "$build/lib/libvorkelgl.so" "" run "$build/bin/bench_call_cost" "$n" | grep 'per call')"
