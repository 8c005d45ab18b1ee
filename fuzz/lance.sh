#!/usr/bin/env bash
# Runs one fuzzer: lance.sh PROGRAM FUZZ_DIR NAME FINDINGS_DIR (rejoue | SECONDS | long)
#   rejoue  every input of corpus/NAME and regressions/NAME, once each;
#   SECONDS fuzzing from the corpus for that long;
#   long    the same for $FUZZ_SECONDS (default 60), with the figures of the run.
# New inputs go to a scratch folder, never into the repository; an input that fails is
# kept in FINDINGS_DIR, to be added to regressions/NAME once the fault is fixed.
set -euo pipefail
PROGRAMME=$1 FUZZ=$2 NOM=$3 TROUVAILLES=$4 MODE=$5
CORPUS=$FUZZ/corpus/$NOM
REGRESSIONS=$FUZZ/regressions/$NOM
mkdir -p "$TROUVAILLES"
dossiers=("$CORPUS")
[ -d "$REGRESSIONS" ] && dossiers+=("$REGRESSIONS")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
options=(-artifact_prefix="$TROUVAILLES/$NOM-" -max_len=8192 -timeout=10 -rss_limit_mb=2048)

if [ "$MODE" = rejoue ]; then
  mapfile -t entrees < <(find "${dossiers[@]}" -type f | sort)
  [ ${#entrees[@]} -gt 0 ] || { echo "corpus vide : $CORPUS"; exit 1; }
  exec "$PROGRAMME" "${options[@]}" "${entrees[@]}"
fi

[ "$MODE" = long ] && MODE=${FUZZ_SECONDS:-60}
TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT
"$PROGRAMME" "${options[@]}" -max_total_time="$MODE" -print_final_stats=1 \
  "$TRAVAIL" "${dossiers[@]}" 2>"$TRAVAIL.log" || { tail -50 "$TRAVAIL.log"; rm -f "$TRAVAIL.log"; exit 1; }
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
  "$TRAVAIL.log" | sed "s/^/$NOM: /"
rm -f "$TRAVAIL.log"
