#!/usr/bin/env bash
# Runs a real program for a few seconds alone and then under vorkel_batch
# --history, on a private Xvfb, and keeps for each run its stdout, stderr,
# exit status and a screenshot of the root window (in OUT).
#   tools/compare_real.sh OUT SECONDS PROGRAM [ARGS...]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
out=$1 seconds=$2
shift 2
mkdir -p "$out"
source "$here/tools/xvfb.sh"
vorkel_start_xvfb +extension GLX
trap vorkel_stop_xvfb EXIT
run() {
    local tag=$1
    shift
    (cd "$out" && exec "$@" >"$tag.out" 2>"$tag.err") &
    local pid=$!
    sleep "$seconds"
    import -window root "$out/$tag.png" 2>/dev/null
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    echo "$tag exit $?" >"$out/$tag.status"
}
run alone "$@"
run debugged "$build/bin/vorkel_batch" --log "$out/log.txt" --history "$out/history.calls" "$@"
cat "$out/alone.status" "$out/debugged.status"
cmp -s "$out/alone.out" "$out/debugged.out" && echo "stdout identical" || echo "stdout differs"
echo "history lines: $(wc -l <"$out/history.calls" 2>/dev/null || echo 0)"
echo "Invalid context: $(grep -c 'Invalid context' "$out/log.txt" 2>/dev/null || echo 0)"
