#!/usr/bin/env bash
# `make install` as a user runs it: the program, its modules, the desktop entry, the icons,
# the metainfo and the manual pages land under PREFIX inside DESTDIR, and pass the desktop's
# own validators. The installed program holds no path of the build (a build for the tests
# only its own module folder). The installed 128-pixel icon is kept as a screenshot.
# Usage: installation.sh BUILD_DIR SCREENSHOT_DIR
BUILD=$1 CAPTURES=$2
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_outils desktop-file-validate appstreamcli man convert

for prefixe in /usr /opt/horavox; do
  racine=$TMP/racine$(echo $prefixe | tr / _)
  DESTDIR=$racine cmake --install "$BUILD" --prefix $prefixe >"$TMP/install.log" 2>&1 \
    || { cat "$TMP/install.log"; echouer "cmake --install failed for $prefixe"; }
  p=$racine$prefixe
  for f in bin/horavox lib/horavox/libhoravox_son.so lib/horavox/libhoravox_heure.so \
           lib/horavox/libhoravox_bilan.so share/applications/horavox.desktop \
           share/metainfo/fr.horavox.Horavox.metainfo.xml \
           share/icons/hicolor/scalable/apps/horavox.svg \
           share/man/man1/horavox.1 share/man/fr/man1/horavox.1; do
    [ -f "$p/$f" ] || echouer "$prefixe: $f is not installed"
  done
  for t in 16 22 24 32 48 64 128 256; do
    png=$p/share/icons/hicolor/${t}x$t/apps/horavox.png
    [ -f "$png" ] || echouer "$prefixe: no ${t}x$t icon"
    [ "$(convert "$png" -format '%w %h' info:)" = "$t $t" ] || echouer "the ${t}x$t icon has the wrong size"
  done
  # Nothing lands outside DESTDIR's PREFIX.
  autres=$(cd "$racine" && find . -type f | grep -v "^\.$prefixe/")
  [ -z "$autres" ] || echouer "$prefixe: files outside the prefix: $autres"
done
p=$TMP/racine_usr/usr

desktop-file-validate "$p/share/applications/horavox.desktop" || echouer "desktop-file-validate"
appstreamcli validate --no-net "$p/share/metainfo/fr.horavox.Horavox.metainfo.xml" \
  || echouer "appstreamcli validate"
grep -q '^Name=Horavox$' "$p/share/applications/horavox.desktop" || echouer "no Name"
grep -q '^Comment=Talking Internet meter' "$p/share/applications/horavox.desktop" \
  || echouer "no English Comment"
grep -q '^Comment\[fr\]=Compteur Internet qui parle' "$p/share/applications/horavox.desktop" \
  || echouer "no French Comment"
grep -q '^Icon=horavox$' "$p/share/applications/horavox.desktop" || echouer "no Icon=horavox"
grep -q '^Categories=.*Network;.*Monitor;' "$p/share/applications/horavox.desktop" \
  || echouer "Categories do not say network monitor"

# The manual pages read without a warning, in English and in French.
lit_page() {
  page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$p/share/man/$1/horavox.1" 2>"$TMP/man.err")
  [ -s "$TMP/man.err" ] && { cat "$TMP/man.err"; echouer "the manual page $1 has warnings"; }
  shift
  for mot in "$@" SYNOPSIS DESCRIPTION OPTIONS --liste --bilan; do
    grep -q -- "$mot" <<<"$page" || echouer "the manual page lacks $mot"
  done
}
lit_page man1 NAME "EXIT STATUS" FILES
lit_page fr/man1 NOM "CODE DE RETOUR" FICHIERS

# No path of the source or build folders in the installed program or its modules, as bytes
# or as the UTF-16 of Qt's string literals; a build for the tests keeps the one folder where
# its test programs find the modules it made.
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_ABS=$(cd "$BUILD" && pwd)
tests=$(sed -n 's/^HORAVOX_TESTS:BOOL=//p' "$BUILD/CMakeCache.txt")
# A sanitized build, never installed, keeps its source paths for the sanitizers' reports.
sanitise=$(sed -n 's/^HORAVOX_SANITIZE:BOOL=//p' "$BUILD/CMakeCache.txt")
[ "$sanitise" = ON ] || for f in "$p/bin/horavox" "$p"/lib/horavox/*.so; do
  chemins=$( (strings -a "$f"; strings -a -e l "$f") | grep -F -e "$SOURCE" -e "$BUILD_ABS" | sort -u)
  if [ "$tests" = ON ] && [ "$f" = "$p/bin/horavox" ]; then
    chemins=$(grep -v -x -F -e "$BUILD_ABS/" -e "$BUILD_ABS/lib/horavox" <<<"$chemins")
  fi
  [ -z "$chemins" ] || echouer "$(basename "$f") holds paths of the build: $chemins"
done

# The installed program answers without a display.
v=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$p/bin/horavox" --version) \
  || echouer "the installed program does not run"
[ "$v" = "Horavox 1.2.0" ] || echouer "--version says « $v »"

# The icon is drawn (not a transparent square).
couverture=$(convert "$p/share/icons/hicolor/128x128/apps/horavox.png" -alpha extract \
  -format '%[fx:mean]' info:)
python3 -c "import sys; sys.exit(0 if float('$couverture') > 0.2 else 1)" \
  || echouer "the icon is almost empty ($couverture)"
mkdir -p "$CAPTURES"
convert -size 160x160 xc:white "$p/share/icons/hicolor/128x128/apps/horavox.png" \
  -gravity center -composite "$CAPTURES/icone_bureau.png"
echo "installation : fichiers en place, validateurs satisfaits, icône dans $CAPTURES"
