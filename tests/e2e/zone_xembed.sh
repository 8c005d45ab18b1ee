#!/usr/bin/env bash
# An XEmbed tray that comes after the program (a panel that starts after the autostarted
# programs) is used, and the stand-in window comes back when it goes away. Each step
# waits for what it checks, up to $DELAI seconds, and prints how long it took.
# Usage: zone_xembed.sh HORAVOX
HORAVOX=$1
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_outils Xvfb trayer xdotool
demarre_affichage
# No session bus: only the XEmbed kind and the stand-in are in play.
unset DBUS_SESSION_BUS_ADDRESS
dossiers_prives
reglages '[Options]\nInterface=hvxabsent0\nLancementSession=0\n'
journaux() { tail -n 20 "$TMP"/*.log; }

# The stand-in is the one small window of its size at the bottom right.
remplacant() {
  xdotool search --onlyvisible --pid $PID_HVX 2>/dev/null | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 36 ] && [ "$HEIGHT" = 36 ] && echo "$w"
  done | wc -l
}
remplacants() { [ "$(remplacant)" = "$1" ]; }
trayer_() {
  demarre trayer trayer --edge top --align right --widthtype request --height 32 \
    --SetDockType true --transparent false
  PID_TRAY=$DERNIER
}

demarre horavox "$HORAVOX"
PID_HVX=$DERNIER
attend remplacants 1 || echouer "no stand-in without a tray"
t=$(date +%s%N)
trayer_
attend remplacants 0 || echouer "the tray that came later was not used"
echo "zone XEmbed utilisée en $(ms $t) ms"
t=$(date +%s%N)
attend_fin $PID_TRAY TERM || echouer "trayer did not end on SIGTERM"
attend remplacants 1 || echouer "the stand-in did not come back after the tray left"
echo "remplaçant revenu en $(ms $t) ms"
t=$(date +%s%N)
trayer_
attend remplacants 0 || echouer "the tray that came back was not used"
echo "zone XEmbed retrouvée en $(ms $t) ms"
vivant $PID_HVX || echouer "horavox ended"
echo "XEmbed : zone suivie dans les deux sens"

# Idle, with its icon in the tray, the program has made no main window and maps none of
# the libraries it loads at their first use.
for b in libQt6Charts libQt6OpenGL libcurl libQt6Multimedia libsndfile libcups libQt6Svg; do
  grep -q "/$b" /proc/$PID_HVX/maps && echouer "$b is mapped by the idle program"
done
xdotool search --name "Compteur Téléphonique Internet" >/dev/null 2>&1 &&
  echouer "the main window was made at start"
echo "au repos : aucune bibliothèque chargée d'avance, pas de fenêtre principale"
