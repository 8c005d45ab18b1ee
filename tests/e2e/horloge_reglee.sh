#!/usr/bin/env bash
# The real program sets the clock 5 minutes forward at the opening of a connection on a
# real link (a local time service a few minutes ahead; the clock calls go through a
# preloaded stand-in, the machine's clock is never touched): the record lasts the time the
# link was up, not 5 minutes more, and ends at the clock as set.
# Usage: horloge_reglee.sh HORAVOX TIENT_TUN HORLOGE_DECALEE
HORAVOX=$1 TIENT_TUN=$2 DECALEE=$3
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_root "a private network namespace"
exige_outils ip python3
[ -c /dev/net/tun ] || passer "no /dev/net/tun"
journaux() { tail -n 20 "$TMP"/*.log; }
espace_reseau hvh
dans ip link set lo up

# A daytime service whose clock is 300 s ahead, in the NIST form.
AVANCE=300
cat >"$TMP/heure.py" <<'PY'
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
demarre heure "${DANS[@]}" python3 "$TMP/heure.py" "$AVANCE" "$TMP/port"
attend test -s "$TMP/port" || echouer "the time service did not start"

export QT_QPA_PLATFORM=offscreen
dossiers_prives
reglages '[Options]\nInterface=hvxh0\nServeurHeure=http://127.0.0.1:%s/\n[Sons]\nCkHeure=1\nNbConnect=1\n' \
  "$(cat "$TMP/port")"
HIST=$XDG_DATA_HOME/Horavox/Horavox.dat

# No system bus: the system keeps no clock here, whatever the machine running the test does.
demarre horavox "${DANS[@]}" env LD_PRELOAD="$DECALEE" \
  DBUS_SYSTEM_BUS_ADDRESS="unix:path=$TMP/aucun-bus" "$HORAVOX"
PID_HVX=$DERNIER
# Started once it has made its state folder and waits in its event loop; its first tick
# comes a second later.
attend test -d "$XDG_STATE_HOME/Horavox" || echouer "horavox made no state folder"
attend au_repos $PID_HVX || echouer "horavox did not get to wait in its event loop"

TENUE=8
demarre tun "${DANS[@]}" "$TIENT_TUN" hvxh0 $TENUE
PID_TUN=$DERNIER
attend grep -q up "$TMP/tun.log" || echouer "the tun link did not come up"
DELAI=$((TENUE + 30)) attend_fin $PID_TUN || echouer "the tun link was not dropped after $TENUE s"
t_bas=$(awk '$2 == "down" {print $3}' "$TMP/tun.log")
attend test -s "$HIST" || echouer "no history record"
grep -Eq "horloge réglée de \+(29[89]|30[01]) s" "$TMP/horavox.log" ||
  echouer "the program did not set the clock 300 s forward"
attend_fin $PID_HVX TERM || echouer "horavox did not end on SIGTERM"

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
