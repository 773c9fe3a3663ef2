#!/usr/bin/env bash
# glxgears' frames per second alone and under vorkel_batch with every output
# off (and, as "at_once", with every call formed into text at once,
# KORU_Vorkel_TEXT_AT_ONCE=1).  glxgears prints its rate every 5 seconds;
# each run lasts SECONDS, its first report (start-up) is dropped and the
# median of the others kept.  In each of ROUNDS rounds the three runs go
# side by side; the median rates and the median per-round difference from
# the plain run, in per cent, are printed.  Mesa draws for real (no GALLIUM_NOOP):
# the point is a real program's frame rate.
#
#     tools/bench_glxgears.sh [SECONDS [ROUNDS]]      (default 16 5)
#
# Builds nothing (run `ninja -C build` first); starts its own Xvfb when
# DISPLAY is unset.  VORKEL_BATCH measures another vorkel_batch.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
seconds=${1:-16}
rounds=${2:-5}
batch=${VORKEL_BATCH:-$build/bin/vorkel_batch}
gears=$(command -v glxgears) || { echo "bench_glxgears: glxgears is not installed (mesa-utils)" >&2; exit 1; }
export vblank_mode=0
source "$here/tools/xvfb.sh"
vorkel_tool_start


# The glxgears process started by the front end (pid $1), once it is there.
gears_of() {
  local p i
  for i in $(seq 1 100); do
    p=$(pgrep -P "$1" -x glxgears || true)
    if [ -n "$p" ]; then echo "$p"; return 0; fi
    sleep 0.1
  done
  return 1
}

# One run, started in the background: its output goes to $work/$1.out.
start_mode() {
  local out=$work/$1.out pid g
  case $1 in
    plain) "$gears" >"$out" 2>&1 & pid=$!; g=$pid ;;
    outputs_off) "$batch" -- "$gears" >"$out" 2>&1 & pid=$!; g=$(gears_of "$pid") ;;
    at_once) KORU_Vorkel_TEXT_AT_ONCE=1 "$batch" -- "$gears" >"$out" 2>&1 & pid=$!; g=$(gears_of "$pid") ;;
  esac
  echo "$pid $g"
}

# The median rate of a run's reports after the first.
rate_of() { grep -o '= [0-9.]* FPS' "$work/$1.out" | awk 'NR > 1 { print $2 }' | vorkel_median; }

# The modes of a round run at the same time, so that they share whatever
# else the machine does; each round's rates are compared with its own
# plain run, and the medians are taken over the rounds.
modes=(plain outputs_off at_once)
for ((r = 1; r <= rounds; ++r)); do
  pids=()
  gpids=()
  for m in "${modes[@]}"; do
    read -r p g < <(start_mode "$m")
    pids+=("$p")
    gpids+=("$g")
  done
  sleep "$seconds"
  kill -TERM "${gpids[@]}" 2>/dev/null || true
  # (started in a subshell: not this shell's children to wait for)
  for p in "${pids[@]}"; do
    while kill -0 "$p" 2>/dev/null; do sleep 0.1; done
  done
  base=$(rate_of plain)
  for m in "${modes[@]}"; do
    t=$(rate_of "$m")
    echo "$t" >>"$work/$m.rates"
    awk -v a="$t" -v b="$base" 'BEGIN { print (a - b) / b * 100 }' >>"$work/$m.percent"
  done
done

printf 'glxgears, %d s runs side by side, median of %d rounds\n' "$seconds" "$rounds"
printf '%-12s %10s %9s   %s\n' mode FPS 'vs plain' 'rounds (FPS)'
for m in "${modes[@]}"; do
  printf '%-12s %10.1f %+8.1f%%   %s\n' "$m" "$(vorkel_median <"$work/$m.rates")" "$(vorkel_median <"$work/$m.percent")" \
    "$(tr '\n' ' ' <"$work/$m.rates")"
done
