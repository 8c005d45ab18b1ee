#!/usr/bin/env bash
# The real program sets the clock 5 minutes forward at the opening of a connection on a
# real link (a local time service a few minutes ahead; the clock calls go through a
# preloaded stand-in, the machine's clock is never touched): the record lasts the time the
# link was up, not 5 minutes more, and ends at the clock as set.
# Usage: horloge_reglee.sh HORAVOX TIENT_TUN HORLOGE_DECALEE
set -u
HORAVOX=$1 TIENT_TUN=$2 DECALEE=$3
passer() { echo "SKIPPED: $*"; exit 77; }
echouer() { echo "ÉCHEC : $*"; exit 1; }

[ "$(id -u)" = 0 ] || passer "needs root for a private network namespace"
for outil in ip python3; do
  command -v $outil >/dev/null || passer "$outil is not installed"
done
[ -c /dev/net/tun ] || passer "no /dev/net/tun"

TMP=$(mktemp -d)
NS=hvh$$
nettoie() {
  [ -n "${PID_HVX:-}" ] && kill -9 "$PID_HVX" 2>/dev/null
  [ -n "${PID_TUN:-}" ] && kill "$PID_TUN" 2>/dev/null
  [ -n "${PID_SRV:-}" ] && kill "$PID_SRV" 2>/dev/null
  ip netns del "$NS" 2>/dev/null
  rm -rf "$TMP"
}
trap nettoie EXIT
ip netns add "$NS" || passer "cannot create a network namespace here"
ip netns exec "$NS" ip link set lo up

# A daytime service whose clock is 300 s ahead, in the NIST form.
AVANCE=300
ip netns exec "$NS" python3 - "$AVANCE" "$TMP/port" <<'PY' &
import socket, sys, time
avance, fichier = int(sys.argv[1]), sys.argv[2]
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(5)
open(fichier, "w").write(str(s.getsockname()[1]))
while True:
    c, _ = s.accept()
    c.recv(1024)
    t = time.gmtime(time.time() + avance)
    c.sendall(time.strftime("\n51000 %y-%m-%d %H:%M:%S 00 0 0  50.0 UTC(NIST) * \n", t).encode())
    c.close()
PY
PID_SRV=$!
for _ in $(seq 300); do [ -s "$TMP/port" ] && break; sleep 0.1; done
[ -s "$TMP/port" ] || echouer "the time service did not start"

export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data XDG_RUNTIME_DIR=$TMP/run
export XDG_STATE_HOME=$TMP/state
mkdir -p "$XDG_CONFIG_HOME/Horavox" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Options]\nInterface=hvxh0\nServeurHeure=http://127.0.0.1:%s/\n[Sons]\nCkHeure=1\nNbConnect=1\n' \
  "$(cat "$TMP/port")" >"$XDG_CONFIG_HOME/Horavox/Horavox.ini"
HIST=$XDG_DATA_HOME/Horavox/Horavox.dat

# No system bus: the system keeps no clock here, whatever the machine running the test does.
ip netns exec "$NS" env LD_PRELOAD="$DECALEE" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$TMP/aucun-bus" \
  "$HORAVOX" >"$TMP/horavox.log" 2>&1 &
PID_HVX=$!
# Started once it has made its state folder; its first tick comes a second later.
for _ in $(seq 300); do [ -d "$XDG_STATE_HOME/Horavox" ] && break; sleep 0.1; done
kill -0 $PID_HVX 2>/dev/null && [ -d "$XDG_STATE_HOME/Horavox" ] ||
  { cat "$TMP/horavox.log"; echouer "horavox did not start"; }
sleep 1

TENUE=8
ip netns exec "$NS" "$TIENT_TUN" hvxh0 $TENUE >"$TMP/tun.log" 2>&1 &
PID_TUN=$!
for _ in $(seq 600); do grep -q up "$TMP/tun.log" && break; sleep 0.05; done
grep -q up "$TMP/tun.log" || { cat "$TMP/tun.log"; echouer "the tun link did not come up"; }
wait $PID_TUN; PID_TUN=""
t_bas=$(awk '$2 == "down" {print $3}' "$TMP/tun.log")
for _ in $(seq 300); do [ -s "$HIST" ] && break; sleep 0.1; done
[ -s "$HIST" ] || { cat "$TMP/horavox.log"; echouer "no history record"; }
grep -Eq "horloge réglée de \+(29[89]|30[01]) s" "$TMP/horavox.log" ||
  { cat "$TMP/horavox.log"; echouer "the program did not set the clock 300 s forward"; }
kill -TERM $PID_HVX
for _ in $(seq 300); do kill -0 $PID_HVX 2>/dev/null || break; sleep 0.1; done
PID_HVX=""

python3 - "$HIST" "$t_bas" "$TENUE" "$AVANCE" <<'PY' || exit 1
import sys, time
hist, t_bas, tenue, avance = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
r = open(hist, "rb").read()
assert len(r) == 72, len(r)
debut, fin, duree, prix = (r[32:42].decode().strip(), r[42:52].decode().strip(),
                           r[52:62].decode().strip(), r[62:72].decode().strip())
print("record:", r[0:32].decode("cp1252").strip(), debut, fin, duree, prix)
def secondes(h): a, b, c = map(int, h.split(":")); return a * 3600 + b * 60 + c
def local(t): lt = time.localtime(t); return lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec
jour = lambda s: s % 86400
ecart = lambda a, b: min(abs(a - b), 86400 - abs(a - b))
# The link was up TENUE seconds; the connection is dated 30 s back.
assert abs(secondes(duree) - (tenue + 30)) <= 2, duree
assert jour(secondes(fin) - secondes(debut)) == secondes(duree), (debut, fin, duree)
# The end is on the clock as the program set it.
assert ecart(secondes(fin), jour(local(t_bas + avance))) <= 2, (fin, local(t_bas + avance))
PY
echo "e2e: horloge avancée de 5 minutes à l'ouverture, durée inchangée"
