#!/usr/bin/env bash
# Every way vorkel_ui ends gives back the shared memory and semaphores it
# made: no display, a termination signal at the start dialog, while the
# application is halted and while it starts.  Arguments: the build's bin
# directory, its lib directory, the runtime tree.  Needs the test display.
set -uo pipefail
bin=$(cd "$1" && pwd) lib=$(cd "$2" && pwd) home=$(cd "$3" && pwd)
export PATH="$bin:$PATH" KORU_Vorkel_HOME="$home" KORU_Vorkel_LIBRARY="$lib/libvorkelgl.so"
unset KORU_Vorkel_CONTEXT_KEY LD_PRELOAD VEND_SPECIFIC_UI
. "$(dirname "$0")/../common/ipc_left.sh"
since=$(date +%s)
work=$(mktemp -d)
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
trap 'rm -rf "$work"' EXIT

# Objects made by process $1 of this test.
leftovers() { ipc_left "$1" "$since"; }
# Wait (bounded) for process $1 to end; its exit status in $status.
finish() {
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then fail "$2: still running"; kill -9 "$1"; fi
  wait "$1"; status=$?
}
# Wait until process $1 has made its block.
made_block() {
  for _ in $(seq 1 100); do [ -n "$(leftovers "$1")" ] && return 0; sleep 0.1; done
  return 1
}

# No display: the block was made first, and goes.
DISPLAY=:999 vorkel_ui torus_check > nodisplay.log 2>&1 &
ui=$!
finish "$ui" "no display"
[ "$status" -eq 1 ] || fail "no display: exit status $status"
[ -z "$(leftovers "$ui")" ] || fail "no display: left behind: $(leftovers "$ui")"

# A signal at the start dialog.
for sig in TERM INT HUP; do
  vorkel_ui > "dialog-$sig.log" 2>&1 &
  ui=$!
  made_block "$ui" || fail "SIG$sig: no block made"
  sleep 1
  kill -"$sig" "$ui"
  finish "$ui" "SIG$sig at the start dialog"
  [ -z "$(leftovers "$ui")" ] || fail "SIG$sig at the start dialog: left behind"
done

# A signal while the application is halted at its first call: the
# debugger goes, the application runs on to its end.
vorkel_ui torus_check > halted.log 2>&1 &
ui=$!
app=
for _ in $(seq 1 150); do
  app=$(pgrep -P "$ui" torus_check) && break
  sleep 0.1
done
[ -n "$app" ] || fail "halted: no application"
sleep 2
kill -TERM "$ui"
finish "$ui" "SIGTERM while halted"
if [ -n "$app" ]; then
  for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && { fail "the application did not run on"; kill -9 "$app"; }
fi
# A removed segment stays listed while the application still has it attached.
[ -z "$(leftovers "$ui")" ] || fail "SIGTERM while halted: left behind: $(leftovers "$ui")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"; exit 1
fi
echo "every exit path gave the IPC objects back"
