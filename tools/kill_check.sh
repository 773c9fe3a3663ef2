#!/usr/bin/env bash
# The kill check: each front end (vorkel_batch and vorkel_ui) is killed N
# times (default 100) with SIGKILL and N times with SIGTERM, while the
# program it debugs is halted and while it runs.  Each time the program must
# finish on its own, with its normal exit status and output, and no shared
# memory segment or semaphore set that the run made may be left.
#
#     tools/kill_check.sh [N [FRONTENDS]]     (FRONTENDS: "batch ui", the default)
#
# Needs a display with GLX (it starts a private Xvfb when DISPLAY is unset).
# The program is tests/apps/two_threads.c from the build (VORKEL_BUILD).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
n=${1:-100}
fronts=${2:-batch ui}
bin=$build/bin
export PATH="$bin:$PATH" KORU_Vorkel_HOME="${KORU_Vorkel_HOME:-$here/runtime}" KORU_Vorkel_LIBRARY="$build/lib/libvorkelgl.so"
unset KORU_Vorkel_CONTEXT_KEY LD_PRELOAD VEND_SPECIFIC_UI
if [ -z "${DISPLAY:-}" ]; then
  source "$here/tools/xvfb.sh"
  vorkel_start_xvfb +extension GLX || exit 1
fi
work=$(mktemp -d /tmp/vorkel-kill.XXXXXX)
cleanup() {
  rm -rf "$work"
  if declare -F vorkel_stop_xvfb >/dev/null; then vorkel_stop_xvfb; fi
}
trap cleanup EXIT
cd "$work"
frames=4000
app="$bin/test_app_two_threads"
failures=0
early=0   # runs whose front end had ended before the kill came
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The program's own output and status, alone.
"$app" "$frames" > alone.out; alone_status=$?

# Objects made by front end $1 of this run (started at $since): what a
# killed run of another suite left under a key that is now its pid is not
# counted.
. "$here/tests/common/ipc_left.sh"
since=0
leftovers() { ipc_left "$1" "$since"; }
# Wait at most $2 tenths of a second for a file to hold a text.
wait_text() {
  for _ in $(seq 1 "$3"); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
# Wait at most $2 tenths of a second for the file $1 to exist.
wait_file() {
  for _ in $(seq 1 "$2"); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}
# The program runs inside a shell that writes its exit status when it ends,
# so that its end is seen after the front end that started it is gone.
run_line() { echo "echo \$\$ > \"$1/app.pid\"; \"$app\" $frames > \"$1/app.out\"; echo \$? > \"$1/app.status\""; }

# After the front end was killed: the program ends alone as it would have,
# and nothing of the run is left.
judge() {
  local what=$1 dir=$2 front=$3
  wait "$front" 2>/dev/null
  if ! wait_file "$dir/app.status" 600; then
    fail "$what: the program did not finish"
    local shell
    shell=$(cat "$dir/app.pid" 2>/dev/null)
    if [ -n "$shell" ]; then
      for p in $(pgrep -P "$shell"); do kill -9 "$p"; done
      kill -9 "$shell"
    fi
    return
  fi
  [ "$(cat "$dir/app.status")" = "$alone_status" ] || fail "$what: exit status $(cat "$dir/app.status")"
  cmp -s "$dir/app.out" alone.out || fail "$what: the program's output differs"
  for _ in $(seq 1 50); do [ -z "$(leftovers "$front")" ] && break; sleep 0.1; done
  [ -z "$(leftovers "$front")" ] || fail "$what: left behind: $(leftovers "$front")"
}

batch_once() {
  local sig=$1 phase=$2 i=$3 dir="$work/b-$sig-$phase-$i" front
  mkdir -p "$dir"
  since=$(date +%s)
  if [ "$phase" = halted ]; then
    echo "wait 600000" > "$dir/commands"
  else
    echo "run" > "$dir/commands"
  fi
  vorkel_batch --log "$dir/log" --commands "$dir/commands" -- /bin/sh -c "$(run_line "$dir")" \
    > "$dir/batch.out" 2>&1 &
  front=$!
  if [ "$phase" = halted ]; then
    wait_text "$dir/log" "1 OGLD_MSG_CALL" 200 || fail "batch $sig $phase $i: never halted"
  else
    wait_text "$dir/log" "OGLD_MSG_STATUS Running" 200 || fail "batch $sig $phase $i: never ran"
    sleep 0.$((RANDOM % 3 + 1))
  fi
  kill -"$sig" "$front" 2>/dev/null || early=$((early + 1))
  judge "batch SIG$sig $phase #$i" "$dir" "$front"
  rm -rf "$dir"
}

# The main window of vorkel_ui $1 (its title names the program's pid).
ui_window() {
  local w
  for _ in $(seq 1 150); do
    w=$(xdotool search --pid "$1" --name "PID = " 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

ui_once() {
  local sig=$1 phase=$2 i=$3 dir="$work/u-$sig-$phase-$i" front w
  mkdir -p "$dir"
  since=$(date +%s)
  (cd "$dir" && exec vorkel_ui /bin/sh -c "$(run_line "$dir")" > "$dir/ui.out" 2>&1) &
  front=$!
  for _ in $(seq 1 150); do
    ui_peek "$front" 2>/dev/null | grep -q "libPID=[1-9]" && break
    sleep 0.1
  done
  if [ "$phase" = running ]; then
    if w=$(ui_window "$front"); then
      xdotool windowfocus "$w" 2>/dev/null
      xdotool key --window "$w" ctrl+c
      for _ in $(seq 1 100); do ui_peek "$front" 2>/dev/null | grep -q "runState=2" && break; sleep 0.1; done
      ui_peek "$front" 2>/dev/null | grep -q "runState=2" || fail "ui $sig $phase $i: never ran"
      sleep 0.$((RANDOM % 3 + 1))
    else
      fail "ui $sig $phase $i: no main window"
    fi
  fi
  # vorkel_ui stays when the program has ended: a kill then is not one
  # while the program runs, and a killed process can give nothing back.
  if [ -s "$dir/app.status" ]; then
    early=$((early + 1))
    sig=TERM
  fi
  kill -"$sig" "$front" 2>/dev/null || early=$((early + 1))
  judge "ui SIG$sig $phase #$i" "$dir" "$front"
  rm -rf "$dir"
}

for front in $fronts; do
  for sig in KILL TERM; do
    for phase in halted running; do
      before=$failures early=0
      for ((i = 1; i <= n; ++i)); do
        "${front}_once" "$sig" "$phase" "$i"
      done
      echo "$front SIG$sig while $phase: $n kills, $((failures - before)) failure(s)," \
        "$early ended before the kill"
    done
  done
done
if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"; exit 1
fi
echo "every kill left the program to finish alone, and nothing behind"
