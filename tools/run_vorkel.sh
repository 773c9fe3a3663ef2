#!/usr/bin/env bash
# Runs the debugger on an application (torus_check by default).
#
# With a display (DISPLAY set) this is the Motif debugger, vorkel_ui.  On a
# machine without one, a private Xvfb is started and the application runs
# under the headless front end, vorkel_batch.  The application's own output
# stays on the terminal; the library's messages, the call history, the call
# counts and the call text of the last stops go into a run directory
# (VORKEL_RUN_DIR, by default runs/NAME in the repository, which git
# ignores), and a short summary ends the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
if [ $# -eq 0 ]; then
  set -- torus_check
fi
# The installed programs, or those of the build tree (always when
# VORKEL_BUILD names one).
bin=/usr/local/bin
if [ -n "${VORKEL_BUILD:-}" ] || [ ! -x "$bin/vorkel_ui" ]; then
  bin=$build/bin
  export KORU_Vorkel_HOME=${KORU_Vorkel_HOME:-$build/home}
  export KORU_Vorkel_LIBRARY=${KORU_Vorkel_LIBRARY:-$build/lib/libvorkelgl.so}
fi
export PATH="$bin:$PATH"

if [ -n "${DISPLAY:-}" ]; then
  exec "$bin/vorkel_ui" "$@"
fi

source "$here/tools/xvfb.sh"
name=$(basename "$1")
runs=${VORKEL_RUN_DIR:-$here/runs/$name}
mkdir -p "$runs"
runs=$(cd "$runs" && pwd)
log=$runs/$name.log history=$runs/$name.calls counts=$runs/$name.counts text=$runs/$name.text
rm -f "$log" "$history" "$counts" "$text"
vorkel_start_xvfb +extension GLX
trap vorkel_stop_xvfb EXIT
echo "run_vorkel: no DISPLAY; running $* under vorkel_batch on a private Xvfb ($DISPLAY)" >&2
status=0
"$bin/vorkel_batch" --analyze --log "$log" --history "$history" --counts "$counts" --text "$text" \
  -- "$@" || status=$?
vorkel_stop_xvfb

# The summary: what ran, how it ended, what it called, where the files are.
{
  echo
  echo "run_vorkel: summary"
  echo "  program:     $*"
  echo "  exit status: $status"
  if [ -s "$counts" ] && ! grep -q -x 'total 0' "$counts"; then
    awk '$1 == "total" { calls = $2 } $1 == "glXSwapBuffers" { frames = $2 }
         END { printf "  calls:       %d\n  frames:      %d (glXSwapBuffers)\n", calls, frames }' "$counts"
  else
    echo "  calls:       none (the program ended before its first OpenGL call)"
  fi
  if [ -s "$log" ]; then
    hints=$(grep -c '^2 OGLD_MSG_HINT' "$log" || true)
    errors=$(grep '^13 OGLD_MSG_STATUS' "$log" | sed 's/^13 OGLD_MSG_STATUS //' |
             grep -v -x -e 'Running' -e 'Halted (start-up)' -e 'Halted' | sort | uniq -c || true)
    echo "  hints:       $hints performance hint(s)"
    if [ -n "$errors" ]; then
      echo "  errors and halts:"
      printf '%s\n' "$errors" | sed 's/^ */    /'
    else
      echo "  errors:      none"
    fi
  fi
  if [ -s "$counts" ] && ! grep -q -x 'total 0' "$counts"; then
    echo "  most frequent calls:"
    awk '$1 !~ /^#/ && $1 != "total" && NF == 2 && $2 > 0' "$counts" | sort -k2,2nr -k1,1 | head -10 |
      awk '{ printf "    %-24s %d\n", $1, $2 }'
  fi
  echo "  files in $runs:"
  for f in "$log" "$history" "$counts" "$text"; do
    [ -e "$f" ] && printf '    %-22s %s\n' "$(basename "$f")" "$(wc -l < "$f") lines"
  done
  true
} >&2
exit $status
