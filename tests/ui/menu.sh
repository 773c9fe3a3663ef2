# A menu item of a main window, chosen with the mouse.  Source it.
#   open_menu WINDOW MENU_X ITEM_Y
# clicks the menu bar at MENU_X, waits until the pulldown is mapped (one
# more nameless top-level window in view: the menu shell), then clicks the
# item at ITEM_Y, 20 pixels right of MENU_X.  False when no menu came.
nameless_in_view() { xdotool search --onlyvisible --maxdepth 1 --name '^$' 2>/dev/null | wc -l; }
open_menu() {
  local before
  before=$(nameless_in_view)
  xdotool mousemove --window "$1" "$2" 23 click 1
  for _ in $(seq 1 100); do
    if [ "$(nameless_in_view)" -gt "$before" ]; then
      xdotool mousemove --window "$1" "$(($2 + 20))" "$3" click 1
      return 0
    fi
    sleep 0.1
  done
  return 1
}
