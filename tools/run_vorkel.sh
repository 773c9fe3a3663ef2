#!/usr/bin/env bash
# Runs the debugger on an application (torus_check by default).
#
# With a display (DISPLAY set) this is the Motif debugger, vorkel_ui.  On a
# machine without one, a private Xvfb is started and the application runs
# under the headless front end, vorkel_batch: its messages go to the
# standard output and the call history to NAME.calls.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
if [ $# -eq 0 ]; then
  set -- torus_check
fi
# The installed programs, or those of the build tree.
bin=/usr/local/bin
if [ ! -x "$bin/vorkel_ui" ]; then
  bin=$build/bin
  export KORU_Vorkel_HOME=${KORU_Vorkel_HOME:-$build/home}
  export KORU_Vorkel_LIBRARY=${KORU_Vorkel_LIBRARY:-$build/lib/libvorkelgl.so}
fi
export PATH="$bin:$PATH"

if [ -n "${DISPLAY:-}" ]; then
  exec "$bin/vorkel_ui" "$@"
fi

source "$here/tools/xvfb.sh"
vorkel_start_xvfb +extension GLX
trap vorkel_stop_xvfb EXIT
name=$(basename "$1")
echo "run_vorkel: no DISPLAY; running $* under vorkel_batch on a private Xvfb ($DISPLAY)" >&2
status=0
"$bin/vorkel_batch" --log stdout --history "$name.calls" -- "$@" || status=$?
echo "run_vorkel: the call history is in $name.calls ($(wc -l < "$name.calls") lines)" >&2
exit $status
