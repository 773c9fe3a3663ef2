#!/usr/bin/env bash
# The inspection windows of the real debugger on torus_check, driven with
# the mouse and the keyboard as a user would: each opened from its menu,
# filled by the running program, searched, saved, closed and opened again.
# Screenshots of each are left in the artefact directory.
# Arguments: the build's bin directory, its lib directory, the runtime tree,
# the artefact directory.  Needs the test display (DISPLAY).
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

# A visible window by its exact title; prints its id.
visible() {
  local w
  for _ in $(seq 1 50); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$w" ]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 1 30); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}
key() { xdotool windowfocus "$1" 2>/dev/null; xdotool key "$2"; sleep 0.3; }
peek() { "$bin/ui_peek" "$@"; }
# A menu item of the main window: the menu's x, then the item's y.
. "$(dirname "$0")/menu.sh"
menu() { open_menu "$w" "$1" "$2" || fail "no menu at $1"; }
# Click a button of a window's bottom row, at a fraction of its width.
button() {
  raise "$1"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $((WIDTH * $2 / $3)) $((HEIGHT - 16)) click 1
  sleep 0.8
}
# Type into a window's search field and search.
search() { raise "$1"; xdotool windowfocus "$1"; sleep 0.2; xdotool type --delay 20 "$2"; xdotool key Return; sleep 0.5; }
# Answer the file dialog that a Save opened, keeping the name it offers.
save_as_offered() {
  local d
  d=$(visible "$1") || { fail "no dialog $1"; return 1; }
  key "$d" Return
  gone "$1" || fail "dialog $1 stayed"
}
shot() { raise "$1"; import -window "$1" "$artifacts/$2" || fail "screenshot $2"; }
raise() { xdotool windowraise "$1" 2>/dev/null; sleep 0.3; }

# Analysis and state queries on, the state window in its Non-default view,
# from the configuration file read at the first start.
. "$(dirname "$0")/../common/config_sections.sh"
{
cat <<'CFG'
KORU_Vorkel
Break on App Errors: 1
Break on GL Errors: 0
Break on API Calls: 0
Skip API Calls: 0
Call History: 0
Trace API Calls: 0
Slow Motion Toggle: 0
Slow Motion Value: 0
Save Display Lists: 0
Analyze Application: 0
Query GL State: 0
Fast Path: 0
Count Show: ALL
Count View: TOTAL_TRIP
Count Sort: ALPHABETICAL
Count Update: 1
State Show: NON_DEFAULT
CFG
config_sections
} > KORU_Vorkel.cfg

vorkel_ui torus_check > ui.log 2>&1 &
ui=$!; started+=("$ui")
w=""
for _ in $(seq 1 150); do
  w=$(xdotool search --name "PID = " 2>/dev/null | head -1)
  [ -n "$w" ] && break
  sleep 0.1
done
[ -n "$w" ] || { fail "no main window"; cat ui.log; exit 1; }
xdotool windowmove "$w" 660 0
sleep 0.5

# Options > State Information and Analysis Information; References both.
menu 140 96
sw=$(visible "Koru Vorkel State Panel") || fail "no state window"
menu 140 117
aw=$(visible "Analysis Information Panel") || fail "no analysis panel"
menu 207 47
rs=$(visible "Default State Reference Panel") || fail "no state reference"
menu 207 68
re=$(visible "Enumerate Reference Panel") || fail "no enumerant reference"

# Thirty calls: the state after them differs from the defaults.
for _ in $(seq 1 30); do key "$w" ctrl+s; done
for _ in $(seq 1 50); do peek "$ui" | grep -q "callCount=30" && break; sleep 0.1; done
peek "$ui" | grep -q "callCount=30" || fail "steps: $(peek "$ui")"
shot "$sw" state_window_running.png
search "$sw" "depth"
button "$sw" 7 14   # Save, the middle of positions 3 and 4
save_as_offered "Save State Report"
grep -qx "glGet(GL_DEPTH_TEST) - GL_TRUE " torus_check.state || fail "state report: $(head -5 torus_check.state 2>&1)"
grep -q "GL_FALSE\|0\.0000" torus_check.state && grep -q "glGet(GL_COLOR_CLEAR_VALUE)" torus_check.state ||
  fail "state report rows: $(cat torus_check.state 2>&1 | head -5)"

# Closed, it is no longer told of each call; the program runs to its end.
button "$sw" 11 14   # Close, positions 5 and 6
gone "Koru Vorkel State Panel" || fail "state window stayed after Close"
app=$(peek "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
key "$w" ctrl+c
for _ in $(seq 1 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the application did not run to its end"

# The analysis panel holds the hints of the run, the newest highlighted.
sleep 0.5
shot "$aw" analysis_panel_torus.png
button "$aw" 3 10   # Save, positions 1 and 2 of 5
save_as_offered "Save Panel Report"
entries=$(grep -c "^Call [0-9,]*$" torus_check.analysis)
[ "$entries" -ge 1 ] && [ "$entries" -le 1000 ] || fail "analysis entries: $entries"
grep -q "^- " torus_check.analysis || fail "no hints in the analysis report: $(head -5 torus_check.analysis 2>&1)"
grep -q "^Call [0-9,]*$" torus_check.analysis || fail "no entry heads in the analysis report"

# The references, searched.
search "$re" "GL_LINE_STIPPLE_PATTERN"
shot "$re" enum_reference_torus.png
search "$rs" "GL_FOG_MODE"
shot "$rs" state_reference_torus.png
button "$re" 1 2
gone "Enumerate Reference Panel" || fail "enumerant reference stayed after Close"
menu 207 68
re=$(visible "Enumerate Reference Panel") || fail "enumerant reference not opened again"

# The state window opened again shows the last state.
menu 140 96
sw=$(visible "Koru Vorkel State Panel") || fail "state window not opened again"
shot "$sw" state_window_end.png

key "$w" ctrl+q
wait "$ui"; status=$?
[ "$status" -eq 0 ] || fail "quit status $status"

# A program made to raise hints: the panel holds each of them, in order.
rm -f test_app_perform_hints.analysis
vorkel_ui test_app_perform_hints > ui2.log 2>&1 &
ui=$!; started+=("$ui")
w=""
for _ in $(seq 1 150); do
  w=$(xdotool search --name "test_app_perform_hints  PID = " 2>/dev/null | head -1)
  [ -n "$w" ] && break
  sleep 0.1
done
[ -n "$w" ] || { fail "no main window for the hints program"; cat ui2.log; }
xdotool windowmove "$w" 660 0
sleep 0.5
app=$(peek "$ui" | sed -n 's/.*libPID=\([0-9]*\).*/\1/p')
key "$w" ctrl+c
for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
menu 140 117
aw=$(visible "Analysis Information Panel") || fail "no analysis panel for the hints program"
shot "$aw" analysis_panel_hints.png
button "$aw" 3 10
save_as_offered "Save Panel Report"
report=test_app_perform_hints.analysis
cp "$report" "$artifacts/" 2>/dev/null
[ "$(grep -c "^Call [0-9,]*$" "$report")" -eq 11 ] || fail "hint entries: $(cat "$report" 2>&1)"
for hint in "No color sizes have been specified" "Do not enable GL_DITHER for glClear" "Use one glClear per frame" \
  "Use glLoadIdentity" "Use glScale instead" "instead of glBegin(GL_POLYGON) followed by 3" \
  "instead of glBegin(GL_POLYGON) followed by 4" "Use GL_UNSIGNED_BYTE type" "Alpha planes have been requested"; do
  grep -qF -- "$hint" "$report" || fail "no hint: $hint"
done
key "$w" ctrl+q
wait "$ui" || fail "quit after the hints program"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"; exit 1
fi
echo "all window checks passed"
