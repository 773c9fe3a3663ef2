#!/usr/bin/env bash
# Traces a real program for a few seconds under vorkel_batch, on a private
# Xvfb, with the tests' frame capture beside the library, builds the trace
# with the README's command, replays it under the capture and compares
# every frame (a checksum of its pixels and of the floating-point state at
# each swap, and the last frame byte for byte).  The traced run, not a run
# alone, is the reference, so that a program that animates by the clock
# compares too.  The files stay in OUT.
#   tools/replay_real.sh OUT SECONDS PROGRAM [ARGS...]
# A big trace takes minutes and gigabytes to compile.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
if [ $# -lt 3 ]; then
    echo "usage: tools/replay_real.sh OUT SECONDS PROGRAM [ARGS...]" >&2
    exit 2
fi
out=$1 seconds=$2
shift 2
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "replay_real: SECONDS must be a whole number above 0, not '$seconds'" >&2
    exit 2
fi
frame=$build/lib/libtorus_frame.so
[ -f "$frame" ] || { echo "replay_real: no $frame (ninja -C build torus_frame)" >&2; exit 2; }
mkdir -p "$out" || exit 2
# The runs start in OUT: a program named by a path relative to here gets
# its whole path.
if [[ $1 == */* && $1 != /* ]]; then
    program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    shift
    set -- "$program" "$@"
fi
out=$(cd "$out" && pwd)
rm -f "$out"/{traced,replay}.{sums,ppm} "$out"/program.trace* "$out/program.replay"
source "$here/tools/xvfb.sh"
vorkel_start_xvfb +extension GLX || exit 1
trap vorkel_stop_xvfb EXIT
export KORU_Vorkel_TRACE_HEADER="$build/home/code/VorkelMainHeader.c"
export KORU_Vorkel_TRACE_TRAILER="$build/home/code/VorkelMainTrailer.c"
export KORU_Vorkel_INCLUDE="$build/home/code/VorkelInclude.h"

# The program, not vorkel_batch, is ended after SECONDS (each run is a
# session of its own), so that the trace gets its tail.
(cd "$out" && KORU_TEST_FRAME="$out/traced.ppm" KORU_TEST_FRAME_SUMS="$out/traced.sums" LD_PRELOAD="$frame" \
    exec setsid "$build/bin/vorkel_batch" --trace program.trace "$@" >traced.out 2>traced.err) &
pid=$!
for ((i = 0; i < seconds * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
for p in $(pgrep -g "$pid"); do
    [ "$p" != "$pid" ] && kill -TERM "$p" 2>/dev/null
done
wait "$pid"
status=$?
touch "$out/traced.sums"
echo "traced: exit $status, $(wc -l <"$out/traced.sums") frames, trace of $(du -h "$out/program.trace" 2>/dev/null | cut -f1)"
kill -KILL -- "-$pid" 2>/dev/null

[ -s "$out/program.trace" ] || { echo "replay_real: no trace was written (see $out/traced.err)" >&2; exit 1; }
(cd "$out" && cc -x c program.trace -o program.replay -lGL -lX11 -lm) || { echo "replay_real: the trace does not build" >&2; exit 1; }
(cd "$out" && KORU_TEST_FRAME="$out/replay.ppm" KORU_TEST_FRAME_SUMS="$out/replay.sums" LD_PRELOAD="$frame" \
    ./program.replay >replay.out 2>replay.err)
status=$?
touch "$out/replay.sums"
echo "replay: exit $status, $(wc -l <"$out/replay.sums") frames"
status=0
traced=$(wc -l <"$out/traced.sums") replayed=$(wc -l <"$out/replay.sums")
if cmp -s "$out/traced.sums" "$out/replay.sums"; then
    echo "every frame identical"
elif [ "$traced" -eq $((replayed + 1)) ] && cmp -s <(head -n "$replayed" "$out/traced.sums") "$out/replay.sums"; then
    echo "every frame identical; the traced run's last swap ($traced) is not in the trace"
else
    first=$(diff "$out/traced.sums" "$out/replay.sums" | sed -n 's/^[<>] swap \([0-9]*\) .*/\1/p' | head -1)
    echo "frames differ from swap ${first:-?} on"
    status=1
fi
# The program may be ended between the capture of a frame and the trace of
# its swap: that frame is not in the trace.
swapOf() { sed -n '2s/^# swap //p' "$1" 2>/dev/null; }
if [ -e "$out/traced.ppm" ]; then
    if [ "$(swapOf "$out/traced.ppm")" != "$(swapOf "$out/replay.ppm")" ]; then
        echo "the last frame of the traced run (swap $(swapOf "$out/traced.ppm")) is not in the trace"
    elif cmp -s "$out/traced.ppm" "$out/replay.ppm"; then
        echo "the last frame identical"
    else
        echo "the last frame differs"
        status=1
    fi
fi
exit $status
