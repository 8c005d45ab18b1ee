#!/usr/bin/env bash
# The real program killed with SIGKILL during a connection on a real link, then started
# again: the connection reaches the history, ended at the last second its journal saw,
# at most 60 s before the kill.
# Usage: arret_brutal.sh HORAVOX TIENT_TUN
set -u
HORAVOX=$1 TIENT_TUN=$2
passer() { echo "SKIPPED: $*"; exit 77; }
echouer() { echo "ÉCHEC : $*"; exit 1; }

[ "$(id -u)" = 0 ] || passer "needs root for a private network namespace"
for outil in ip python3; do
  command -v $outil >/dev/null || passer "$outil is not installed"
done
[ -c /dev/net/tun ] || passer "no /dev/net/tun"

TMP=$(mktemp -d)
NS=hvk$$
nettoie() {
  [ -n "${PID_HVX:-}" ] && kill -9 "$PID_HVX" 2>/dev/null
  [ -n "${PID_TUN:-}" ] && kill "$PID_TUN" 2>/dev/null
  ip netns del "$NS" 2>/dev/null
  rm -rf "$TMP"
}
trap nettoie EXIT
ip netns add "$NS" || passer "cannot create a network namespace here"

export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data XDG_RUNTIME_DIR=$TMP/run
export XDG_STATE_HOME=$TMP/state
mkdir -p "$XDG_CONFIG_HOME/Horavox" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Options]\nInterface=hvxk0\n' >"$XDG_CONFIG_HOME/Horavox/Horavox.ini"
HIST=$XDG_DATA_HOME/Horavox/Horavox.dat
JOURNAL=$XDG_STATE_HOME/Horavox/Horavox.journal

ip netns exec "$NS" "$HORAVOX" >"$TMP/horavox.log" 2>&1 &
PID_HVX=$!
# Started once it has made its state folder; its first tick comes a second later.
for _ in $(seq 300); do [ -d "$XDG_STATE_HOME/Horavox" ] && break; sleep 0.1; done
kill -0 $PID_HVX 2>/dev/null && [ -d "$XDG_STATE_HOME/Horavox" ] ||
  { cat "$TMP/horavox.log"; echouer "horavox did not start"; }
sleep 1

# The link comes up and stays up; the program is killed once the journal has been
# rewritten 60 s after the opening.
ip netns exec "$NS" "$TIENT_TUN" hvxk0 600 >"$TMP/tun.log" 2>&1 &
PID_TUN=$!
for _ in $(seq 600); do grep -q up "$TMP/tun.log" && break; sleep 0.05; done
grep -q up "$TMP/tun.log" || { cat "$TMP/tun.log"; echouer "the tun link did not come up"; }
t_haut=$(awk '$2 == "up" {print $3}' "$TMP/tun.log")
secondes_journal() { # the seconds of connection the journal has seen
  awk -F= '/^Debut=/ {d = $2} /^Dernier=/ {f = $2} END {print (d && f) ? f - d : 0}' \
    "$JOURNAL" 2>/dev/null || echo 0
}
for _ in $(seq 1800); do [ "$(secondes_journal)" -ge 90 ] && break; sleep 0.1; done
[ -f "$JOURNAL" ] || echouer "no journal during the connection"
[ "$(secondes_journal)" -ge 90 ] || echouer "the journal was not rewritten after 60 s"
kill -9 $PID_HVX
wait $PID_HVX 2>/dev/null
t_kill=$(date +%s)
PID_HVX=""
[ -s "$HIST" ] && echouer "the history holds a record before the restart"
kill "$PID_TUN"; wait "$PID_TUN" 2>/dev/null; PID_TUN=""

# Started again with the link down: the journal becomes the record.
ip netns exec "$NS" "$HORAVOX" >"$TMP/horavox2.log" 2>&1 &
PID_HVX=$!
for _ in $(seq 300); do [ -s "$HIST" ] && break; sleep 0.1; done
taille=$(stat -c %s "$HIST" 2>/dev/null || echo 0)
[ "$taille" = 72 ] || { cat "$TMP/horavox2.log"; echouer "after the restart the history holds $taille bytes, not one record"; }
[ -e "$JOURNAL" ] && echouer "the journal is still there after the restart"
kill -TERM $PID_HVX
for _ in $(seq 300); do kill -0 $PID_HVX 2>/dev/null || break; sleep 0.1; done
PID_HVX=""

python3 - "$HIST" "$t_haut" "$t_kill" <<'PY' || exit 1
import sys, time
hist, t_haut, t_kill = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
r = open(hist, "rb").read()[:72]
debut, fin, duree = (r[32:42].decode().strip(), r[42:52].decode().strip(),
                     r[52:62].decode().strip())
print("record:", r[0:32].decode("cp1252").strip(), debut, fin, duree, r[62:72].decode().strip())
def secondes(h): a, b, c = map(int, h.split(":")); return a * 3600 + b * 60 + c
def local(t): lt = time.localtime(t); return lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec
jour = lambda s: s % 86400
ecart = lambda a, b: min(abs(a - b), 86400 - abs(a - b))
assert ecart(secondes(debut), jour(local(t_haut) - 30)) <= 2, (debut, local(t_haut))
perdu = jour(local(t_kill) - secondes(fin))
print("seconds lost by the kill:", perdu)
assert 0 <= perdu <= 60, perdu
# The journal was rewritten 60 s after the opening: the record goes past it.
assert secondes(duree) >= 88, duree
PY
echo "e2e: SIGKILL pendant une connexion, enregistrée au redémarrage"
