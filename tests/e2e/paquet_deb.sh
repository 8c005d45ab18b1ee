#!/usr/bin/env bash
# The Debian package of `make deb`: its dependencies come from dpkg-shlibdeps, it installs
# with apt-get, `horavox` runs from PATH, and removing it leaves the user's settings,
# history and autostart entry as they were. Changes the system: root only (as CI runs).
# Usage: paquet_deb.sh BUILD_DIR
BUILD=$1
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_root "installing a package"
exige_outils cpack apt-get dpkg-shlibdeps gzip sha256sum
dpkg -s horavox >/dev/null 2>&1 && passer "a horavox package is already installed here"

installe=""
# Called by the common clean-up.
nettoie() {
  [ -z "$installe" ] || DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 purge -y -qq horavox >/dev/null 2>&1
}

(cd "$TMP" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/paquet") \
  >"$TMP/cpack.log" 2>&1 || { cat "$TMP/cpack.log"; echouer "cpack failed"; }
deb=$(ls "$TMP"/paquet/horavox_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$TMP/cpack.log"; echouer "no package made"; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6dbus6 libsndfile1 libcurl4 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || echouer "Depends lacks $lib: $depends"
done
description=$(dpkg-deb -f "$deb" Description)
grep -q "talking meter" <<<"$description" || echouer "no English description"
grep -q "Compteur Internet qui parle" <<<"$description" || echouer "no French description"
contenu=$(dpkg-deb -c "$deb")
for f in usr/bin/horavox usr/lib/horavox/libhoravox_son.so usr/lib/horavox/libhoravox_heure.so \
         usr/lib/horavox/libhoravox_bilan.so usr/share/applications/horavox.desktop \
         usr/share/icons/hicolor/scalable/apps/horavox.svg \
         usr/share/icons/hicolor/48x48/apps/horavox.png \
         usr/share/metainfo/fr.horavox.Horavox.metainfo.xml \
         usr/share/man/fr/man1/horavox.1.gz usr/share/man/man1/horavox.1.gz \
         usr/share/doc/horavox/copyright usr/share/doc/horavox/changelog.Debian.gz; do
  grep -q "\./$f\$" <<<"$contenu" || echouer "the package lacks $f"
done

# Each apt-get waits (2 min at most) for the package system's lock another apt may hold.
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 install -y -qq --no-install-recommends "$deb" \
  >"$TMP/apt.log" 2>&1 || { cat "$TMP/apt.log"; echouer "apt-get install failed"; }
installe=1
[ "$(command -v horavox)" = /usr/bin/horavox ] || echouer "horavox is not on PATH"
v=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM horavox --version) \
  || echouer "horavox --version failed"
[ "$v" = "Horavox 1.2.0" ] || echouer "--version says « $v »"

# A user's own files: settings, a history of one connection, the autostart entry.
export HOME=$TMP/maison
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME/.config/Horavox" "$HOME/.local/share/Horavox" "$HOME/.config/autostart"
printf '[Options]\nUnite=F\n' >"$HOME/.config/Horavox/Horavox.ini"
python3 - "$HOME/.local/share/Horavox/Horavox.dat" <<'PY'
import sys
champs = [("samedi 2 décembre 2000", 32), ("20:00:00", 10), ("21:00:00", 10),
          ("01:00:00", 10), ("12.50", 10)]
open(sys.argv[1], "wb").write(b"".join(t.encode("cp1252").ljust(n, b" ") for t, n in champs))
PY
printf '[Desktop Entry]\nType=Application\nName=Horavox\nExec=/usr/bin/horavox\n' \
  >"$HOME/.config/autostart/horavox.desktop"
liste=$(env -u DISPLAY horavox --liste --du 02/12/2000 --au 02/12/2000)
grep -q "^samedi 2 décembre 2000;20:00:00;21:00:00;01:00:00;12,50" <<<"$liste" \
  || echouer "the installed program does not list the history: $liste"
avant=$(cd "$HOME" && find . -type f | sort | xargs sha256sum)

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 remove -y -qq horavox >"$TMP/apt.log" 2>&1 \
  || { cat "$TMP/apt.log"; echouer "apt-get remove failed"; }
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 purge -y -qq horavox >>"$TMP/apt.log" 2>&1
installe=""
[ -e /usr/bin/horavox ] && echouer "/usr/bin/horavox is still there"
apres=$(cd "$HOME" && find . -type f | sort | xargs sha256sum)
[ "$avant" = "$apres" ] || echouer "removing the package changed the user's files"
echo "paquet : dépendances calculées, installé, lancé depuis PATH, retiré sans toucher aux fichiers de l'utilisateur"
