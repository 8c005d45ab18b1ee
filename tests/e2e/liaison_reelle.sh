#!/usr/bin/env bash
# A real link raised and dropped under the running program: one history record whose
# start, end and duration match the time the link was held; a second copy refused; the
# idle and connected tray icons captured.
# Usage: liaison_reelle.sh HORAVOX TIENT_TUN SCREENSHOT_DIR
HORAVOX=$1 TIENT_TUN=$2 CAPTURES=$3
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_root "a private network namespace"
exige_outils ip Xvfb trayer xdotool import convert compare python3
[ -c /dev/net/tun ] || passer "no /dev/net/tun"
journaux() { tail -n 20 "$TMP"/*.log; }
espace_reseau hvx

# A display with a tray host.
demarre_affichage
demarre trayer trayer --edge top --align right --widthtype request --height 32 \
  --SetDockType true --transparent false

dossiers_prives
reglages '[Options]\nInterface=hvxlien0\n'
HIST=$XDG_DATA_HOME/Horavox/Horavox.dat
JOURNAL=$XDG_STATE_HOME/Horavox/Horavox.journal
mkdir -p "$CAPTURES"

# capture NAME: the tray's corner of the screen in $CAPTURES/NAME.png.
capture() { import -window root -crop 300x40+724+0 "$CAPTURES/$1.png" 2>/dev/null; }
# The idle icon is a telephone, red in full tariff and green in reduced tariff.
icone_attente() {
  capture tray_attente &&
    [ "$(convert "$CAPTURES/tray_attente.png" \
      -fx '((r>0.35 && g<0.3) || (g>0.35 && r<0.3)) && b<0.3 ? 1 : 0' \
      -format '%[fx:round(mean*w*h)]' info:)" -ge 40 ]
}
# The connected icon is another picture.
icone_connecte() {
  capture tray_connecte &&
    [ "$(compare -metric AE "$CAPTURES/tray_attente.png" "$CAPTURES/tray_connecte.png" \
      null: 2>&1)" -gt 40 ]
}

demarre horavox "${DANS[@]}" env DISPLAY="$DISPLAY" "$HORAVOX"
PID_HVX=$DERNIER
attend icone_attente || echouer "no icon docked in the tray"
vivant $PID_HVX || echouer "horavox did not start"

# The icon's menu opens when the right button is released, not when it is pressed: once
# the press is handled (the program waits in its loop again), no new window.
fenetres() { xdotool search --onlyvisible --pid $PID_HVX 2>/dev/null | wc -l; }
n0=$(fenetres)
xdotool mousemove 1010 16 mousedown 3
attend au_repos $PID_HVX || echouer "the program did not handle the press"
n1=$(fenetres)
[ "$n1" = "$n0" ] || echouer "the menu opened on the press ($n0 → $n1 windows)"
xdotool mouseup 3
plus_de_fenetres() { [ "$(fenetres)" -gt "$n0" ]; }
attend plus_de_fenetres || echouer "the menu did not open on the release ($n0 → $(fenetres) windows)"
import -window root -crop 300x250+724+0 "$CAPTURES/menu_icone_reel.png"
xdotool mousemove 300 500 click 1
menu_ferme() { [ "$(fenetres)" = "$n0" ]; }
attend menu_ferme || echouer "a click elsewhere did not close the menu"

# A second copy is refused with its message and ends; the first goes on.
demarre second "${DANS[@]}" env DISPLAY="$DISPLAY" "$HORAVOX"
PID_2=$DERNIER
message() { fen=$(xdotool search --onlyvisible --pid $PID_2 2>/dev/null | tail -n1) && [ -n "$fen" ]; }
attend message || echouer "the second copy showed no message"
import -window "$fen" "$CAPTURES/seconde_copie.png" 2>/dev/null
xdotool windowfocus --sync "$fen" 2>/dev/null
xdotool key Return
attend_fin $PID_2 || echouer "the second copy did not end"
[ $STATUT -ne 0 ] || echouer "the second copy ended with status 0"
vivant $PID_HVX || echouer "the first copy ended too"

# The link is held for TENUE seconds.
TENUE=8
demarre tun "${DANS[@]}" "$TIENT_TUN" hvxlien0 $TENUE
PID_TUN=$DERNIER
attend grep -q up "$TMP/tun.log" || echouer "the tun link did not come up"
t_haut=$(awk '$2 == "up" {print $3}' "$TMP/tun.log")
attend test -f "$JOURNAL" || echouer "the program did not see the link rise"
attend icone_connecte || echouer "the icon did not change during the connection"
DELAI=$((TENUE + 30)) attend_fin $PID_TUN || echouer "the tun link was not dropped after $TENUE s"
t_bas=$(awk '$2 == "down" {print $3}' "$TMP/tun.log")

un_enregistrement() { [ "$(stat -c %s "$HIST" 2>/dev/null)" = 72 ] && [ ! -e "$JOURNAL" ]; }
attend un_enregistrement ||
  echouer "the history holds $(stat -c %s "$HIST" 2>/dev/null || echo no) bytes, not one record of 72"

# SIGTERM during a connection ends the program and records the connection.
demarre tun2 "${DANS[@]}" "$TIENT_TUN" hvxlien0 60
attend grep -q up "$TMP/tun2.log" || echouer "the tun link did not come up again"
attend test -f "$JOURNAL" || echouer "the program did not see the link rise again"
attend_fin $PID_HVX TERM || echouer "SIGTERM did not end the program"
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
