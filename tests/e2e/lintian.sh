#!/usr/bin/env bash
# The package of `make deb` as Debian's rules want it: lintian (its default profile) says
# no error and no warning; it recommends qt6-wayland; its changelog's last entry is the
# package's version. Needs no root: the package is made, not installed.
# Usage: lintian.sh BUILD_DIR
BUILD=$1
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
exige_outils cpack lintian dpkg-deb dpkg-parsechangelog
(cd "$TMP" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/paquet") \
  >"$TMP/cpack.log" 2>&1 || { cat "$TMP/cpack.log"; echouer "cpack failed"; }
deb=$(ls "$TMP"/paquet/horavox_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$TMP/cpack.log"; echouer "no package made"; }

lintian "$deb" >"$TMP/lintian.log" 2>"$TMP/lintian.err"
rc=$?
if grep -E '^[EW]: ' "$TMP/lintian.log"; then
  echouer "lintian reports the errors and warnings above"
fi
[ $rc = 0 ] || { cat "$TMP/lintian.log" "$TMP/lintian.err"; echouer "lintian failed ($rc)"; }

recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE '(^|, )qt6-wayland(,|$)' <<<"$recommends" \
  || echouer "Recommends lacks qt6-wayland: $recommends"

dpkg-deb -x "$deb" "$TMP/arbre"
gzip -dc "$TMP/arbre/usr/share/doc/horavox/changelog.Debian.gz" >"$TMP/changelog" \
  || echouer "no readable changelog.Debian.gz"
entree=$(dpkg-parsechangelog -l "$TMP/changelog" -S Version 2>&1) \
  || echouer "the changelog does not read: $entree"
version=$(dpkg-deb -f "$deb" Version)
[ "$entree" = "$version" ] \
  || echouer "the changelog's last entry is $entree, the package is $version"
echo "paquet : lintian sans erreur ni avertissement, recommande qt6-wayland, journal $version"
