#!/usr/bin/env bash
# The cost of an intercepted call.  One program makes N cheap immediate-mode
# calls (glColor3f) and prints the nanoseconds per call; it is run in turn
# direct, under a pass-through preload, and under vorkel_batch with every
# output off, with the history on and with the trace on (and under apitrace
# when it is installed).  The runs are interleaved, ROUNDS times, and the
# median of each is printed with its extra ns per call over the direct run.
#
#     tools/bench_call_cost.sh [CALLS [ROUNDS]]      (default 2000000 5)
#
# Mesa runs with GALLIUM_NOOP=1, so the driver's own work stays small and
# constant; set VORKEL_BENCH_NOOP=0 to draw for real, VORKEL_BATCH to measure
# another vorkel_batch (and the library beside it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
n=${1:-2000000}
rounds=${2:-5}
if [ "${VORKEL_BENCH_NOOP:-1}" = 1 ]; then
  export GALLIUM_NOOP=1
fi
source "$here/tools/xvfb.sh"
vorkel_tool_start

bench=$build/bin/bench_call_cost
batch=${VORKEL_BATCH:-$build/bin/vorkel_batch}   # another build's, to compare
modes=(direct passthrough outputs_off history trace)
if command -v apitrace >/dev/null; then modes+=(apitrace); fi

# One run of a mode: prints its ns per call.
run_mode() {
  local out
  case $1 in
    direct) out=$("$bench" "$n") ;;
    passthrough) out=$(LD_PRELOAD=$build/bin/libbench_passthrough.so "$bench" "$n") ;;
    outputs_off) out=$("$batch" -- "$bench" "$n") ;;
    history) out=$("$batch" --history "$work/history" -- "$bench" "$n"); rm -f "$work/history" ;;
    trace) out=$("$batch" --trace "$work/trace" -- "$bench" "$n"); rm -f "$work/trace" ;;
    apitrace) out=$(apitrace trace -o "$work/apitrace.trace" "$bench" "$n" 2>/dev/null); rm -f "$work/apitrace.trace" ;;
  esac
  grep -o '^[0-9.]* ns per call' <<<"$out" | cut -d' ' -f1
}


for ((r = 1; r <= rounds; ++r)); do
  for m in "${modes[@]}"; do
    echo "$(run_mode "$m")" >>"$work/$m.times"
  done
done

base=$(vorkel_median <"$work/direct.times")
printf '%d calls of glColor3f, median of %d interleaved runs%s\n' "$n" "$rounds" \
  "$([ -n "${GALLIUM_NOOP:-}" ] && echo ', GALLIUM_NOOP=1')"
printf '%-12s %10s %12s\n' mode 'ns/call' 'extra ns'
for m in "${modes[@]}"; do
  t=$(vorkel_median <"$work/$m.times")
  printf '%-12s %10.1f %+12.1f\n' "$m" "$t" "$(awk -v a="$t" -v b="$base" 'BEGIN { print a - b }')"
done
