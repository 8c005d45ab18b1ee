#!/usr/bin/env bash
# Times one phase of `make test`: chrono.sh PHASE COMMAND...
# Runs COMMAND, then prints "⏱ PHASE : N s" (and "échec" when it failed), also appended to
# $CHRONO_JOURNAL when set; the status is COMMAND's, so a failing phase still fails.
set -u
phase=$1
shift
debut=$(date +%s)
"$@"
rc=$?
ligne="⏱ $phase : $(($(date +%s) - debut)) s"
[ $rc = 0 ] || ligne="$ligne (échec, code $rc)"
echo "$ligne"
[ -z "${CHRONO_JOURNAL:-}" ] || echo "$ligne" >>"$CHRONO_JOURNAL"
exit $rc
