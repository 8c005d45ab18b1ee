#!/usr/bin/env bash
# An XEmbed tray that comes after the program (a panel that starts after the autostarted
# programs) is used, and the stand-in window comes back when it goes away. Each step
# waits for what it checks, up to $DELAI seconds, and prints how long it took.
# Usage: zone_xembed.sh HORAVOX
set -u
HORAVOX=$1
passer() { echo "SKIPPED: $*"; exit 77; }
echouer() { echo "ÉCHEC : $*"; exit 1; }
DELAI=20
for outil in Xvfb trayer xdotool; do
  command -v $outil >/dev/null || passer "$outil is not installed"
done

TMP=$(mktemp -d)
nettoie() {
  for p in ${PID_HVX:-} ${PID_TRAY:-} ${PID_X:-}; do kill "$p" 2>/dev/null; done
  rm -rf "$TMP"
}
trap nettoie EXIT
# shellcheck source=affichage.sh
source "$(dirname "$0")/affichage.sh"
demarre_affichage 161 200
# No session bus: only the XEmbed kind and the stand-in are in play.
unset DBUS_SESSION_BUS_ADDRESS
export XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data XDG_RUNTIME_DIR=$TMP/run
mkdir -p "$XDG_CONFIG_HOME/Horavox" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Options]\nInterface=hvxabsent0\nLancementSession=0\n' >"$XDG_CONFIG_HOME/Horavox/Horavox.ini"

# The stand-in is the one small window of its size at the bottom right.
remplacant() {
  xdotool search --onlyvisible --pid $PID_HVX 2>/dev/null | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 36 ] && [ "$HEIGHT" = 36 ] && echo "$w"
  done | wc -l
}
attend() { # attend VALEUR: the stand-in count reaches VALEUR within $DELAI seconds
  local fin=$(( $(date +%s) + DELAI ))
  until [ "$(remplacant)" = "$1" ]; do
    [ "$(date +%s)" -lt $fin ] || return 1
    sleep 0.1
  done
}
ms() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
trayer_() {
  trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
    --transparent false >"$TMP/trayer.log" 2>&1 &
  PID_TRAY=$!
}

"$HORAVOX" >"$TMP/horavox.log" 2>&1 &
PID_HVX=$!
attend 1 || { cat "$TMP/horavox.log"; echouer "no stand-in without a tray"; }
t=$(date +%s%N)
trayer_
attend 0 || echouer "the tray that came later was not used"
echo "zone XEmbed utilisée en $(ms $t) ms"
t=$(date +%s%N)
kill $PID_TRAY; wait $PID_TRAY 2>/dev/null; PID_TRAY=""
attend 1 || echouer "the stand-in did not come back after the tray left"
echo "remplaçant revenu en $(ms $t) ms"
t=$(date +%s%N)
trayer_
attend 0 || echouer "the tray that came back was not used"
echo "zone XEmbed retrouvée en $(ms $t) ms"
kill -0 $PID_HVX 2>/dev/null || echouer "horavox ended"
echo "XEmbed : zone suivie dans les deux sens"

# Idle, with its icon in the tray, the program has made no main window and maps none of
# the libraries it loads at their first use.
for b in libQt6Charts libQt6OpenGL libcurl libQt6Multimedia libsndfile libcups libQt6Svg; do
  grep -q "/$b" /proc/$PID_HVX/maps && echouer "$b is mapped by the idle program"
done
xdotool search --name "Compteur Téléphonique Internet" >/dev/null 2>&1 &&
  echouer "the main window was made at start"
echo "au repos : aucune bibliothèque chargée d'avance, pas de fenêtre principale"
