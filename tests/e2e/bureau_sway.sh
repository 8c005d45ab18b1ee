#!/usr/bin/env bash
# The real program, natively on Wayland, in a real tiling desktop: sway (headless) with
# waybar's tray, which is the StatusNotifierWatcher and the host. sway refuses root: the
# session runs as an unprivileged user (hvtest, made if missing) with its own runtime
# folder and session bus. Checked as a person would see it: before the bar, the stand-in
# window small and floating; then the icon drawn in the bar (grim's screenshot), the
# tooltip the host reads, the menu asked by a host that lets the program draw it
# (ContextMenu): a small window sway floats, never a tiled one; the host's click
# (Activate, called on the bus as waybar does: the headless seat has no pointer) opening
# the window; the menu again beside it, "Quitter..." chosen with the keyboard (wtype), the
# question answered, the program ends. Each step waits for what it checks.
# Usage: bureau_sway.sh HORAVOX SCREENSHOT_DIR
HORAVOX=$1 CAPTURES=$2
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_root "an unprivileged user runs sway"
exige_outils sway swaymsg waybar grim wtype jq dbus-daemon dbus-send setpriv convert compare
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  passer "qt6-wayland is not installed"
UTIL=hvtest
id -u $UTIL >/dev/null 2>&1 || useradd -r -M -d /nonexistent -s /usr/sbin/nologin $UTIL ||
  id -u $UTIL >/dev/null 2>&1 ||
  echouer "cannot create the user $UTIL"

chmod 755 "$TMP"
journaux() {
  [ -n "${PID_HVX:-}" ] && { echo "--- fenêtres"; fenetres; }
  for f in "$TMP"/*.log; do echo "--- $f"; tail -n 15 "$f"; done
}

RUN=$TMP/run HOME_U=$TMP/home
mkdir -p "$RUN" "$HOME_U/.config/Horavox" "$TMP/bin"
# The program as the user can reach it, whatever the build folder's rights.
cp "$HORAVOX" "$TMP/bin/horavox"
printf '[Options]\nInterface=hvxabsent0\nLancementSession=0\n' >"$HOME_U/.config/Horavox/Horavox.ini"
chown -R $UTIL: "$RUN" "$HOME_U"
chmod 700 "$RUN"

ENV_U=(PATH=/usr/bin:/bin HOME="$HOME_U" XDG_RUNTIME_DIR="$RUN" XDG_CONFIG_HOME="$HOME_U/.config"
  XDG_DATA_HOME="$HOME_U/.local/share" XDG_STATE_HOME="$HOME_U/.local/state"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$RUN/bus" NO_AT_BRIDGE=1 GTK_A11Y=none LANG=C.UTF-8)
# A sanitized build's settings go with the program; its suppressions file too, wherever
# the user cannot read the source folder.
for v in ASAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!v:-}" ] && ENV_U+=("$v=${!v}")
done
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$TMP/lsan.supp" && chmod 644 "$TMP/lsan.supp"
  ENV_U+=("LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$TMP/lsan.supp}")
elif [ -n "${LSAN_OPTIONS:-}" ]; then
  ENV_U+=("LSAN_OPTIONS=$LSAN_OPTIONS")
fi
# comme COMMAND...: COMMAND as the user, in the session. The command line is made in CMD
# so that a background start's $! is the command itself, which the cleanup can end.
comme_cmd() {
  CMD=(setpriv --reuid=$UTIL --regid=$UTIL --clear-groups env -i "${ENV_U[@]}"
       ${WAYLAND_U:+WAYLAND_DISPLAY=$WAYLAND_U} ${SWAYSOCK_U:+SWAYSOCK=$SWAYSOCK_U} "$@")
}
comme() { comme_cmd "$@"; "${CMD[@]}"; }
# lance NAME COMMAND...: starts COMMAND as the user in the background, its output in
# NAME.log, its pid in DERNIER.
lance() {
  local nom=$1; shift
  comme_cmd "$@"
  demarre "$nom" "${CMD[@]}"
}

lance bus dbus-daemon --session --nofork --address="unix:path=$RUN/bus" --print-address=1
attend grep -q '^unix:' "$TMP/bus.log" || echouer "the session bus did not start"

printf 'output HEADLESS-1 resolution 1024x768 position 0 0\nxwayland disable\n' >"$TMP/sway.conf"
chmod 644 "$TMP/sway.conf"
ENV_U+=(WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
lance sway sway -c "$TMP/sway.conf"
attend compgen -G "$RUN/sway-ipc.*.sock" >/dev/null || echouer "sway did not start"
SWAYSOCK_U=$(compgen -G "$RUN/sway-ipc.*.sock" | head -n1)
WAYLAND_U=$(cd "$RUN" && compgen -G "wayland-[0-9]" | head -n1)
[ -n "$WAYLAND_U" ] || echouer "sway made no Wayland socket"
attend comme swaymsg -t get_outputs >/dev/null || echouer "sway does not answer"

# The seat's keyboard: a virtual one (wtype) held for the whole run, so that the program
# has its keyboard from the start and the keys typed later reach it.
lance clavier wtype -s 600000 ""
clavier() { comme swaymsg -t get_inputs | jq -e 'any(.[]; .type == "keyboard")' >/dev/null; }
attend clavier || echouer "the seat has no keyboard"

ENV_U+=(QT_QPA_PLATFORM=wayland)
lance horavox "$TMP/bin/horavox"
PID_HVX=$DERNIER

mkdir -p "$CAPTURES"
# capture NAME: grim's screenshot of the whole output, in $CAPTURES/NAME.png.
capture() { comme grim "$HOME_U/capture.png" && cp "$HOME_U/capture.png" "$CAPTURES/$1.png"; }
# fenetres: the program's windows in sway's tree, "TYPE WIDTHxHEIGHT TITLE" each.
fenetres() {
  comme swaymsg -t get_tree | jq -r --argjson p "$PID_HVX" \
    '.. | objects | select(.pid? == $p) | "\(.type) \(.rect.width)x\(.rect.height) \(.name)"'
}
aucune() { [ -z "$(fenetres)" ]; }
titree() { fenetres | grep -q " $1\$"; }
petite() { [ "${1%x*}" -lt "$2" ] && [ "${1#*x}" -lt "$2" ]; }

# No tray yet: the stand-in window, small and floating (sway tiles any other window).
attend titree Horavox || echouer "no stand-in window without a tray"
read -r genre taille _ <<<"$(fenetres | head -n1)"
echo "remplaçant sans zone de notification : $genre $taille"
[ "$genre" = floating_con ] && petite "$taille" 150 || echouer "the stand-in is $genre $taille"
capture bureau_sway_remplacant

# waybar with its tray alone, on a dark bar so that the icon stands out.
mkdir -p "$TMP/waybar"
printf '%s\n' '{ "layer": "top", "position": "top", "height": 30,' \
  '  "modules-left": [], "modules-center": [], "modules-right": ["tray"],' \
  '  "tray": { "icon-size": 24, "spacing": 6 } }' >"$TMP/waybar/config"
printf '%s\n' '* { font-family: sans-serif; font-size: 12px; }' \
  'window#waybar { background: #202020; }' >"$TMP/waybar/style.css"
chmod -R a+rX "$TMP/waybar"
t=$(date +%s%N)
lance waybar waybar -c "$TMP/waybar/config" -s "$TMP/waybar/style.css"
bus() { comme dbus-send --session --print-reply "$@"; }
veilleur() {
  bus --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.kde.StatusNotifierWatcher | grep -q 'boolean true'
}
attend veilleur || echouer "waybar's tray did not take the watcher's name"

elements() {
  bus --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems
}
inscrit() { elements | grep -q 'StatusNotifierItem'; }
attend inscrit || echouer "the item did not register with waybar's tray"
service=$(elements | grep -o '"[^"]*StatusNotifierItem[^"]*"' | head -n1 | tr -d '"')
service=${service%%/*}
echo "élément inscrit auprès de waybar en $(ms "$t") ms : $service"
attend aucune || echouer "the stand-in stayed with waybar's tray there"

# pixels_icone NAME GEOMETRY: the icon's pixels in that part of the screenshot (the idle
# icon is a telephone, red in full tariff and green in reduced tariff).
pixels_icone() {
  convert "$CAPTURES/$1.png" -crop "$2" +repage \
    -fx '((r>0.35 && g<0.3) || (g>0.35 && r<0.3)) && b<0.3 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}
# The tray is the bar's right end. The stand-in's last frame may stay on screen a moment
# after it left sway's tree: sway draws the change once its clients have answered it.
icone_dessinee() { capture bureau_sway_barre && [ "$(pixels_icone bureau_sway_barre 124x30+900+0)" -ge 40 ]; }
seule_dans_la_barre() { icone_dessinee && [ "$(pixels_icone bureau_sway_barre 900x768+0+0)" = 0 ]; }
attend icone_dessinee || echouer "no icon in waybar's tray"
attend seule_dans_la_barre || echouer "icon pixels outside the tray"
echo "icône dans la barre : $(pixels_icone bureau_sway_barre 124x30+900+0) pixels"

# The tooltip, as the host reads it.
bus --dest="$service" /StatusNotifierItem org.freedesktop.DBus.Properties.Get \
  string:org.kde.StatusNotifierItem string:ToolTip | grep -q '"En attente de connection"' ||
  echouer "the tooltip is not the idle one"

# touche KEY CONDITION...: types KEY until CONDITION holds (a key typed before the window
# had the keyboard is typed again).
touche() {
  local k=$1 fin=$(( $(date +%s) + DELAI )); shift
  until "$@"; do
    [ "$(date +%s)" -lt $fin ] || return 1
    comme wtype -k "$k"
    DELAI=2 attend "$@" && return 0
  done
}
item() {
  bus --dest="$service" /StatusNotifierItem "org.kde.StatusNotifierItem.$1" \
    int32:"$2" int32:"$3" >/dev/null || echouer "$1 failed"
}

# A host without dbusmenu asks for the menu: with no window of the program on the screen,
# it is a small floating window, never tiled over the workspace.
aucune || echouer "a window is shown while the tray holds the item: $(fenetres)"
item ContextMenu 1000 15
attend titree Horavox || echouer "ContextMenu opened no menu"
read -r genre taille _ <<<"$(fenetres | head -n1)"
echo "menu demandé par l'hôte : $genre $taille"
capture bureau_sway_menu
[ "$genre" = floating_con ] || echouer "the menu is a tiled window ($genre $taille)"
petite "$taille" 400 || echouer "the menu is $taille"
touche Escape aucune || echouer "Escape did not close the menu"
# Like a popup, it closes when the focus goes elsewhere (here to another workspace).
item ContextMenu 1000 15
attend titree Horavox || echouer "ContextMenu opened no menu the second time"
comme swaymsg workspace 2 >/dev/null
attend aucune || echouer "the menu stayed open once the focus had gone"
comme swaymsg workspace 1 >/dev/null

# The host's click: Activate opens the main window.
item Activate 1000 15
attend titree "Compteur Téléphonique Internet" || echouer "Activate did not open the window"
capture bureau_sway_fenetre
echo "fenêtre ouverte par Activate : $(fenetres | head -n1)"

# The menu again, beside the program's own window now: drawn (the screen changes: its
# items and frame, some 15 000 pixels or more even over the list's white), and
# no tiled window of its own. "Quitter..." chosen with the keyboard, the question
# answered: the program ends.
item ContextMenu 1000 15
menu_dessine() {
  capture bureau_sway_menu_fenetre &&
    [ "$(compare -metric AE "$CAPTURES/bureau_sway_fenetre.png" \
         "$CAPTURES/bureau_sway_menu_fenetre.png" null: 2>&1)" -gt 5000 ]
}
attend menu_dessine || echouer "the menu asked beside the window was not drawn"
if [ "$(fenetres | grep -c .)" = 1 ]; then
  echo "menu près de la fenêtre : menu surgissant"
else
  echo "menu près de la fenêtre : $(fenetres | grep -v Compteur)"
  fenetres | grep -v Compteur | grep -q '^floating_con' || echouer "the menu is tiled"
fi
question() { titree "Quitter Horavox"; }
touche q question || echouer "\"Quitter...\" did not ask its question"
fenetres | grep "Quitter Horavox" | grep -q '^floating_con' || echouer "the question is tiled"
capture bureau_sway_question
termine() { fini "$PID_HVX"; }
touche Return termine || echouer "the program did not end once the question was answered"
attend_fin "$PID_HVX" || echouer "the program did not end"
[ $STATUT = 0 ] || echouer "the program ended with status $STATUT"
echo "sway + waybar : icône, infobulle, Activate, menu flottant, Quitter"
