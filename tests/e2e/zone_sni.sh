#!/usr/bin/env bash
# The real program on a desktop whose notification area speaks StatusNotifierItem: a
# private session bus and a watcher of the test's own, on Xvfb with no XEmbed tray.
# One item registers (Qt's own tray does not add a second), the host's activation opens
# the window, the watcher's departure brings the stand-in window back and a new watcher
# gets the item again. Each step waits for what it checks, up to $DELAI seconds, and
# prints how long it took.
# Usage: zone_sni.sh HORAVOX VEILLEUR SCREENSHOT_DIR
HORAVOX=$1 VEILLEUR=$2 CAPTURES=$3
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_outils dbus-daemon dbus-send Xvfb xdotool import
journaux() { tail -n 20 "$TMP"/*.log; }
demarre_affichage
demarre_bus bus
export DBUS_SESSION_BUS_ADDRESS=$BUS
dossiers_prives
# The question about starting with the session is answered already.
reglages '[Options]\nInterface=hvxabsent0\nLancementSession=0\n'
mkdir -p "$CAPTURES"

veilleur() {
  demarre "veilleur$1" "$VEILLEUR"
  PID_V=$DERNIER
  attend grep -q pret "$TMP/veilleur$1.log" || echouer "the watcher did not start"
}
inscrits() { grep -c '^inscrit' "$TMP/veilleur$1.log"; }
inscrit() { [ "$(inscrits $1)" -ge 1 ]; }
visibles() { xdotool search --onlyvisible --pid $PID_HVX 2>/dev/null | wc -l; }
fenetre() { [ "$(visibles)" -ge 1 ]; }
aucune_fenetre() { [ "$(visibles)" = 0 ]; }
# A call the program answers once it has handled every message that came before it.
aller_retour() {
  dbus-send --session --print-reply --dest="$service" /StatusNotifierItem \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:Id >/dev/null ||
    echouer "the item does not answer"
}

veilleur 1
t=$(date +%s%N)
demarre horavox "$HORAVOX"
PID_HVX=$DERNIER
attend inscrit 1 || echouer "no item registered"
echo "élément inscrit en $(ms $t) ms après le lancement"
service=$(sed -n 's/^inscrit //p' "$TMP/veilleur1.log" | head -n1)
aller_retour
[ "$(visibles)" = 0 ] || echouer "a window is shown while the notification area holds the item"

# The host's click: Activate opens the main window, and the call is answered at once.
debut=$(date +%s%N)
dbus-send --session --print-reply --dest="$service" /StatusNotifierItem \
  org.kde.StatusNotifierItem.Activate int32:500 int32:10 >/dev/null || echouer "Activate failed"
duree=$(ms $debut)
echo "Activate répondu en $duree ms"
# Far below D-Bus's own 25 s: a call that waited for the window would reach that.
[ $duree -lt 10000 ] || echouer "Activate took $duree ms to answer"
attend fenetre || echouer "Activate did not open the window"
fen=$(xdotool search --onlyvisible --pid $PID_HVX | head -n1)
import -window "$fen" "$CAPTURES/fenetre_activee_sni.png" 2>/dev/null
xdotool windowunmap "$fen"

# The exported menu, as the host reads it.
menu=$(dbus-send --session --print-reply --dest="$service" /MenuBar \
  com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string:) || echouer "GetLayout failed"
for libelle in "_Connections..." "_Dire la somme actuelle" "Lancer à l'_ouverture de session" \
               "_Quitter..."; do
  grep -qF "\"$libelle\"" <<<"$menu" || echouer "the exported menu lacks $libelle"
done
# The program has long been running its loop: a second item (Qt's own tray) would be there.
[ "$(inscrits 1)" = 1 ] || echouer "$(inscrits 1) items registered, not one"

# The panel goes away: the stand-in window comes back.
t=$(date +%s%N)
attend_fin $PID_V TERM || echouer "the watcher did not end on SIGTERM"
attend fenetre || echouer "no stand-in window after the watcher left"
echo "remplaçant revenu en $(ms $t) ms"
fen=$(xdotool search --onlyvisible --pid $PID_HVX | head -n1)
import -window "$fen" "$CAPTURES/remplacant_sans_zone.png" 2>/dev/null

# A panel comes back: the item registers with it and the stand-in goes.
t=$(date +%s%N)
veilleur 2
attend inscrit 2 || echouer "the item did not register with the new watcher"
echo "élément inscrit auprès du nouveau veilleur en $(ms $t) ms"
attend aucune_fenetre || echouer "the stand-in stayed with a watcher on the bus"
aller_retour
[ "$(inscrits 2)" = 1 ] || echouer "$(inscrits 2) items registered with the new watcher, not one"
vivant $PID_HVX || echouer "horavox ended"
echo "StatusNotifierItem : un seul élément, activation, menu exporté, zone suivie dans les deux sens"
