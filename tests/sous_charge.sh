#!/usr/bin/env bash
# The whole suite of a build folder N times in a row, as `make test` runs it, while as many
# busy loops as the machine has cores keep every core taken; then, per test, how many runs
# failed (or were skipped). No run is tried again. Exits 1 if any run of any test failed.
# Each run's output is kept in BUILD_DIR/sous_charge/.
# Usage: sous_charge.sh [N] [BUILD_DIR]
set -u
N=${1:-10} BUILD=${2:-build}
[ -f "$BUILD/CTestTestfile.cmake" ] || {
  echo "ÉCHEC : $BUILD holds no tests (cmake --preset plain -B $BUILD, then build it)"
  exit 1
}
RESULTATS=$(cd "$BUILD" && pwd)/sous_charge
rm -rf "$RESULTATS"
mkdir -p "$RESULTATS"
CHARGE=()
arrete_charge() { [ ${#CHARGE[@]} = 0 ] || kill "${CHARGE[@]}" 2>/dev/null; }
trap arrete_charge EXIT
trap 'exit 1' INT TERM HUP
for _ in $(seq "$(nproc)"); do
  nice -n 0 sh -c 'while :; do :; done' &
  CHARGE+=($!)
done
echo "$(nproc) cœurs occupés par les boucles ${CHARGE[*]}"

for i in $(seq "$N"); do
  debut=$SECONDS
  ctest --test-dir "$BUILD" -j 2 --timeout 600 --output-on-failure \
    --output-junit "$RESULTATS/passe$i.xml" >"$RESULTATS/passe$i.log" 2>&1
  echo "passe $i/$N : $(grep -E 'tests passed|tests failed' "$RESULTATS/passe$i.log" | tail -n1)" \
    "en $((SECONDS - debut)) s"
done

python3 - "$RESULTATS" "$N" <<'PY'
import glob, sys, xml.etree.ElementTree as ET
dossier, n = sys.argv[1], int(sys.argv[2])
echecs, sautes, tests = {}, {}, set()
for f in glob.glob(dossier + "/passe*.xml"):
  for cas in ET.parse(f).getroot().iter("testcase"):
    nom = cas.get("name")
    tests.add(nom)
    if cas.find("failure") is not None or cas.get("status") == "fail":
      echecs[nom] = echecs.get(nom, 0) + 1
    elif cas.find("skipped") is not None or cas.get("status") in ("notrun", "disabled"):
      sautes[nom] = sautes.get(nom, 0) + 1
print(f"{len(tests)} tests, {n} passes")
print(f"{'test':<80} {'échecs':>7} {'sautés':>7}")
for nom in sorted(tests, key=lambda t: (-echecs.get(t, 0), -sautes.get(t, 0), t)):
  if echecs.get(nom) or sautes.get(nom):
    print(f"{nom:<80} {echecs.get(nom, 0):>7} {sautes.get(nom, 0):>7}")
print(f"{'tous les autres':<80} {0:>7} {0:>7}")
sys.exit(1 if echecs else 0)
PY
statut=$?
[ $statut = 0 ] || for f in "$RESULTATS"/passe*.log; do
  grep -q 'tests failed' "$f" && { echo "--- $f"; sed -n '/The following tests FAILED/,$p' "$f"; }
done
exit $statut
