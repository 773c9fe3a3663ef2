#!/usr/bin/env bash
# Traces a program under vorkel_batch, builds the trace with the README's
# command, runs the replay and compares every frame of the replay, in every
# window, with the program's: the last frame byte for byte, each of the
# others by a checksum of its pixels (the first that differs is kept as a
# picture of both).
#   replay_test.sh VORKEL_BATCH FRAME_LIB CODE_DIR WORK_DIR [BATCH OPTIONS... --] PROGRAM [ARGS...]
# (the run's files go into WORK_DIR.XXXXXX)
# REPLAY_STDOUT=1 traces into "stdout" (for programs that print nothing
# themselves).
set -euo pipefail
batch=$1 frame=$2 code=$3 work=$4
shift 4
options=()
if [[ " $* " == *" -- "* ]]; then
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
fi
name=$(basename "$1")
# A fresh directory per run, so that two runs of the suite on one build tree
# never share files; kept when the test fails, for a person to look at.
mkdir -p "$(dirname "$work")"
work=$(mktemp -d "$work.XXXXXX")
keep() { local status=$?; [ "$status" -eq 0 ] && rm -rf "$work" || echo "replay_test: files kept in $work" >&2; }
trap keep EXIT
cd "$work"

KORU_TEST_FRAME="$work/original.ppm" KORU_TEST_FRAME_SUMS="$work/original.sums" LD_PRELOAD="$frame" "$@" >original.out

export KORU_Vorkel_TRACE_HEADER="$code/VorkelMainHeader.c"
export KORU_Vorkel_TRACE_TRAILER="$code/VorkelMainTrailer.c"
export KORU_Vorkel_INCLUDE="$code/VorkelInclude.h"
if [ -n "${REPLAY_STDOUT:-}" ]; then
  # The trace named "stdout": the program on the standard output (after
  # whatever the program prints there), the header in stdout.h.
  "$batch" "${options[@]}" --trace stdout -- "$@" >stdout.trace
  test -s stdout.h
  trace=stdout.trace
else
  "$batch" "${options[@]}" --trace "$name.trace" -- "$@" >traced.out
  cmp original.out traced.out
  trace=$name.trace
fi

cc -x c "$trace" -o "$name.replay" -lGL -lX11 -lm
KORU_TEST_FRAME="$work/replay.ppm" KORU_TEST_FRAME_SUMS="$work/replay.sums" LD_PRELOAD="$frame" "./$name.replay"

if [ ! -e original.ppm ] && [ ! -e replay.ppm ]; then
  echo "replay_test: $name shows no frame; its replay ran to its end"
  exit 0
fi
if ! cmp original.ppm replay.ppm; then
  echo "replay_test: the replay of $name draws another last frame" >&2
  exit 1
fi
head -2 replay.ppm | tail -1
touch original.sums replay.sums
if ! cmp -s original.sums replay.sums; then
  first=$(diff original.sums replay.sums | sed -n 's/^[<>] swap \([0-9]*\) .*/\1/p' | head -1)
  echo "replay_test: the replay of $name draws other frames; the first is at swap ${first:-?}:" >&2
  diff original.sums replay.sums | head -6 >&2
  if [ -n "$first" ]; then
    KORU_TEST_FRAME="$work/original-$first.ppm" KORU_TEST_FRAME_SWAP=$first LD_PRELOAD="$frame" "$@" >/dev/null
    KORU_TEST_FRAME="$work/replay-$first.ppm" KORU_TEST_FRAME_SWAP=$first LD_PRELOAD="$frame" "./$name.replay"
    echo "replay_test: both frames of swap $first are in $work" >&2
  fi
  exit 1
fi
echo "replay_test: $(wc -l <replay.sums) frames identical in $(awk '{print $4}' replay.sums | sort -u | wc -l) windows"
