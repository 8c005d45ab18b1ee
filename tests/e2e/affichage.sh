# Sourced by the tests with a real display: starts Xvfb on the first free display number
# from $1 to $2, exports DISPLAY and the real Qt platform (whatever the suite runs the
# widget tests on), sets PID_X and waits until the display answers. Needs $TMP.
demarre_affichage() {
  local n
  AFFICHAGE=""
  for n in $(seq "$1" "$2"); do
    [ -e /tmp/.X11-unix/X$n ] || { AFFICHAGE=:$n; break; }
  done
  [ -n "$AFFICHAGE" ] || { echo "ÉCHEC : aucun numéro d'affichage libre de $1 à $2"; exit 1; }
  Xvfb "$AFFICHAGE" -screen 0 1024x768x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
  PID_X=$!
  export DISPLAY=$AFFICHAGE
  export QT_QPA_PLATFORM=xcb
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}
