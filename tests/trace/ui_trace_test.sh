#!/usr/bin/env bash
# The trace of vorkel_ui: "Trace API Calls: 1" in KORU_Vorkel.cfg of the
# current directory switches the trace on at the start, the program runs to
# its end (Continue), Quit ends the trace; the trace holds the GL calls,
# builds with the README's command and replays every frame of the program.
#   ui_trace_test.sh BIN_DIR LIB_DIR HOME FRAME_LIB WORK_DIR PROGRAM
# (the run's files go into WORK_DIR.XXXXXX)
# Needs the test display (DISPLAY) and xdotool.
set -uo pipefail
bin=$1 lib=$2 home=$3 frame=$4 work=$5 program=$6
name=$(basename "$program")
export PATH="$bin:$PATH" KORU_Vorkel_HOME="$home" KORU_Vorkel_LIBRARY="$lib/libvorkelgl.so"
unset KORU_Vorkel_CONTEXT_KEY LD_PRELOAD VEND_SPECIFIC_UI
# A fresh directory per run (two suites on one build tree share nothing),
# kept when the test fails.
mkdir -p "$(dirname "$work")"
work=$(mktemp -d "$work.XXXXXX") || exit 1
cd "$work" || exit 1
ui=""
cleanup() {
  local status=$?
  [ -n "$ui" ] && kill -9 "$ui" 2>/dev/null
  if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "ui_trace_test: files kept in $work" >&2; fi
}
trap cleanup EXIT
fail() { echo "ui_trace_test: $*" >&2; cat ui.log >&2 2>/dev/null; exit 1; }

KORU_TEST_FRAME="$work/original.ppm" KORU_TEST_FRAME_SUMS="$work/original.sums" LD_PRELOAD="$frame" "$program" >/dev/null || fail "the program alone failed"

. "$(dirname "$0")/../common/config_sections.sh"
{
  printf '%s\n' "KORU_Vorkel" "Break on App Errors: 0" "Break on GL Errors: 0" "Break on API Calls: 0" \
    "Skip API Calls: 0" "Call History: 0" "Trace API Calls: 1" "Slow Motion Toggle: 0" "Slow Motion Value: 0" \
    "Save Display Lists: 0" "Analyze Application: 1" "Query GL State: 1" "Fast Path: 0" "Count Show: ALL" \
    "Count View: TOTAL_TRIP" "Count Sort: ALPHABETICAL" "Count Update: 1" "State Show: ALWAYS"
  config_sections
} >KORU_Vorkel.cfg
vorkel_ui "$program" >ui.log 2>&1 &
ui=$!
w=""
for _ in $(seq 1 300); do
  w=$(xdotool search --name "PID = " 2>/dev/null | head -1)
  [ -n "$w" ] && break
  kill -0 "$ui" 2>/dev/null || fail "vorkel_ui ended at its start"
  sleep 0.1
done
[ -n "$w" ] || fail "no main window"
app=""
for _ in $(seq 1 100); do
  app=$("$bin/ui_peek" "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
  [ -n "$app" ] && [ "$app" -gt 0 ] && break
  sleep 0.1
done
[ -n "$app" ] || fail "no application pid"
# Continue until the program has ended, then Quit.
for _ in $(seq 1 600); do
  kill -0 "$app" 2>/dev/null || break
  xdotool windowfocus "$w" 2>/dev/null
  xdotool key ctrl+c
  sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "the program did not run to its end"
for _ in $(seq 1 100); do
  kill -0 "$ui" 2>/dev/null || break
  xdotool windowfocus "$w" 2>/dev/null
  xdotool key ctrl+q
  sleep 0.2
done
wait "$ui"
status=$?
ui=""
[ "$status" -eq 0 ] || fail "vorkel_ui quit with status $status"

[ -s "$name.trace" ] && [ -s "$name.trace.h" ] || fail "no trace or header: $(ls)"
calls=$(grep -c '^ *gl[A-Z]' "$name.trace")
[ "$calls" -gt 0 ] || fail "the trace holds no GL call"
grep -q '^/\* END TRACE at call count: ' "$name.trace" || fail "the trace has no tail"
cc -x c "$name.trace" -o "$name.replay" -lGL -lX11 -lm || fail "the trace does not build"
KORU_TEST_FRAME="$work/replay.ppm" KORU_TEST_FRAME_SUMS="$work/replay.sums" LD_PRELOAD="$frame" "./$name.replay" ||
  fail "the replay failed"
cmp original.ppm replay.ppm || fail "the replay of $name draws another last frame"
[ -s original.sums ] || fail "the program showed no frame"
cmp original.sums replay.sums || fail "the replay of $name draws other frames: $(diff original.sums replay.sums | head -4)"
echo "ui_trace_test: $calls GL call lines, the same $(wc -l <replay.sums) frames"
