#!/usr/bin/env bash
# The call history of one build against another's, byte for byte: every
# test program (and whatever programs are named) is run under each
# vorkel_batch with --history, and the two files are compared.
#
#     tools/compare_history.sh OTHER_VORKEL_BATCH [PROGRAM [ARGS...]]
#
# The runs are made without address randomisation, and the addresses a
# history shows (contexts, 0x5... and 0x7f... of twelve digits) are masked,
# since the two libraries leave the heap in different shapes.  OTHER_VORKEL_BATCH is another build's vorkel_batch (the library beside it,
# in ../lib, is the one it preloads).  With a PROGRAM only that program is
# run; without, every build/bin/test_app_*.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
other=${1:?usage: compare_history.sh OTHER_VORKEL_BATCH [PROGRAM [ARGS...]]}
shift
source "$here/tools/xvfb.sh"
vorkel_tool_start
export KORU_Vorkel_HOME=$build

# Run one program under both builds in a directory of its own (programs
# may write files where they run).
compare() {
  local name=$1 status=0
  shift
  for side in old new; do
    local batch=$build/bin/vorkel_batch
    [ "$side" = old ] && batch=$other
    mkdir -p "$work/$side"
    (cd "$work/$side" && timeout 120 setarch "$(uname -m)" -R "$batch" --history "$work/$name.$side" -- "$@" >/dev/null 2>&1)
  done
  for side in old new; do
    if [ ! -f "$work/$name.$side" ]; then
      echo "DIFFERS  $name (no history from the $side build)"
      return 1
    fi
    sed -E 's/0x(55|56|7f)[0-9a-f]{10}/ADDRESS/g' "$work/$name.$side" >"$work/$name.$side.masked"
  done
  if cmp -s "$work/$name.old.masked" "$work/$name.new.masked"; then
    echo "same     $name ($(wc -c <"$work/$name.new") bytes)"
  else
    echo "DIFFERS  $name"
    diff "$work/$name.old.masked" "$work/$name.new.masked" | head -5
    status=1
  fi
  return $status
}

failed=0
if [ $# -gt 0 ]; then
  program=$1
  shift
  case $program in */*) program=$(realpath "$program") ;; esac
  compare "$(basename "$program")" "$program" "$@" || failed=1
else
  for app in "$build"/bin/test_app_*; do
    args=()
    # It runs without end unless told how many calls to make.
    [ "$(basename "$app")" = test_app_counted_calls ] && args=(100000)
    compare "$(basename "$app")" "$app" "${args[@]}" || failed=1
  done
fi
exit $failed
