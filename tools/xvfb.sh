# Start and stop a private Xvfb; sourced by the test scripts.
#   vorkel_start_xvfb [Xvfb options...]   sets DISPLAY and VORKEL_XVFB_PID
#   vorkel_stop_xvfb

vorkel_start_xvfb() {
  local n
  for n in $(seq 91 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      break
    fi
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" >"/tmp/vorkel-xvfb-$n.log" 2>&1 &
  VORKEL_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    if xdpyinfo -display ":$n" >/dev/null 2>&1; then
      export DISPLAY=":$n"
      return 0
    fi
    if ! kill -0 "$VORKEL_XVFB_PID" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "xvfb: could not start Xvfb :$n" >&2
  cat "/tmp/vorkel-xvfb-$n.log" >&2 || true
  return 1
}

vorkel_stop_xvfb() {
  if [ -n "${VORKEL_XVFB_PID:-}" ]; then
    kill "$VORKEL_XVFB_PID" 2>/dev/null || true
    wait "$VORKEL_XVFB_PID" 2>/dev/null || true
    VORKEL_XVFB_PID=
  fi
}
