#!/usr/bin/env bash
# Runs a real program for a few seconds alone and then under vorkel_batch
# --history, on a private Xvfb, and keeps for each run its stdout, stderr,
# exit status and a screenshot of the root window (in OUT), then compares
# them: stdout, exit status, the two screenshots (pixels that differ), the
# calls held in the history and the "Invalid context" errors in the log.
#   tools/compare_real.sh OUT SECONDS PROGRAM [ARGS...]
# A program still running after SECONDS is ended with SIGTERM, alone and
# under the debugger alike (there the program itself, not vorkel_batch, so
# that the status is the program's and it does not run on alone).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
if [ $# -lt 3 ]; then
    echo "usage: tools/compare_real.sh OUT SECONDS PROGRAM [ARGS...]" >&2
    exit 2
fi
out=$1 seconds=$2
shift 2
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "compare_real: SECONDS must be a whole number above 0, not '$seconds'" >&2
    exit 2
fi
mkdir -p "$out" || exit 2
# The runs start in OUT: a program named by a path relative to here gets
# its whole path.
if [[ $1 == */* && $1 != /* ]]; then
    program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    shift
    set -- "$program" "$@"
fi
rm -f "$out"/{alone,debugged}.{out,err,png,status} "$out/log.txt" "$out/history.calls"
source "$here/tools/xvfb.sh"
vorkel_start_xvfb +extension GLX || exit 1
trap vorkel_stop_xvfb EXIT

# The members of the process group of a run (its own: each run is started
# as a session of its own), without the one given.
Members() {
    local group=$1 except=$2 p
    for p in $(pgrep -g "$group"); do
        [ "$p" != "$except" ] && echo "$p"
    done
}

# run TAG FRONT COMMAND...: FRONT 1 when COMMAND is the front end, whose
# program is ended rather than itself.
run() {
    local tag=$1 front=$2
    shift 2
    (cd "$out" && exec setsid "$@" >"$tag.out" 2>"$tag.err") &
    local pid=$! i
    for ((i = 0; i < seconds * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    import -window root "$out/$tag.png" 2>/dev/null
    if [ "$front" = 1 ]; then
        kill -TERM $(Members "$pid" "$pid") 2>/dev/null
        for ((i = 0; i < 100; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    kill -TERM -- "-$pid" 2>/dev/null
    wait "$pid"
    echo "$tag exit $?" >"$out/$tag.status"
    # Nothing of the run outlives it.
    kill -KILL -- "-$pid" 2>/dev/null
}
run alone 0 "$@"
run debugged 1 "$build/bin/vorkel_batch" --log "$out/log.txt" --history "$out/history.calls" "$@"
cat "$out/alone.status" "$out/debugged.status"
cmp -s "$out/alone.out" "$out/debugged.out" && echo "stdout identical" || echo "stdout differs"
if [ -s "$out/alone.png" ] && [ -s "$out/debugged.png" ]; then
    pixels=$(compare -metric AE "$out/alone.png" "$out/debugged.png" /dev/null 2>&1)
    echo "screenshots: ${pixels:-?} pixels differ"
else
    echo "screenshots: missing"
fi
lines=0 calls=0 invalid=0
if [ -f "$out/history.calls" ]; then
    lines=$(wc -l <"$out/history.calls")
    calls=$(grep -c '^gl[A-Za-z0-9]*(' "$out/history.calls")
fi
[ -f "$out/log.txt" ] && invalid=$(grep -c 'Invalid context' "$out/log.txt")
echo "history lines: $lines, calls: $calls"
echo "Invalid context: $invalid"
