#!/usr/bin/env bash
# Resident memory of the idle program: started under Xvfb, read from /proc after 5 s.
# Usage: bench/rss_attente.sh build/ui/horavox
set -eu
HORAVOX=${1:-build/ui/horavox}
TMP=$(mktemp -d); trap 'kill $PX $PH 2>/dev/null; rm -rf $TMP' EXIT
Xvfb :77 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & PX=$!
sleep 1
XDG_CONFIG_HOME=$TMP XDG_DATA_HOME=$TMP XDG_RUNTIME_DIR=$TMP DISPLAY=:77 "$HORAVOX" \
  >/dev/null 2>&1 & PH=$!
sleep 5
grep -E 'VmRSS|VmHWM' /proc/$PH/status
