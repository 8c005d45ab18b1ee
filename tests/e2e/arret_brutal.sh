#!/usr/bin/env bash
# The real program killed with SIGKILL during a connection on a real link, then started
# again: the connection reaches the history, ended at the last second its journal saw,
# at most 60 s before the kill.
# Usage: arret_brutal.sh HORAVOX TIENT_TUN
HORAVOX=$1 TIENT_TUN=$2
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_root "a private network namespace"
exige_outils ip python3
[ -c /dev/net/tun ] || passer "no /dev/net/tun"
journaux() { tail -n 20 "$TMP"/*.log; }
espace_reseau hvk

export QT_QPA_PLATFORM=offscreen
dossiers_prives
reglages '[Options]\nInterface=hvxk0\n'
HIST=$XDG_DATA_HOME/Horavox/Horavox.dat
JOURNAL=$XDG_STATE_HOME/Horavox/Horavox.journal

demarre horavox "${DANS[@]}" "$HORAVOX"
PID_HVX=$DERNIER
# Started once it has made its state folder and waits in its event loop; its first tick
# comes a second later.
attend test -d "$XDG_STATE_HOME/Horavox" || echouer "horavox made no state folder"
attend au_repos $PID_HVX || echouer "horavox did not get to wait in its event loop"

# The link comes up and stays up; the program is killed once the journal has been
# rewritten 60 s after the opening.
demarre tun "${DANS[@]}" "$TIENT_TUN" hvxk0 600
PID_TUN=$DERNIER
attend grep -q up "$TMP/tun.log" || echouer "the tun link did not come up"
t_haut=$(awk '$2 == "up" {print $3}' "$TMP/tun.log")
# The wall clock against the boot clock: how far anyone (an NTP daemon, the machine's host)
# moved the wall clock during the test is allowed in the record's times.
ecart_horloges() { python3 -c 'import time; print(time.time() - time.clock_gettime(time.CLOCK_BOOTTIME))'; }
ecart_haut=$(ecart_horloges)
secondes_journal() { # the seconds of connection the journal has seen
  awk -F= '/^Debut=/ {d = $2} /^Dernier=/ {f = $2} END {print (d && f) ? f - d : 0}' \
    "$JOURNAL" 2>/dev/null || echo 0
}
journal_reecrit() { [ "$(secondes_journal)" -ge 90 ]; }
DELAI=180 attend journal_reecrit
[ -f "$JOURNAL" ] || echouer "no journal during the connection"
journal_reecrit || echouer "the journal was not rewritten after 60 s"
attend_fin $PID_HVX KILL || echouer "horavox did not end on SIGKILL"
t_kill=$(date +%s)
ecart_kill=$(ecart_horloges)
[ -s "$HIST" ] && echouer "the history holds a record before the restart"
attend_fin $PID_TUN TERM || echouer "tient_tun did not end on SIGTERM"

# Started again with the link down: the journal becomes the record.
demarre horavox2 "${DANS[@]}" "$HORAVOX"
PID_HVX=$DERNIER
attend test -s "$HIST" || echouer "no record in the history after the restart"
# The record is written, then the journal removed: the close ends with that removal.
journal_parti() { [ ! -e "$JOURNAL" ]; }
attend journal_parti || echouer "the journal is still there after the restart"
taille=$(stat -c %s "$HIST" 2>/dev/null || echo 0)
[ "$taille" = 72 ] || echouer "after the restart the history holds $taille bytes, not one record"
attend_fin $PID_HVX TERM || echouer "horavox did not end on SIGTERM"

python3 - "$HIST" "$t_haut" "$t_kill" "$ecart_haut" "$ecart_kill" <<'PY' || exit 1
import sys, time
hist, t_haut, t_kill = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
marge = 2 + round(abs(float(sys.argv[5]) - float(sys.argv[4])))
r = open(hist, "rb").read()[:72]
debut, fin, duree = (r[32:42].decode().strip(), r[42:52].decode().strip(),
                     r[52:62].decode().strip())
print("record:", r[0:32].decode("cp1252").strip(), debut, fin, duree, r[62:72].decode().strip())
def secondes(h): a, b, c = map(int, h.split(":")); return a * 3600 + b * 60 + c
def local(t): lt = time.localtime(t); return lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec
jour = lambda s: s % 86400
ecart = lambda a, b: min(abs(a - b), 86400 - abs(a - b))
assert ecart(secondes(debut), jour(local(t_haut) - 30)) <= marge, (debut, local(t_haut), marge)
perdu = jour(local(t_kill) - secondes(fin))
print("seconds lost by the kill:", perdu)
assert -marge + 2 <= perdu <= 60 + marge - 2, (perdu, marge)
# The journal was rewritten 60 s after the opening: the record goes past it.
assert secondes(duree) >= 88, duree
PY
echo "e2e: SIGKILL pendant une connexion, enregistrée au redémarrage"
