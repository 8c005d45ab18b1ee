#!/usr/bin/env bash
# Every French text a person reads goes through Qt's translation system: the scanner finds,
# in the program's sources, the French literals outside tr-family calls; those that are data
# are named in permis.txt. The scanner is first checked on its fixture, where exactly one
# text is left out.
set -euo pipefail
cd "$(dirname "$0")/../.."
scanner=tests/textes/textes_traduits.py
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

statut=0
sortie=$(python3 "$scanner" tests/textes/exemple.cpp) || statut=$?
attendu='tests/textes/exemple.cpp:19: "Le forfait de données est épuisé."'
if [ "$statut" -ne 1 ] || [ "$sortie" != "$attendu" ]; then
  echo "ÉCHEC : sur tests/textes/exemple.cpp le scanner devait trouver (statut 1) :"
  echo "$attendu"
  echo "il a trouvé (statut $statut) :"
  echo "$sortie"
  exit 1
fi
printf '# the fixture'"'"'s text, allowed\ntests/textes/exemple.cpp\tLe forfait de données est épuisé.\n' \
  >"$travail/permis.txt"
python3 "$scanner" --permis "$travail/permis.txt" tests/textes/exemple.cpp ||
  { echo "ÉCHEC : un texte de la liste permise est encore signalé"; exit 1; }

if ! python3 "$scanner" --permis tests/textes/permis.txt \
  base settings holidays core history voice clock ui resources; then
  echo "ÉCHEC : textes français hors de tr() (ou des entrées de tests/textes/permis.txt" \
    "qui ne servent plus) : passez-les par tr()/QCoreApplication::translate, ou, si ce sont" \
    "des données, ajoutez-les à tests/textes/permis.txt avec leur raison."
  exit 1
fi
echo "Aucun texte français hors du système de traduction."
