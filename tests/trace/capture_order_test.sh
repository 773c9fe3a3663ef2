#!/usr/bin/env bash
# The frame capture beside the debugger, preloaded after it (vorkel_batch
# puts the library first) and before it: in both orders it sees every swap
# the program makes, with the frames it sees alone, while the debugger
# still gets every call of the program and none of the capture's own (the
# history is the one without the capture).
#   capture_order_test.sh VORKEL_BATCH FRAME_LIB VORKEL_LIB WORK_DIR SWAPS PROGRAM [ARGS...]
set -euo pipefail
batch=$1 frame=$2 library=$3 work=$4 swaps=$5
shift 5
mkdir -p "$(dirname "$work")"
work=$(mktemp -d "$work.XXXXXX")
keep() { local status=$?; [ "$status" -eq 0 ] && rm -rf "$work" || echo "capture_order_test: files kept in $work" >&2; }
trap keep EXIT
cd "$work"
fail() { echo "capture_order_test: $*" >&2; exit 1; }

KORU_TEST_FRAME_SUMS=alone.sums LD_PRELOAD="$frame" "$@" >alone.out
touch alone.sums
[ "$(wc -l <alone.sums)" -eq "$swaps" ] || fail "alone the capture saw $(wc -l <alone.sums) swaps, not $swaps"

# Handles are addresses, other in every run.
Mask() { sed 's/0x[0-9a-f]*/0x/g' "$1"; }
"$batch" --history alone.calls -- "$@" >/dev/null
Mask alone.calls >alone.masked
for order in after before; do
  preload=$frame
  [ $order = before ] && preload=$frame:$library
  KORU_TEST_FRAME_SUMS=$order.sums LD_PRELOAD="$preload" "$batch" --history $order.calls -- "$@" >$order.out
  cmp alone.out $order.out || fail "the program printed otherwise with the capture $order the library"
  cmp alone.sums $order.sums || fail "the capture $order the library saw other frames"
  [ "$(grep -c '^glXSwapBuffers(' $order.calls)" -eq "$swaps" ] ||
    fail "the history with the capture $order the library holds another number of swaps"
  Mask $order.calls >$order.masked
  cmp alone.masked $order.masked || fail "the capture $order the library changed the history"
done
echo "capture_order_test: $swaps swaps seen in both orders"
