#!/usr/bin/env bash
# The cost of an intercepted call.  One program makes N cheap immediate-mode
# calls (glColor3f) and prints the nanoseconds per call; it is run in turn
# direct, under a pass-through preload, and under vorkel_batch with every
# output off, with the history on and with the trace on (and under apitrace
# when it is installed).
#
#     tools/bench_call_cost.sh [CALLS [ROUNDS]]      (default 2000000 9)
#
# On a shared machine one run of a mode is slowed by whatever else runs at
# that moment, and the load changes from second to second.  So the modes
# are run ROUNDS times, interleaved, in an order that turns by one mode each
# round (no mode always follows the same one), and each run's extra cost is
# taken against the direct run of its own round.  Printed per mode:
#   ns/call   the median of the runs' wall-clock ns per call (everything the
#             program waited for included);
#   extra     the median over the rounds of (mode - direct) in the same
#             round: the headline;
#   min       the smallest of those differences;
#   spread    the middle half of those differences (quartiles), to show how
#             steady the headline is;
#   cpu       the same median difference of the thread's CPU time per call,
#             which leaves out the time another process held the core;
#   fastest   the difference between the fastest of the runs' 50 slices,
#             the cost on a quiet core.
# No run and no slice is dropped from the wall-clock figures.
#
# Mesa runs with GALLIUM_NOOP=1, so the driver's own work stays small and
# constant; set VORKEL_BENCH_NOOP=0 to draw for real, VORKEL_BATCH to measure
# another vorkel_batch (and the library beside it), VORKEL_BENCH_MODES to a
# list of modes to run fewer (direct is always run), and VORKEL_BENCH_CPU to
# a processor number to pin every run to it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
n=${1:-2000000}
rounds=${2:-9}
if [ "${VORKEL_BENCH_NOOP:-1}" = 1 ]; then
  export GALLIUM_NOOP=1
fi
source "$here/tools/xvfb.sh"
vorkel_tool_start

bench=$build/bin/bench_call_cost
batch=${VORKEL_BATCH:-$build/bin/vorkel_batch}   # another build's, to compare
modes=(direct passthrough outputs_off history trace)
if command -v apitrace >/dev/null; then modes+=(apitrace); fi
if [ -n "${VORKEL_BENCH_MODES:-}" ]; then
  modes=(direct)
  for m in $VORKEL_BENCH_MODES; do
    [ "$m" = direct ] || modes+=("$m")
  done
fi
pin=()
if [ -n "${VORKEL_BENCH_CPU:-}" ]; then pin=(taskset -c "$VORKEL_BENCH_CPU"); fi

# One run of a mode: appends its wall-clock, CPU and fastest-slice ns per
# call to the mode's three files.
run_mode() {
  local out
  case $1 in
    direct) out=$("${pin[@]}" "$bench" "$n") ;;
    passthrough) out=$(LD_PRELOAD=$build/bin/libbench_passthrough.so "${pin[@]}" "$bench" "$n") ;;
    outputs_off) out=$("${pin[@]}" "$batch" -- "$bench" "$n") ;;
    history) out=$("${pin[@]}" "$batch" --history "$work/history" -- "$bench" "$n"); rm -f "$work/history" ;;
    trace) out=$("${pin[@]}" "$batch" --trace "$work/trace" -- "$bench" "$n"); rm -f "$work/trace" "$work/trace.h" ;;
    apitrace) out=$("${pin[@]}" apitrace trace -o "$work/apitrace.trace" "$bench" "$n" 2>/dev/null); rm -f "$work/apitrace.trace" ;;
  esac
  local wall cpu fast
  wall=$(sed -n 's/^\([0-9.]*\) ns per call.*/\1/p' <<<"$out")
  cpu=$(sed -n 's/^\([0-9.]*\) ns of CPU time per call.*/\1/p' <<<"$out")
  fast=$(sed -n 's/^slices of [0-9]* calls: fastest \([0-9.]*\),.*/\1/p' <<<"$out")
  if [ -z "$wall" ] || [ -z "$cpu" ] || [ -z "$fast" ]; then
    echo "bench_call_cost: the $1 run printed no timing:" >&2
    printf '%s\n' "$out" >&2
    exit 1
  fi
  echo "$wall" >>"$work/$1.wall"
  echo "$cpu" >>"$work/$1.cpu"
  echo "$fast" >>"$work/$1.fast"
}

count=${#modes[@]}
for ((r = 0; r < rounds; ++r)); do
  for ((k = 0; k < count; ++k)); do
    run_mode "${modes[(k + r) % count]}"
  done
done

# Quartiles (first, median, third) of the numbers on the standard input.
quartiles() {
  sort -g | awk '{ v[NR] = $1 }
    function at(q,   x, i, f) { x = 1 + (NR - 1) * q; i = int(x); f = x - i; return i < NR ? v[i] + f * (v[i + 1] - v[i]) : v[NR] }
    END { if (NR == 0) print "nan nan nan"; else print at(0.25), at(0.5), at(0.75) }'
}
# The numbers of file a minus those of file b, line by line.
differences() {
  paste "$1" "$2" | awk '{ print $1 - $2 }'
}

printf '%d calls of glColor3f, %d interleaved rounds%s%s\n' "$n" "$rounds" \
  "$([ -n "${GALLIUM_NOOP:-}" ] && echo ', GALLIUM_NOOP=1')" \
  "$([ ${#pin[@]} -gt 0 ] && echo ", pinned to processor $VORKEL_BENCH_CPU")"
printf '%-12s %9s %9s %9s %17s %9s %9s\n' mode 'ns/call' 'extra' 'min' 'spread' 'cpu' 'fastest'
fastBase=$(sort -g "$work/direct.fast" | head -1)
for m in "${modes[@]}"; do
  t=$(vorkel_median <"$work/$m.wall")
  read -r q1 med q3 < <(differences "$work/$m.wall" "$work/direct.wall" | quartiles)
  low=$(differences "$work/$m.wall" "$work/direct.wall" | sort -g | head -1)
  cpu=$(differences "$work/$m.cpu" "$work/direct.cpu" | vorkel_median)
  fast=$(sort -g "$work/$m.fast" | head -1)
  printf '%-12s %9.1f %+9.1f %+9.1f %+8.1f..%+7.1f %+9.1f %+9.1f\n' "$m" "$t" "$med" "$low" "$q1" "$q3" "$cpu" \
    "$(awk -v a="$fast" -v b="$fastBase" 'BEGIN { print a - b }')"
done
