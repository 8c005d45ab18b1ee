#!/usr/bin/env bash
# The real program's command line with no display at all: version, French help, an
# unknown option, and a summary that reads the history without creating it.
# Usage: ligne_commande.sh HORAVOX
H=$1
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
dossiers_prives

[ "$("$H" --version)" = "Horavox 1.2.0" ] || echouer "--version"
"$H" --help | grep -q '^Utilisation : horavox' || echouer "--help is not in French"
"$H" --pas-une-option 2>"$TMP/err"; rc=$?
[ $rc = 2 ] || echouer "an unknown option ended with status $rc"
grep -q "option inconnue « --pas-une-option »" "$TMP/err" || echouer "message: $(cat "$TMP/err")"
bilan=$("$H" --bilan --du 01/11/2000 --au "dimanche 31 décembre 2000") || echouer "--bilan"
[ "$bilan" = $'Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n2000-11;0;00:00:00;0,00;;\n2000-12;0;00:00:00;0,00;;' ] ||
  [ "$bilan" = $'Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n2000-11;0;00:00:00;0.00;;\n2000-12;0;00:00:00;0.00;;' ] ||
  echouer "--bilan printed: $bilan"
[ ! -e "$XDG_DATA_HOME/Horavox/Horavox.dat" ] || echouer "--bilan created the history"
[ ! -e "$XDG_RUNTIME_DIR/horavox.lock" ] || echouer "--bilan took the single-copy lock"
echo "ligne de commande sans affichage : correcte"
