#!/usr/bin/env bash
# The real program's command line in English with no display: the language comes from the
# environment or from the setting Langue, the headers follow it unless --entetes=fr, and
# the lines of data are the same in both languages.
# Usage: ligne_commande_anglais.sh HORAVOX
H=$1
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LC_MESSAGES
dossiers_prives

export LANG=en_GB.UTF-8
"$H" --help >"$TMP/aide" || echouer "--help in English"
grep -q '^Usage: horavox' "$TMP/aide" || echouer "--help is not in English: $(head -3 "$TMP/aide")"
grep -q -- '--entetes=fr' "$TMP/aide" || echouer "--help does not tell of --entetes=fr"
"$H" --pas-une-option 2>"$TMP/err" && echouer "an unknown option was taken"
grep -q 'unknown option "--pas-une-option"' "$TMP/err" || echouer "message: $(cat "$TMP/err")"
periode=(--du 01/11/2000 --au "dimanche 31 décembre 2000")
bilan=$("$H" --bilan "${periode[@]}") || echouer "--bilan in English"
[ "${bilan%%$'\n'*}" = 'Month;Connections;Duration;Price;Volume (bytes);Forecast' ] ||
  echouer "--bilan's header in English: $bilan"
francais=$("$H" --bilan --entetes=fr "${periode[@]}") || echouer "--bilan --entetes=fr"
[ "${francais%%$'\n'*}" = 'Mois;Connexions;Temps;Prix;Volume (octets);Prévu' ] ||
  echouer "--entetes=fr gave: $francais"
[ "${bilan#*$'\n'}" = "${francais#*$'\n'}" ] || echouer "the data differ with the language"
liste=$("$H" --liste "${periode[@]}") || echouer "--liste in English"
[ "$liste" = $'Date;Start;End;Duration;Price;Received (bytes);Sent (bytes)\r' ] ||
  echouer "--liste printed: $liste"

# The setting overrides the environment.
reglages '[Options]\nLangue=fr\n'
"$H" --help | grep -q '^Utilisation : horavox' || echouer "Langue=fr is not obeyed"
[ "$("$H" --bilan "${periode[@]}")" = "$francais" ] || echouer "--bilan under Langue=fr"
[ ! -e "$XDG_DATA_HOME/Horavox/Horavox.dat" ] || echouer "the command line created the history"
echo "ligne de commande en anglais : correcte"
