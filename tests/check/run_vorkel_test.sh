#!/bin/sh
# tools/run_vorkel.sh without a display: the program's output is its own,
# the summary ends the run, and the files are where the summary says.
# usage: run_vorkel_test.sh SOURCEDIR BUILDDIR
set -u
src=$1 build=$2
work=$(mktemp -d /tmp/vorkel-run-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail=0
check() { grep -q -- "$1" "$2" || { echo "missing in $(basename "$2"): $1"; fail=1; }; }

env -u DISPLAY VORKEL_BUILD="$build" VORKEL_RUN_DIR="$work/runs" \
  "$src/tools/run_vorkel.sh" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || { echo "exit status $status"; cat "$work/err"; fail=1; }
# Only torus_check's own lines on the standard output.
if grep -q OGLD_ "$work/out"; then echo "protocol lines in the program's output"; fail=1; fi
check '^>>>  Start up simple Ogl install check$' "$work/out"
check '^run_vorkel: summary$' "$work/err"
check '^  program:     torus_check$' "$work/err"
check '^  exit status: 0$' "$work/err"
check '^  frames:      21 (glXSwapBuffers)$' "$work/err"
check '^  errors:      none$' "$work/err"
check '^    glVertex3f  *[0-9][0-9]*$' "$work/err"
check "^  files in $work/runs:\$" "$work/err"
calls=$(sed -n 's/^  calls:       \([0-9][0-9]*\)$/\1/p' "$work/err")
total=$(sed -n 's/^total //p' "$work/runs/torus_check.counts" 2>/dev/null)
[ -n "$calls" ] && [ "$calls" = "$total" ] || { echo "calls '$calls', counts file total '$total'"; fail=1; }
top=$(sed -n '/most frequent calls/,/files in/p' "$work/err" | grep -c '^    ')
[ "$top" -eq 10 ] || { echo "$top most frequent calls, not 10"; fail=1; }
for f in torus_check.log torus_check.calls torus_check.counts torus_check.text; do
  [ -s "$work/runs/$f" ] || { echo "no $f"; fail=1; }
  check "^    $f " "$work/err"
done

# A program that never reaches OpenGL: its status, and no calls.
env -u DISPLAY VORKEL_BUILD="$build" VORKEL_RUN_DIR="$work/runs" \
  "$src/tools/run_vorkel.sh" sh -c 'echo own output; exit 3' >"$work/out2" 2>"$work/err2"
status=$?
[ $status -eq 3 ] || { echo "exit status $status, not 3"; fail=1; }
[ "$(cat "$work/out2")" = "own output" ] || { echo "output: $(cat "$work/out2")"; fail=1; }
check '^  exit status: 3$' "$work/err2"
check 'ended (exit status 3) before its first OpenGL call' "$work/err2"
check '^  calls:       none' "$work/err2"

# The default run directory is one git ignores.
git -C "$src" check-ignore -q runs/torus_check/torus_check.calls ||
  { echo "runs/ is not ignored by git"; fail=1; }
[ $fail -eq 0 ] || { echo "--- stderr"; cat "$work/err"; }
exit $fail
