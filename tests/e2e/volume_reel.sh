#!/usr/bin/env bash
# Real bytes through a real interface: the running program meters the connection that
# NetworkManager (python3-dbusmock's template on a private system bus) marks as metered, a
# veth pair in a private network namespace. A known number of bytes goes out and comes in;
# the volume recorded beside the history matches them within the frames' headers. Then the
# interface is deleted and made again under the same name during a connection: its counters
# start afresh, and no record gets a negative or huge volume.
# Usage: volume_reel.sh HORAVOX LIT_VOLUMES
HORAVOX=$1 LIT_VOLUMES=$2
PY=/usr/bin/python3
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
DELAI=60
exige_root "a private network namespace"
exige_outils ip dbus-daemon
$PY -c "import dbusmock" 2>/dev/null || passer "python3-dbusmock is not installed"
journaux() { tail -n 30 "$TMP"/*.log; }
espace_reseau hvxvol
# Nothing but the test's frames on the link: no IPv6, no ARP (neighbours written in).
for c in default all; do
  [ -e /proc/sys/net/ipv6/conf/$c ] && { dans sh -c "echo 1 >/proc/sys/net/ipv6/conf/$c/disable_ipv6" ||
    passer "IPv6 cannot be turned off in the namespace"; }
done

# hvxvol0 is the metered link; its other end, in the same namespace, has its own subnet.
# What goes to 10.88.0.99 leaves through hvxvol0 (sent), what goes to 10.89.0.99 comes in
# through it (received); neither address exists, so each frame is dropped once counted.
cree_lien() {
  ip -n "$NS" -batch - <<'IP'
link add hvxvol0 address 02:00:00:00:00:01 type veth peer name hvxpair0 address 02:00:00:00:00:02
addr add 10.88.0.1/24 dev hvxvol0
addr add 10.89.0.1/24 dev hvxpair0
link set hvxpair0 up
IP
}
leve_lien() {
  ip -n "$NS" -batch - <<'IP'
link set hvxvol0 up
neigh replace 10.88.0.99 lladdr 02:00:00:00:00:02 dev hvxvol0 nud permanent
neigh replace 10.89.0.99 lladdr 02:00:00:00:00:01 dev hvxpair0 nud permanent
IP
}
cree_lien || passer "no veth interfaces here"

# N datagrams of S bytes of data each way: out to 10.88.0.99, in to 10.89.0.99.
envoie() { # N_OUT S_OUT N_IN S_IN
  dans $PY - "$@" <<'PY' || echouer "the datagrams could not be sent"
import socket, sys
n_out, s_out, n_in, s_in = map(int, sys.argv[1:])
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
for _ in range(n_out): s.sendto(b"v" * s_out, ("10.88.0.99", 9))
for _ in range(n_in): s.sendto(b"r" * s_in, ("10.89.0.99", 9))
PY
}

# NetworkManager on a private system bus: its device hvxvol0 is metered.
demarre_bus systeme
export DBUS_SYSTEM_BUS_ADDRESS=$BUS
demarre nm $PY -m dbusmock --system --template networkmanager
$PY - <<'PY' || echouer "the metered device could not be added"
import dbus, time
bus = dbus.bus.BusConnection(__import__("os").environ["DBUS_SYSTEM_BUS_ADDRESS"])
for _ in range(600):
    if bus.name_has_owner("org.freedesktop.NetworkManager"): break
    time.sleep(0.1)
else:
    raise SystemExit("waited 60 s in vain for NetworkManager's stand-in on the bus")
nm = bus.get_object("org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager")
chemin = nm.AddEthernetDevice("veth", "hvxvol0", 100, dbus_interface="org.freedesktop.DBus.Mock")
nm.AddEthernetDevice("eth", "hvxautre0", 100, dbus_interface="org.freedesktop.DBus.Mock")
d = bus.get_object("org.freedesktop.NetworkManager", chemin)
d.AddProperty("org.freedesktop.NetworkManager.Device", "Metered", dbus.UInt32(1),
              dbus_interface="org.freedesktop.DBus.Mock")
PY

dossiers_prives
reglages '[Options]\nLien=mesuree\n'
HIST=$XDG_DATA_HOME/Horavox/Horavox.dat
JOURNAL=$XDG_STATE_HOME/Horavox/Horavox.journal

demarre horavox "${DANS[@]}" env QT_QPA_PLATFORM=offscreen "$HORAVOX"
PID_HVX=$DERNIER

champ() { sed -n "s/^$1=//p" "$JOURNAL" 2>/dev/null; }
ouverte() { [ -f "$JOURNAL" ]; }
taille() { stat -c %s "$HIST" 2>/dev/null || echo 0; }
# The program reads the kernel's news of the links at each tick. News it has not read yet
# wait in its socket (a NETLINK_ROUTE socket in the link group with bytes queued).
nouvelles_lues() {
  dans awk 'NR > 1 && $2 == 0 && $4 ~ /[13579bdf]$/ && $5 != 0 { n++ } END { exit n > 0 }' \
    /proc/net/netlink
}
# Gives the program news (the other end's MTU changes) and waits until it has read them:
# a tick came after everything done before, and read the link's counters.
MTU=1500
un_tick() {
  MTU=$((3000 - 1 - MTU))
  ip -n "$NS" link set hvxpair0 mtu $MTU
  attend nouvelles_lues || echouer "the program did not read the kernel's news"
}
# DATA bytes in N frames: what the counters may show (42 bytes of Ethernet, IPv4 and UDP
# headers a frame).
dans_entetes() { [ "$1" -ge "$2" ] && [ "$1" -le $(($2 + 42 * $3)) ]; }
volumes() { "$LIT_VOLUMES" "$XDG_DATA_HOME/Horavox"; }

# 1. A connection: 40 datagrams of 1000 bytes out, 25 of 1400 in.
leve_lien
attend ouverte || echouer "the metered link was not seen rising"
envoie 40 1000 25 1400
un_tick
ip -n "$NS" link set hvxvol0 down
enregistree() { [ "$(taille)" -ge "$1" ] && ! ouverte; }
attend enregistree 72 && [ "$(taille)" = 72 ] || echouer "the connection was not recorded"
read -r recus envoyes < <(volumes | sed -n 1p)
echo "connexion 1 : $recus reçus, $envoyes envoyés"
dans_entetes "$envoyes" 40000 40 || echouer "sent: $envoyes bytes for 40 000 bytes of data in 40 frames"
dans_entetes "$recus" 35000 25 || echouer "received: $recus bytes for 35 000 bytes of data in 25 frames"

# 2. The interface deleted and made again under the same name during a connection: 20 of
# 500 out and 10 of 700 in before, 30 of 600 out and 20 of 800 in after, once a tick has
# read the new interface (its first reading is its base).
leve_lien
attend ouverte || echouer "the link was not seen rising again"
envoie 20 500 10 700
un_tick
ip -n "$NS" link del hvxvol0
cree_lien && leve_lien || echouer "the interface could not be made again"
un_tick
envoie 30 600 20 800
un_tick
ip -n "$NS" link set hvxvol0 down
attend enregistree 144 || echouer "the second connection was not recorded"
volumes >"$TMP/volumes"
cat "$TMP/volumes"
n=$(wc -l <"$TMP/volumes")
# Unless a tick fell between the deletion and the new interface (the connection then ended
# there), one connection counted both.
if [ "$n" = 2 ]; then
  read -r recus envoyes < <(sed -n 2p "$TMP/volumes")
  dans_entetes "$envoyes" 28000 50 || echouer "sent across the reset: $envoyes bytes for 28 000"
  dans_entetes "$recus" 23000 30 || echouer "received across the reset: $recus bytes for 23 000"
else
  sed -n '2,$p' "$TMP/volumes" | while read -r recus envoyes; do
    [ "$recus" != - ] && [ "$recus" -le $((23000 + 42 * 30)) ] &&
      [ "$envoyes" -le $((28000 + 42 * 50)) ] || echouer "a record got $recus / $envoyes bytes"
  done || exit 1
fi
attend_fin $PID_HVX TERM || echouer "horavox did not end on SIGTERM"
echo "e2e : volumes comptés sur un lien réel, remise à zéro sans volume aberrant"
