#!/usr/bin/env bash
# Runs the suite (tools/run_tests.sh, with any CTest options) in private IPC,
# PID and mount namespaces with a /tmp of its own, and lists what the run
# left behind: IPC objects, processes, files in /tmp.  Objects and processes
# of other runs on the machine are not seen, so every one listed is this
# run's.  Needs root (unshare).  The run's output goes to
# build/isolated_run.log; the exit status is the suite's.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export VORKEL_ISOLATED_HOME=$here
exec unshare --ipc --pid --fork --mount --mount-proc bash -c '
  set -u
  mount -t tmpfs tmpfs /tmp && mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix /tmp
  cd "$VORKEL_ISOLATED_HOME"
  tools/run_tests.sh "$@" > /tmp/run.log 2>&1; rc=$?
  cp /tmp/run.log "$VORKEL_ISOLATED_HOME/build/isolated_run.log"
  grep -E "tests passed|tests failed" /tmp/run.log
  echo "--- IPC objects left:"; ipcs -m -p | awk "NR > 3 && NF"; ipcs -s | awk "NR > 3 && NF"
  echo "--- processes left:"; ps -eo pid,ppid,etimes,args | awk -v me=$$ "NR > 1 && \$1 != me && \$1 != 1 && \$4 != \"ps\" && \$4 != \"awk\""
  echo "--- files left in /tmp:"; find /tmp -mindepth 1 -maxdepth 2 ! -name run.log ! -path /tmp/.X11-unix
  exit $rc
' bash "$@"
