#!/usr/bin/env bash
# The frame comparison of the replays tells which drawables a context was
# bound to: the trace of a program that draws into one window and reads
# from another replays to its frames, and the same trace with the two
# swapped in its first binding by hand does not.
#   wrong_binding_test.sh VORKEL_BATCH FRAME_LIB CODE_DIR WORK_DIR PROGRAM
set -euo pipefail
batch=$1 frame=$2 code=$3 work=$4 program=$5
mkdir -p "$(dirname "$work")"
work=$(mktemp -d "$work.XXXXXX")
keep() { local status=$?; [ "$status" -eq 0 ] && rm -rf "$work" || echo "wrong_binding_test: files kept in $work" >&2; }
trap keep EXIT
cd "$work"
fail() { echo "wrong_binding_test: $*" >&2; exit 1; }

KORU_TEST_FRAME_SUMS=original.sums LD_PRELOAD="$frame" "$program" >/dev/null
export KORU_Vorkel_TRACE_HEADER="$code/VorkelMainHeader.c"
export KORU_Vorkel_TRACE_TRAILER="$code/VorkelMainTrailer.c"
export KORU_Vorkel_INCLUDE="$code/VorkelInclude.h"
"$batch" --trace right.trace -- "$program" >/dev/null
sed -E '0,/^MakeContextCurrent\((0x[0-9a-f]+), (0x[0-9a-f]+), /s//MakeContextCurrent(\2, \1, /' right.trace >wrong.trace
! cmp -s right.trace wrong.trace || fail "the trace has no binding to separate draw and read drawables"
for replay in right wrong; do
  cc -x c $replay.trace -o $replay -lGL -lX11 -lm
  KORU_TEST_FRAME_SUMS=$replay.sums LD_PRELOAD="$frame" ./$replay
done
[ -s original.sums ] || fail "the program showed no frame"
cmp original.sums right.sums || fail "the replay draws other frames"
! cmp -s original.sums wrong.sums || fail "the replay with draw and read swapped draws the same frames"
echo "wrong_binding_test: the swapped binding shows"
