#!/usr/bin/env bash
# The voice's figures of bench/README.md ("bench_voix"), on this machine: builds bench_voix
# with the bench preset (build-bench/) and runs each of its measures in a process of its own,
# so that one's memory does not count in the next.
# Usage: bench/voix.sh [FILTER]   (a regular expression on the measures' names, default all)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
nice cmake --build build-bench --target bench_voix
BENCH=build-bench/bench/bench_voix
for mesure in $("$BENCH" --benchmark_list_tests --benchmark_filter="${1:-.}"); do
  "$BENCH" --benchmark_filter="^${mesure}\$" --benchmark_counters_tabular=true
done
