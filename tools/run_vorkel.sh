#!/usr/bin/env bash
# Runs the debugger on an application (torus_check by default).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKEL_BUILD:-$here/build}
if [ $# -eq 0 ]; then
  set -- torus_check
fi
echo "run_vorkel: the user interface is not built yet; nothing to run for: $*" >&2
exit 2
