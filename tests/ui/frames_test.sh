#!/usr/bin/env bash
# Frames and slow motion in the debugger, driven as a user would: Next Frame
# (Ctrl+F) three times on glxgears halts right after its third swap with the
# frame count 3; with Slow Motion on, a program that draws 50 quads a frame
# is halted in the middle of a frame, and its window shows the frame partly
# drawn.  Arguments: the build's bin directory, its lib directory, the
# runtime tree, the artefact directory.  Needs the test display (DISPLAY).
set -uo pipefail
mkdir -p "$4"
bin=$(cd "$1" && pwd) lib=$(cd "$2" && pwd) home=$(cd "$3" && pwd) artifacts=$(cd "$4" && pwd)
export PATH="$bin:$PATH" KORU_Vorkel_HOME="$home" KORU_Vorkel_LIBRARY="$lib/libvorkelgl.so"
unset KORU_Vorkel_CONTEXT_KEY LD_PRELOAD VEND_SPECIFIC_UI
work=$(mktemp -d)
cd "$work"
failures=0
started=()

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cleanup() {
  for p in "${started[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

main_window() {
  local w
  for _ in $(seq 1 150); do
    w=$(xdotool search --name "PID = " 2>/dev/null | head -1)
    if [ -n "$w" ]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  return 1
}
key() { xdotool windowfocus "$1" 2>/dev/null; xdotool key "$2"; sleep 0.6; }
peek() { "$bin/ui_peek" "$@"; }
wait_for() {
  for _ in $(seq 1 150); do peek "$1" "${3:-}" | grep -q "$2" && return 0; sleep 0.1; done
  return 1
}
# The colour of one pixel of an image, as "R,G,B" from 0 to 255.
pixel() { convert "$1" -crop "1x1+$2+$3" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" info:; }

# --- Next Frame three times -------------------------------------------------
if command -v glxgears > /dev/null; then
  vorkel_ui glxgears > gears.log 2>&1 &
  ui=$!; started+=("$ui")
  w=$(main_window) || { fail "no main window"; cat gears.log; exit 1; }
  xdotool windowmove "$w" 300 0
  app=$(peek "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
  started+=("$app")
  for n in 1 2 3; do
    key "$w" ctrl+f
    wait_for "$ui" "runState=1 .*frameCount=$n status=\"Halted (End of frame $n)\"" ||
      fail "Next Frame $n: $(peek "$ui")"
  done
  # Halted on the call after the swap: the swap is the last call performed.
  wait_for "$ui" "found=1" "glXSwapBuffers" || fail "the swap is not the last call shown"
  count=$(peek "$ui" | sed -n 's/.*callCount=\([0-9]*\).*/\1/p')
  sleep 1
  peek "$ui" | grep -q "callCount=$count " || fail "the application went on after the third frame"
  import -window "$w" "$artifacts/next_frame.png" || fail "screenshot"
  key "$w" ctrl+q
  wait "$ui" || fail "quit after Next Frame"
  kill "$app" 2>/dev/null
else
  echo "glxgears is not installed: Next Frame is not checked"
fi

# --- Slow motion: a frame partly drawn --------------------------------------
vorkel_ui "$bin/test_app_slow_frames" 2 > slow.log 2>&1 &
ui=$!; started+=("$ui")
w=$(main_window) || { fail "no main window (slow motion)"; cat slow.log; exit 1; }
xdotool windowmove "$w" 300 0
sleep 0.5
# The "Slow Motion" toggle of the main window (the default delay is 0.50 s).
xdotool mousemove --window "$w" 243 370 click 1; sleep 0.6
wait_for "$ui" "slow=1 delay=50" || fail "Slow Motion is not on: $(peek "$ui")"
key "$w" ctrl+c
# glClear and a few quads (7 calls each) into the frame, then Halt.
n=0
for _ in $(seq 1 300); do
  n=$(peek "$ui" | sed -n 's/.*callCount=\([0-9]*\).*/\1/p')
  [ "${n:-0}" -ge 50 ] && break
  sleep 0.1
done
[ "${n:-0}" -ge 50 ] || fail "slow motion: the program did not get into its frame: $(peek "$ui")"
key "$w" ctrl+h
wait_for "$ui" "runState=1 .*frameCount=0 status=\"Halted\"" || fail "halt in slow motion: $(peek "$ui")"
a=$(xdotool search --name "^slow_frames$" | head -1)
if [ -n "$a" ]; then
  import -window "$a" "$artifacts/slow_motion.png" || fail "screenshot"
  # Nine calls before the frame, its glClear, then 7 calls a quad: the quads
  # whose glEnd was made are in the front buffer, the next one is not, nor
  # the top row (quads 40 to 49, 20 s of delays away).
  calls=$(peek "$ui" | sed -n 's/.*callCount=\([0-9]*\).*/\1/p')
  done=$(( (calls - 10) / 7 ))
  shot="$artifacts/slow_motion.png"
  [ "$(pixel "$shot" 10 180)" = "255,255,0" ] || fail "the first quad is not in the front buffer: $(pixel "$shot" 10 180)"
  [ "$(pixel "$shot" $((done % 10 * 20 + 10)) $((180 - done / 10 * 40)))" = "0,0,0" ] ||
    fail "quad $done (after $calls calls) is drawn already"
  [ "$(pixel "$shot" 10 20)" = "0,0,0" ] || fail "the top row is drawn already"
else
  fail "no window of the program"
fi
import -window "$w" "$artifacts/slow_motion_main.png" || fail "screenshot"
# Slow Motion off again: the program runs to its end at once.
xdotool mousemove --window "$w" 243 370 click 1; sleep 0.6
wait_for "$ui" "slow=0" || fail "Slow Motion is not off: $(peek "$ui")"
key "$w" ctrl+c
wait_for "$ui" "frameCount=2" || fail "the program did not finish its frames: $(peek "$ui")"
for _ in $(seq 1 100); do grep -q "^frame 2 " slow.log && break; sleep 0.1; done
grep -q "^frame 2 " slow.log || fail "the program did not finish: $(cat slow.log)"
key "$w" ctrl+q
wait "$ui" || fail "quit after slow motion"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"; exit 1
fi
echo "all frame and slow-motion checks passed"
