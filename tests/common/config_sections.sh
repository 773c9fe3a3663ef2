# The four selection sections of a whole configuration file, for the tests
# that write the first lines themselves: nothing broken on or skipped, every
# state value queried, every call traced.  Source it; config_sections prints.
config_sections() {
  local i
  echo "CONFIGURATION break select"
  for ((i = 0; i < 359; i++)); do echo "call: 0 0 0 0 0"; done
  echo "CONFIGURATION skip select"
  for ((i = 0; i < 359; i++)); do echo "call: 0 0 0 0 0"; done
  echo "CONFIGURATION state select"
  for ((i = 0; i < 376; i++)); do echo "state: 1 1 0 0 0"; done
  echo "Trace Format: NUMBERED"
  echo "Trace PseudocolorVisual: STORE_COLORMAP_FIRST_GLXMAKECURRENT"
  echo "Trace SelectiveTrace: 0"
  echo "CONFIGURATION trace select"
  for ((i = 0; i < 359; i++)); do echo "call: 1 1 0 0 0"; done
}
