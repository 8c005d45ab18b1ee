#!/usr/bin/env bash
# The real program in a real notification area this project did not write: xfce4-panel
# with its status tray (systray: StatusNotifierItem and XEmbed) on Xvfb, its settings
# from xfconfd on a private session bus. Twice, as a person sees it and does it with
# the mouse (xdotool): once as a StatusNotifierItem (the panel draws the icon, the
# tooltip and the menu read over D-Bus), once docked over XEmbed (a session bus with no
# watcher: the program draws its own menu). Each time: the icon in the panel (a
# screenshot read back), a click opening the window, the menu from the panel,
# "Quitter..." chosen there, the question answered, the program ends.
# Usage: bureau_xfce.sh HORAVOX SCREENSHOT_DIR
HORAVOX=$1 CAPTURES=$2
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_outils xfce4-panel Xvfb xdotool import convert dbus-daemon dbus-send
compgen -G "/usr/lib/*/xfce4/panel/plugins/libsystray.so" >/dev/null ||
  passer "xfce4-panel's status tray plugin is not installed"
journaux() { for f in "$TMP"/*.log; do echo "--- $f"; tail -n 15 "$f"; done; }

demarre_affichage
dossiers_prives
export NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
reglages '[Options]\nInterface=hvxabsent0\nLancementSession=0\n'
mkdir -p "$CAPTURES"
# One panel along the top edge holding the status tray alone; without it the panel
# would start with its two default panels.
cat >"$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
EOF

# A private session bus (xfconfd is started by it with this environment).
demarre_bus bus1
export DBUS_SESSION_BUS_ADDRESS=$BUS
demarre panel xfce4-panel --disable-wm-check
veilleur() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q 'boolean true'
}
attend veilleur || echouer "the panel's status tray did not take the watcher's name"

capture() { import -window root "$CAPTURES/$1.png" 2>/dev/null; }
# The idle icon is a telephone, red in full tariff and green in reduced tariff: its pixels
# in the panel's strip, and where they are ("WxH+X+Y").
pixels_icone() {
  convert "$CAPTURES/$1.png" -crop 1024x32+0+0 +repage \
    -fx '((r>0.35 && g<0.3) || (g>0.35 && r<0.3)) && b<0.3 ? 1 : 0' -format "$2" info:
}
icone_dessinee() { capture "$1" && [ "$(pixels_icone "$1" '%[fx:round(mean*w*h)]')" -ge 40 ]; }
# Sets CX, CY: the middle of the icon drawn in the panel.
trouve_icone() {
  attend icone_dessinee "$1" || echouer "no icon in the panel"
  local boite l h x y
  boite=$(pixels_icone "$1" '%@')
  IFS='x+' read -r l h x y <<<"$boite"
  CX=$((x + l / 2)) CY=$((y + h / 2))
  echo "icône dans le panneau : $(pixels_icone "$1" '%[fx:round(mean*w*h)]') pixels en $boite"
}
visibles() { xdotool search --onlyvisible --pid "$PID_HVX" 2>/dev/null; }
nommee() { local w; for w in $(visibles); do [ "$(xdotool getwindowname "$w")" = "$1" ] && echo "$w"; done; }
fenetre() { [ -n "$(nommee "Compteur Téléphonique Internet")" ]; }
# Sets MX, MY, MW, MH: the geometry of the first visible window, among the ids given by
# COMMAND..., that is taller than 150 pixels (a menu of every entry).
menu_ouvert() {
  local w
  for w in $("$@"); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$HEIGHT" -gt 150 ] && { MX=$X MY=$Y MW=$WIDTH MH=$HEIGHT; return 0; }
  done
  return 1
}
question() { [ -n "$(nommee "Quitter Horavox")" ] && [ "$(xdotool getwindowfocus)" = "$(nommee "Quitter Horavox")" ]; }
lance() {
  demarre "horavox$1" "$HORAVOX"
  PID_HVX=$DERNIER
}
# quitte NAME MENU-WINDOWS...: the menu is open; "Quitter..." (its last entry) clicked,
# the question answered "Oui" with the keyboard: the program ends.
quitte() {
  local nom=$1; shift
  attend menu_ouvert "$@" || echouer "no menu opened ($nom)"
  capture "bureau_xfce_menu_$nom"
  xdotool mousemove $((MX + 60)) $((MY + MH - 16)) click 1
  attend question || echouer "\"Quitter...\" did not ask its question ($nom)"
  xdotool key Return
  attend_fin "$PID_HVX" || echouer "the program did not end once the question was answered ($nom)"
  [ $STATUT = 0 ] || echouer "the program ended with status $STATUT ($nom)"
}

# 1. StatusNotifierItem: the panel's status tray is the watcher and the host.
elements() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems
}
inscrit() { elements | grep -q 'StatusNotifierItem'; }
t=$(date +%s%N)
lance 1
attend inscrit || echouer "the item did not register with the panel's tray"
echo "élément inscrit auprès du panneau en $(ms "$t") ms"
trouve_icone bureau_xfce_sni
[ -z "$(visibles)" ] || echouer "a window is shown while the panel holds the item"
service=$(elements | grep -o '"[^"]*StatusNotifierItem[^"]*"' | head -n1 | tr -d '"')
dbus-send --session --print-reply --dest="${service%%/*}" /StatusNotifierItem \
  org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:ToolTip |
  grep -q '"En attente de connection"' || echouer "the tooltip is not the idle one"
# The pointer rests on the icon: the panel draws the tooltip below it, on the screen's
# black background.
xdotool mousemove "$CX" "$CY"
infobulle() {
  capture bureau_xfce_infobulle &&
    [ "$(convert "$CAPTURES/bureau_xfce_infobulle.png" -crop 400x120+0+33 +repage \
         -fx '(r+g+b) > 0.3 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:)" -gt 500 ]
}
attend infobulle || echouer "the panel drew no tooltip"
# A click: the panel activates the item, the window opens.
xdotool click 1
attend fenetre || echouer "a click on the icon did not open the window"
capture bureau_xfce_fenetre_sni
xdotool windowunmap "$(nommee "Compteur Téléphonique Internet")"
# The right button: the panel draws the exported menu itself.
panneau() { xdotool search --onlyvisible --name '^wrapper-2.0$' 2>/dev/null; }
xdotool mousemove "$CX" "$CY" click 3
quitte sni panneau
echo "StatusNotifierItem : icône, infobulle, clic, menu du panneau, Quitter"

# 2. XEmbed: the program on a bus with no watcher docks in the panel's tray.
demarre_bus bus2
export DBUS_SESSION_BUS_ADDRESS=$BUS
t=$(date +%s%N)
lance 2
niche() { [ -n "$(nommee Horavox)" ]; }
attend niche || echouer "the icon did not dock in the panel's tray"
echo "icône nichée en XEmbed en $(ms "$t") ms"
trouve_icone bureau_xfce_xembed
# The double-click opens the window (one click does not).
xdotool mousemove "$CX" "$CY" click --repeat 2 --delay 80 1
attend fenetre || echouer "a double click on the icon did not open the window"
xdotool windowunmap "$(nommee "Compteur Téléphonique Internet")"
xdotool mousemove "$CX" "$CY" click 3
quitte xembed visibles
echo "XEmbed : icône, double-clic, menu du programme, Quitter"
