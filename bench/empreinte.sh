#!/usr/bin/env bash
# What the idle program costs, side by side with the least a Qt 6 tray program can cost
# (bench/icone_minimale.cpp, built here), under one Xvfb and one tray (trayer):
#   - resident memory (VmRSS) 5 s after start;
#   - start: from the launch to the program's first X window (median of DEPARTS starts);
#   - the CPU time spent until that window (utime + stime, 10 ms steps);
#   - CPU time (utime + stime of /proc/PID/stat) over DUREE seconds of idle, after those 5 s,
#     and the same to the nanosecond (the run times of /proc/PID/task/*/schedstat);
#   - context switches (voluntary + nonvoluntary of /proc/PID/status) over the same time,
#     and the same summed over every thread of the process: its wake-ups, also per minute.
# Both programs run at the same time during the idle measure, so they see the same load.
# The idle program's goals are checked at the end: at most 6 wake-ups a minute, at most
# 0.2 times the minimal program's CPU time.
# Usage: bench/empreinte.sh [HORAVOX] [DUREE]   (defaults: build/ui/horavox, 600 s)
#        DUREE=60 bench/empreinte.sh            (a shorter idle, to try it)
#        DEPARTS=9 bench/empreinte.sh ...       (starts measured for each program, default 5)
set -u
ICI=$(cd "$(dirname "$0")" && pwd)
HORAVOX=$(realpath "${1:-build/ui/horavox}")
DUREE=${2:-${DUREE:-600}}
DEPARTS=${DEPARTS:-5}
echouer() { echo "ÉCHEC : $*" >&2; exit 1; }

for outil in Xvfb trayer xdotool g++ pkg-config awk; do
  command -v $outil >/dev/null || echouer "$outil n'est pas installé"
done
[ -x "$HORAVOX" ] || echouer "$HORAVOX introuvable"

TMP=$(mktemp -d)
PIDS=()
nettoie() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$TMP"
}
trap nettoie EXIT

MINIMALE=$TMP/icone_minimale
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -g -fPIC $(pkg-config --cflags Qt6Widgets) "$ICI/icone_minimale.cpp" \
  -o "$MINIMALE" $(pkg-config --libs Qt6Widgets) || echouer "la compilation du témoin a échoué"

# A display with a tray host, as the end-to-end test starts them.
for n in $(seq 90 120); do
  [ -e /tmp/.X11-unix/X$n ] || { AFFICHAGE=:$n; break; }
done
Xvfb "$AFFICHAGE" -screen 0 1024x768x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
PIDS+=($!)
export DISPLAY=$AFFICHAGE
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
  --transparent false >"$TMP/trayer.log" 2>&1 &
PIDS+=($!)
sleep 1
unset QT_QPA_PLATFORM SESSION_MANAGER

# Starts $2 with its own settings and runtime folders, under the name $1; sets PID,
# DEMARRAGE (milliseconds to the first X window of that process) and DEMARRAGE_CPU (the CPU
# milliseconds it took).
lance() {
  local dossier=$TMP/$1.$RANDOM
  mkdir -p "$dossier/config" "$dossier/data" "$dossier/run"
  chmod 700 "$dossier/run"
  local t0 t1
  t0=$(date +%s%N)
  XDG_CONFIG_HOME=$dossier/config XDG_DATA_HOME=$dossier/data XDG_RUNTIME_DIR=$dossier/run \
    "$2" >"$dossier/sortie.log" 2>&1 &
  PID=$!
  PIDS+=($PID)
  until xdotool search --pid "$PID" >/dev/null 2>&1; do
    kill -0 "$PID" 2>/dev/null || { cat "$dossier/sortie.log" >&2; echouer "$1 s'est arrêté"; }
  done
  t1=$(date +%s%N)
  DEMARRAGE=$(((t1 - t0) / 1000000))
  DEMARRAGE_CPU=$(mesure "$PID" | cut -d' ' -f1)
}

arrete() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

mediane() { tr ' ' '\n' | sort -n | awk 'NF {v[++n] = $1} END {print v[int((n + 1) / 2)]}'; }

# CPU time of the whole process in ms, its main thread's context switches, those of every
# thread, and the run time of every thread in µs.
CLK=$(getconf CLK_TCK)
mesure() {
  local stat cs tout ns
  stat=$(sed 's/.*) //' "/proc/$1/stat")
  cs=$(awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$1/status")
  tout=$(cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s}')
  ns=$(cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s / 1000}')
  echo "$stat" | awk -v clk="$CLK" -v cs="$cs" -v tout="$tout" -v ns="$ns" \
    '{printf "%d %d %d %d\n", ($12 + $13) * 1000 / clk, cs, tout, ns}'
}

# Starts, one program after the other, so that each has the machine to itself.
declare -A departs cpu
for _ in $(seq "$DEPARTS"); do
  for nom in minimale horavox; do
    binaire=$MINIMALE
    [ $nom = horavox ] && binaire=$HORAVOX
    lance $nom "$binaire"
    departs[$nom]="${departs[$nom]:-} $DEMARRAGE"
    cpu[$nom]="${cpu[$nom]:-} $DEMARRAGE_CPU"
    sleep 0.5
    arrete "$PID"
  done
done

# The idle run: both programs at once, measured over the same seconds.
lance minimale "$MINIMALE"
PID_M=$PID
sleep 5
RSS_M=$(awk '/VmRSS/ {print $2}' /proc/$PID_M/status)
lance horavox "$HORAVOX"
PID_H=$PID
sleep 5
RSS_H=$(awk '/VmRSS/ {print $2}' /proc/$PID_H/status)
AVANT_M=$(mesure $PID_M)
AVANT_H=$(mesure $PID_H)
sleep "$DUREE"
APRES_M=$(mesure $PID_M)
APRES_H=$(mesure $PID_H)

awk -v rm="$RSS_M" -v rh="$RSS_H" -v dm="$(echo "${departs[minimale]}" | mediane)" \
  -v dh="$(echo "${departs[horavox]}" | mediane)" -v am="$AVANT_M" -v pm="$APRES_M" \
  -v ah="$AVANT_H" -v ph="$APRES_H" -v duree="$DUREE" \
  -v lm="${departs[minimale]}" -v lh="${departs[horavox]}" \
  -v cm="$(echo "${cpu[minimale]}" | mediane)" -v ch="$(echo "${cpu[horavox]}" | mediane)" 'BEGIN {
  split(am, a1); split(pm, p1); split(ah, a2); split(ph, p2)
  printf "Idle footprint, %d s of idle (starts: minimal%s ms; horavox%s ms)\n\n", duree, lm, lh
  printf "| %-38s | %12s | %12s | %6s |\n", "Measure", "minimal", "horavox", "ratio"
  printf "|%s|%s|%s|%s|\n", "----------------------------------------", "--------------", "--------------", "--------"
  ligne("resident memory after 5 s (MB)", rm / 1024, rh / 1024, "%.1f")
  ligne("start to first X window (ms)", dm, dh, "%d")
  ligne("  CPU time of that start (ms)", cm, ch, "%d")
  ligne(sprintf("CPU time over %d s (ms)", duree), p1[1] - a1[1], p2[1] - a2[1], "%d")
  ligne("  the same, from schedstat (ms)", (p1[4] - a1[4]) / 1000, (p2[4] - a2[4]) / 1000, "%.1f")
  ligne(sprintf("context switches over %d s", duree), p1[2] - a1[2], p2[2] - a2[2], "%d")
  ligne("  the same, every thread", p1[3] - a1[3], p2[3] - a2[3], "%d")
  wm = (p1[3] - a1[3]) * 60 / duree; wh = (p2[3] - a2[3]) * 60 / duree
  ligne("wake-ups a minute, every thread", wm, wh, "%.1f")
  cpu_m = (p1[4] - a1[4]) / 1000; cpu_h = (p2[4] - a2[4]) / 1000
  printf "\nGoals while idle: wake-ups a minute %.1f <= 6: %s; CPU time %.2f x the minimal <= 0.2: %s\n",
    wh, (wh <= 6 ? "yes" : "NO"), (cpu_m > 0 ? cpu_h / cpu_m : 0),
    (cpu_m > 0 && cpu_h <= 0.2 * cpu_m ? "yes" : "NO")
}
function ligne(nom, m, h, f) {
  printf "| %-38s | %12s | %12s | %6s |\n", nom, sprintf(f, m), sprintf(f, h),
    (m > 0 ? sprintf("%.2f", h / m) : "-")
}'
