# Start and stop a private Xvfb; sourced by the test scripts.
#   vorkel_start_xvfb [Xvfb options...]   sets DISPLAY and VORKEL_XVFB_PID
#   vorkel_stop_xvfb
# The server picks a free display number itself (-displayfd), so two test
# runs started side by side never race for the same number.

vorkel_start_xvfb() {
  local fifo log n i
  fifo=$(mktemp -u /tmp/vorkel-xvfb-fd.XXXXXX)
  log=$(mktemp /tmp/vorkel-xvfb.XXXXXX.log)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$fifo" >"$log" 2>&1 &
  VORKEL_XVFB_PID=$!
  n=
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  if [ -n "$n" ]; then
    for i in $(seq 1 100); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        rm -f "$log"
        return 0
      fi
      kill -0 "$VORKEL_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
  fi
  echo "xvfb: could not start Xvfb${n:+ :$n}" >&2
  cat "$log" >&2 || true
  return 1
}

vorkel_stop_xvfb() {
  if [ -n "${VORKEL_XVFB_PID:-}" ]; then
    kill "$VORKEL_XVFB_PID" 2>/dev/null || true
    wait "$VORKEL_XVFB_PID" 2>/dev/null || true
    VORKEL_XVFB_PID=
  fi
}

# For the measuring tools: a display (a private Xvfb unless DISPLAY is set),
# a scratch directory in $work, both gone at exit; and the median of the
# numbers on the standard input.
vorkel_tool_start() {
  if [ -z "${DISPLAY:-}" ]; then
    vorkel_start_xvfb +extension GLX
  fi
  work=$(mktemp -d)
  trap vorkel_tool_end EXIT
}

vorkel_tool_end() {
  rm -rf "$work"
  vorkel_stop_xvfb
}

vorkel_median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
