#!/usr/bin/env bash
# Traces a program that draws where no swap shows it (a pbuffer) under
# vorkel_batch, builds the trace with the README's command, runs the replay
# and compares what the replay reads back with glReadPixels with what the
# program read alone, read for read; the program's output under the
# debugger must be its output alone.
#   replay_read_test.sh VORKEL_BATCH READ_LIB CODE_DIR WORK_DIR PROGRAM [ARGS...]
# (the run's files go into WORK_DIR.XXXXXX)
# REPLAY_TRACE_HOLDS=TEXT: a line the trace must hold.
set -euo pipefail
batch=$1 reads=$2 code=$3 work=$4
shift 4
name=$(basename "$1")
mkdir -p "$(dirname "$work")"
work=$(mktemp -d "$work.XXXXXX")
keep() { local status=$?; [ "$status" -eq 0 ] && rm -rf "$work" || echo "replay_read_test: files kept in $work" >&2; }
trap keep EXIT
cd "$work"

KORU_TEST_READS="$work/original.reads" LD_PRELOAD="$reads" "$@" >original.out
if [ ! -s original.reads ]; then
  echo "replay_read_test: $name reads nothing back" >&2
  exit 1
fi

export KORU_Vorkel_TRACE_HEADER="$code/VorkelMainHeader.c"
export KORU_Vorkel_TRACE_TRAILER="$code/VorkelMainTrailer.c"
export KORU_Vorkel_INCLUDE="$code/VorkelInclude.h"
"$batch" --trace "$name.trace" -- "$@" >traced.out
cmp original.out traced.out
if [ -n "${REPLAY_TRACE_HOLDS:-}" ] && ! grep -qF -- "$REPLAY_TRACE_HOLDS" "$name.trace"; then
  echo "replay_read_test: the trace of $name has no line with: $REPLAY_TRACE_HOLDS" >&2
  exit 1
fi

cc -x c "$name.trace" -o "$name.replay" -lGL -lX11 -lm
KORU_TEST_READS="$work/replay.reads" LD_PRELOAD="$reads" "./$name.replay"
if ! cmp -s original.reads replay.reads; then
  echo "replay_read_test: the replay of $name reads other pixels:" >&2
  diff original.reads replay.reads >&2 || true
  exit 1
fi
echo "replay_read_test: $(wc -l <replay.reads) reads identical"
