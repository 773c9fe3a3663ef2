#!/usr/bin/env bash
# The debugger driven from the keyboard with a real application, as a user
# would: debugger first (step, skip, continue to the end, quit), the
# application killed while halted, the debugger killed, and library first.
# Arguments: the build's bin directory, its lib directory, the runtime tree,
# the artefact directory.  Needs the test display (DISPLAY).
set -uo pipefail
mkdir -p "$4"
bin=$(cd "$1" && pwd) lib=$(cd "$2" && pwd) home=$(cd "$3" && pwd) artifacts=$(cd "$4" && pwd)
export PATH="$bin:$PATH" KORU_Vorkel_HOME="$home" KORU_Vorkel_LIBRARY="$lib/libvorkelgl.so"
unset KORU_Vorkel_CONTEXT_KEY LD_PRELOAD VEND_SPECIFIC_UI
. "$(dirname "$0")/../common/ipc_left.sh"
. "$(dirname "$0")/menu.sh"
since=$(date +%s)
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

# The main window once its title names the application; prints its id.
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
# Wait until the block of debugger $1 shows $2 (a grep pattern).
wait_for() {
  for _ in $(seq 1 100); do peek "$1" "${3:-}" | grep -q "$2" && return 0; sleep 0.1; done
  return 1
}

# --- Debugger first -------------------------------------------------------
vorkel_ui torus_check > ui.log 2>&1 &
ui=$!; started+=("$ui")
w=$(main_window) || { fail "no main window"; cat ui.log; exit 1; }
xdotool windowmove "$w" 600 0
title=$(xdotool getwindowname "$w")
[[ $title =~ ^"Koru Vorkel OpenGL Debugger for Ostra    ( torus_check  PID = "[0-9]+" )"$ ]] ||
  fail "title: $title"
app=$(peek "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
[ -n "$app" ] && [ "$app" -gt 0 ] || fail "no application pid"
peek "$ui" | grep -q "callCount=0" || fail "count before the first step"
key "$w" ctrl+s
wait_for "$ui" "callCount=1" || fail "step: $(peek "$ui")"
key "$w" ctrl+s
wait_for "$ui" "callCount=2" || fail "second step: $(peek "$ui")"
sleep 0.5
import -window "$w" "$artifacts/main_window.png" || fail "screenshot"
key "$w" ctrl+k
wait_for "$ui" "found=1" "Call Skipped" || fail "skip: $(peek "$ui" "Call Skipped")"
peek "$ui" | grep -q "callCount=2" || fail "a skipped call is not counted"
key "$w" ctrl+c
for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the application did not run to its end"
sleep 0.5
import -window "$w" "$artifacts/terminated.png" || fail "screenshot"
kill -0 "$ui" || fail "debugger gone with the application"
# Options > Call Count shows the counts of the run.
open_menu "$w" 140 47 || fail "no Options menu"
cw=""
for _ in $(seq 1 50); do
  cw=$(xdotool search --onlyvisible --name "^Count Panel$" 2>/dev/null | head -1)
  [ -n "$cw" ] && break
  sleep 0.1
done
sleep 0.5
if [ -n "$cw" ]; then
  import -window "$cw" "$artifacts/count_window.png" || fail "screenshot"
else
  fail "no call-count window"
fi
peek "$ui" | grep -q "callCount=0" && fail "no calls counted"
# Restart clears the counts: the new run starts again from call 0.
key "$w" ctrl+r
sleep 2
wait_for "$ui" "callCount=0" || fail "restart kept the counts: $(peek "$ui")"
app=$(peek "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
key "$w" ctrl+c
for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
key "$w" ctrl+q
wait "$ui"; status=$?
[ "$status" -eq 0 ] || fail "quit status $status"
[ -z "$(ipc_left "$ui" "$since")" ] || fail "left behind: $(ipc_left "$ui" "$since")"

# --- The application killed while halted -----------------------------------
vorkel_ui torus_check > ui2.log 2>&1 &
ui=$!; started+=("$ui")
w=$(main_window) || fail "no main window (second run)"
app=$(peek "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
kill -9 "$app"
wait_for "$ui" "runState=1" || fail "run state after the kill"
sleep 0.5
kill -0 "$ui" || fail "debugger died with the application"
key "$w" ctrl+q
wait "$ui" || fail "quit after the application was killed"

# --- The debugger killed: the application runs on to its end ---------------
vorkel_ui torus_check > ui3.log 2>&1 &
ui=$!; started+=("$ui")
w=$(main_window) || fail "no main window (third run)"
app=$(peek "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
kill -9 "$ui"; wait "$ui" 2>/dev/null
for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the application did not run on without the debugger"
ipc_remove "$ui" "$since"

# --- Library first ----------------------------------------------------------
LD_PRELOAD="$lib/libvorkelgl.so" VEND_SPECIFIC_UI=vorkel_ui KORU_Vorkel_APPL_NAME=/x/torus_check \
  torus_check > app4.out 2> app4.log &
app=$!; started+=("$app")
w=$(main_window) || { fail "no main window (library first)"; cat app4.log; }
title=$(xdotool getwindowname "$w")
[[ $title == *"( torus_check  PID = $app )" ]] || fail "library-first title: $title"
xdotool windowmove "$w" 600 0
key "$w" ctrl+s
wait_for "$app" "callCount=1" || fail "library-first step: $(peek "$app")"
key "$w" ctrl+r   # Restart is not available: nothing happens
peek "$app" | grep -q "libPID=$app" || fail "restart in a library-first start"
key "$w" ctrl+q
for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the application did not end after the debugger quit"
[ -z "$(ipc_left "$app" "$since")" ] || fail "library-first: left behind: $(ipc_left "$app" "$since")"
# The program's standard output is its own, byte for byte.
torus_check > plain4.out 2>/dev/null
cmp -s app4.out plain4.out || fail "library-first standard output differs: $(diff app4.out plain4.out | head -5)"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"; exit 1
fi
echo "all end-to-end checks passed"
