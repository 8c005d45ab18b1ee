#!/usr/bin/env bash
# The English translation is whole and current: lupdate over the sources finds no text the
# committed translations/horavox_en.ts lacks or no longer needs, and lrelease finds none of
# its texts unfinished.
# Usage: traductions.sh LUPDATE LRELEASE
set -euo pipefail
LUPDATE=$1 LRELEASE=$2
cd "$(dirname "$0")/.."
ts=translations/horavox_en.ts
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cp "$ts" "$travail/a_jour.ts"
"$LUPDATE" -silent -source-language fr_FR -locations none -no-obsolete -I . \
  base settings holidays core history voice clock ui -ts "$travail/a_jour.ts"
if ! cmp -s "$ts" "$travail/a_jour.ts"; then
  echo "ÉCHEC : $ts n'est plus à jour des sources (cmake --build build --target update_translations) :"
  diff "$ts" "$travail/a_jour.ts" | head -40
  exit 1
fi
rapport=$("$LRELEASE" "$ts" -qm "$travail/horavox_en.qm" 2>&1)
echo "$rapport"
if ! grep -q ' 0 unfinished' <<<"$rapport"; then
  echo "ÉCHEC : textes sans traduction anglaise :"
  grep -B1 -A1 'type="unfinished"' "$ts" | grep '<source>' | head -40
  exit 1
fi
