#!/usr/bin/env bash
# Runs a test program as an ordinary user, for the checks that root's rights would make
# pointless (a folder root may write in although it is read-only): as itself when it is
# one, as the user hvtest (made when missing) when root.
# Usage: comme_utilisateur.sh PROGRAM ARGS...
set -u
[ "$(id -u)" = 0 ] || exec "$@"
UTIL=hvtest
id -u $UTIL >/dev/null 2>&1 || useradd -r -M -d /nonexistent -s /usr/sbin/nologin $UTIL ||
  id -u $UTIL >/dev/null 2>&1 || {
  echo "ÉCHEC : cannot create the user $UTIL"
  exit 1
}
MAISON=$(mktemp -d)
trap 'rm -rf "$MAISON"' EXIT
chown $UTIL: "$MAISON"
cd "$MAISON" || exit 1
# The program as the user can reach it, whatever the build folder's rights.
cp "$1" "$MAISON/" || exit 1
programme=$MAISON/$(basename "$1")
shift
# A sanitized build's suppressions file too.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$MAISON/lsan.supp" || exit 1
  LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$MAISON/lsan.supp}
fi
setpriv --reuid=$UTIL --regid=$UTIL --clear-groups \
  env -u XDG_RUNTIME_DIR HOME="$MAISON" TMPDIR="$MAISON" "$programme" "$@"
