#!/usr/bin/env bash
# A real link raised and dropped under the running program: one history record whose
# start, end and duration match the time the link was held; a second copy refused; the
# idle and connected tray icons captured.
# Usage: liaison_reelle.sh HORAVOX TIENT_TUN SCREENSHOT_DIR
set -u
HORAVOX=$1 TIENT_TUN=$2 CAPTURES=$3
passer() { echo "SKIPPED: $*"; exit 77; }
echouer() { echo "ÉCHEC : $*"; exit 1; }

[ "$(id -u)" = 0 ] || passer "needs root for a private network namespace"
for outil in ip Xvfb trayer xdotool import python3; do
  command -v $outil >/dev/null || passer "$outil is not installed"
done
[ -c /dev/net/tun ] || passer "no /dev/net/tun"

TMP=$(mktemp -d)
NS=hvx$$
AFFICHAGE=""
nettoie() {
  [ -n "${PID_HVX:-}" ] && kill "$PID_HVX" 2>/dev/null
  [ -n "${PID_TUN:-}" ] && kill "$PID_TUN" 2>/dev/null
  [ -n "${PID_TRAY:-}" ] && kill "$PID_TRAY" 2>/dev/null
  [ -n "${PID_X:-}" ] && kill "$PID_X" 2>/dev/null
  ip netns del "$NS" 2>/dev/null
  rm -rf "$TMP"
}
trap nettoie EXIT
ip netns add "$NS" || passer "cannot create a network namespace here"

# A display with a tray host.
# shellcheck source=affichage.sh
source "$(dirname "$0")/affichage.sh"
demarre_affichage 90 120
trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
  --transparent false >"$TMP/trayer.log" 2>&1 &
PID_TRAY=$!
sleep 1

export XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data XDG_RUNTIME_DIR=$TMP/run
export XDG_STATE_HOME=$TMP/state
mkdir -p "$XDG_CONFIG_HOME/Horavox" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Options]\nInterface=hvxlien0\n' >"$XDG_CONFIG_HOME/Horavox/Horavox.ini"
mkdir -p "$CAPTURES"

ip netns exec "$NS" env DISPLAY="$DISPLAY" "$HORAVOX" >"$TMP/horavox.log" 2>&1 &
PID_HVX=$!
sleep 4
kill -0 $PID_HVX 2>/dev/null || { cat "$TMP/horavox.log"; echouer "horavox did not start"; }
import -window root -crop 300x40+724+0 "$CAPTURES/tray_attente.png"

# The icon's menu opens when the right button is released, not when it is pressed.
fenetres() { xdotool search --onlyvisible --pid $PID_HVX 2>/dev/null | wc -l; }
n0=$(fenetres)
xdotool mousemove 1010 16 mousedown 3; sleep 0.7
n1=$(fenetres)
xdotool mouseup 3; sleep 0.7
n2=$(fenetres)
import -window root -crop 300x250+724+0 "$CAPTURES/menu_icone_reel.png"
xdotool mousemove 300 500 click 1; sleep 0.5
[ "$n1" = "$n0" ] || echouer "the menu opened on the press ($n0 → $n1 windows)"
[ "$n2" -gt "$n0" ] || echouer "the menu did not open on the release ($n0 → $n2 windows)"

# A second copy is refused with its message and ends; the first goes on.
ip netns exec "$NS" env DISPLAY="$DISPLAY" "$HORAVOX" >"$TMP/second.log" 2>&1 &
PID_2=$!
fen=""
for _ in $(seq 50); do
  fen=$(xdotool search --onlyvisible --pid $PID_2 2>/dev/null | tail -n1)
  [ -n "$fen" ] && break
  sleep 0.2
done
[ -n "$fen" ] || echouer "the second copy showed no message"
import -window "$fen" "$CAPTURES/seconde_copie.png" 2>/dev/null
xdotool windowfocus --sync "$fen" 2>/dev/null
xdotool key Return
for _ in $(seq 50); do kill -0 $PID_2 2>/dev/null || break; sleep 0.2; done
kill -0 $PID_2 2>/dev/null && { kill $PID_2; echouer "the second copy did not end"; }
wait $PID_2; rc2=$?
[ $rc2 -ne 0 ] || echouer "the second copy ended with status 0"
kill -0 $PID_HVX 2>/dev/null || echouer "the first copy ended too"

# The link is held for TENUE seconds.
TENUE=8
ip netns exec "$NS" "$TIENT_TUN" hvxlien0 $TENUE >"$TMP/tun.log" 2>&1 &
PID_TUN=$!
for _ in $(seq 50); do grep -q up "$TMP/tun.log" && break; sleep 0.05; done
t_haut=$(awk '$2 == "up" {print $3}' "$TMP/tun.log")
grep -q up "$TMP/tun.log" || { cat "$TMP/tun.log"; echouer "the tun link did not come up"; }
sleep 4
import -window root -crop 300x40+724+0 "$CAPTURES/tray_connecte.png"
wait $PID_TUN; PID_TUN=""
t_bas=$(awk '$2 == "down" {print $3}' "$TMP/tun.log")
sleep 3

HIST=$XDG_DATA_HOME/Horavox/Horavox.dat
[ -f "$HIST" ] || { cat "$TMP/horavox.log"; echouer "no history file"; }
taille=$(stat -c %s "$HIST")
[ "$taille" = 72 ] || echouer "the history holds $taille bytes, not one record of 72"

# SIGTERM during a connection ends the program and records the connection.
ip netns exec "$NS" "$TIENT_TUN" hvxlien0 60 >"$TMP/tun2.log" 2>&1 &
PID_TUN=$!
sleep 3
kill -TERM $PID_HVX
for _ in $(seq 50); do kill -0 $PID_HVX 2>/dev/null || break; sleep 0.1; done
kill -0 $PID_HVX 2>/dev/null && echouer "SIGTERM did not end the program"
PID_HVX=""
taille=$(stat -c %s "$HIST")
[ "$taille" = 144 ] || echouer "SIGTERM during a connection left $taille bytes, not two records"

python3 - "$HIST" "$t_haut" "$t_bas" "$TENUE" <<'PY' || exit 1
import sys, time
hist, t_haut, t_bas, tenue = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
r = open(hist, "rb").read()[:72]
date, debut, fin, duree, prix = (r[0:32].decode("cp1252").strip(), r[32:42].decode().strip(),
    r[42:52].decode().strip(), r[52:62].decode().strip(), r[62:72].decode().strip())
print("record:", date, debut, fin, duree, prix)
def secondes(h): a, b, c = map(int, h.split(":")); return a * 3600 + b * 60 + c
def local(t): lt = time.localtime(t); return lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec
jour = lambda s: s % 86400
ecart = lambda a, b: min(abs(a - b), 86400 - abs(a - b))
# The connection is dated 30 s before the first tick that saw the link.
assert ecart(secondes(debut), jour(local(t_haut) - 30)) <= 2, (debut, local(t_haut))
assert ecart(secondes(fin), jour(local(t_bas))) <= 2, (fin, local(t_bas))
assert abs(secondes(duree) - (tenue + 30)) <= 2, duree
assert jour(secondes(fin) - secondes(debut)) == secondes(duree), (debut, fin, duree)
assert prix.count(".") == 1, prix
PY
echo "e2e: enregistrements corrects, seconde copie refusée, SIGTERM enregistre, captures dans $CAPTURES"
