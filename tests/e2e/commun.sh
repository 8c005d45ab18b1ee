# Sourced by every end-to-end script: what each needs around the real program (checks of
# root and tools, a private temporary folder, private XDG folders, a network namespace, a
# private bus, a display), made the same way everywhere and undone on any exit: every
# process started through it is ended by its id, the namespace deleted, the folder removed.
# Each wait has an end ($DELAI seconds unless the call says otherwise); a wait that ends
# unmet makes the script fail with what it waited for.
# shellcheck shell=bash
set -u
DELAI=${DELAI:-30}

passer() {
  echo "SKIPPED: $*"
  exit 77
}
# The script may define journaux(), called with the failure to show its programs' logs.
echouer() {
  echo "ÉCHEC : $*"
  declare -F journaux >/dev/null && journaux
  exit 1
}

exige_root() { [ "$(id -u)" = 0 ] || passer "needs root ($*)"; }
exige_outils() {
  local o
  for o in "$@"; do
    command -v "$o" >/dev/null || passer "$o is not installed"
  done
}

TMP=$(mktemp -d)
PIDS=()
NS=""
# A tenth of a second's pause with no process: a read on a pipe nobody writes to.
mkfifo "$TMP/pause"
exec {PAUSE}<>"$TMP/pause"
pause() {
  read -r -t "${1:-0.1}" -u "$PAUSE" _
  return 0
}

# attend CONDITION...: true once CONDITION holds, false once $DELAI seconds have gone by
# without it.
attend() {
  local fin=$((SECONDS + DELAI))
  until "$@"; do
    [ $SECONDS -lt $fin ] || return 1
    pause
  done
}
# attend_que WHAT CONDITION...: waits for CONDITION; fails with WHAT if it does not come.
attend_que() {
  local quoi=$1
  shift
  attend "$@" || echouer "waited ${DELAI} s in vain for $quoi"
}
ms() { echo $((($(date +%s%N) - $1) / 1000000)); }

# vivant PID: the process runs (neither ended nor a zombie waiting for its parent).
vivant() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}
fini() { ! vivant "$1"; }
oublie() {
  local i
  for i in "${!PIDS[@]}"; do
    [ "${PIDS[i]}" = "$1" ] && unset 'PIDS[i]'
  done
  return 0
}
# demarre NAME COMMAND...: COMMAND (a program, not a function: its id is the program's) in
# the background, its output in $TMP/NAME.log, its id in DERNIER; ended on exit unless
# attend_fin saw it end.
demarre() {
  local nom=$1
  shift
  declare -F "$1" >/dev/null && echouer "demarre $1: a function would run in a subshell"
  # Without the script's traps: ended before it runs COMMAND, it does not clean up too.
  (
    trap - EXIT INT TERM HUP PIPE
    exec "$@"
  ) >"$TMP/$nom.log" 2>&1 &
  DERNIER=$!
  PIDS+=("$DERNIER")
}
# attend_fin PID [SIGNAL]: sends SIGNAL if given, waits for the process to end, leaves its
# status in STATUT; false if it still runs after $DELAI seconds.
attend_fin() {
  [ -z "${2:-}" ] || kill -s "$2" "$1" 2>/dev/null
  attend fini "$1" || return 1
  wait "$1" 2>/dev/null
  STATUT=$?
  oublie "$1"
}

nettoie_commun() {
  local -a pids=("${PIDS[@]}")
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do
    DELAI=10 attend fini "$p" || kill -KILL "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  [ -z "$NS" ] || ip netns del "$NS" 2>/dev/null
  declare -F nettoie >/dev/null && nettoie
  chmod -R u+w "$TMP" 2>/dev/null
  rm -rf "$TMP"
}
trap nettoie_commun EXIT
trap 'exit 1' INT TERM HUP PIPE

# dossiers_prives: private XDG folders under $TMP, exported (the runtime one mode 700).
dossiers_prives() {
  export XDG_CONFIG_HOME=$TMP/config XDG_DATA_HOME=$TMP/data XDG_STATE_HOME=$TMP/state \
    XDG_CACHE_HOME=$TMP/cache XDG_RUNTIME_DIR=$TMP/run
  mkdir -p "$XDG_CONFIG_HOME/Horavox" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" \
    "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}
# reglages FORMAT [ARG...]: the program's settings file, as printf writes it.
reglages() {
  # shellcheck disable=SC2059
  printf "$@" >"$XDG_CONFIG_HOME/Horavox/Horavox.ini"
}

# espace_reseau PREFIX: a private network namespace, NS, made for the script; `dans` runs a
# command in it, and "${DANS[@]}" COMMAND too where demarre needs a program.
espace_reseau() {
  exige_root "a private network namespace"
  NS=$1$$
  ip netns add "$NS" || {
    NS=""
    passer "cannot create a network namespace here"
  }
  DANS=(ip netns exec "$NS")
}
dans() { ip netns exec "$NS" "$@"; }

# demarre_bus NAME: a private bus (dbus-daemon's session configuration) listening at
# $TMP/NAME; its address in BUS once it accepts connections.
demarre_bus() {
  local nom=$1
  (
    trap - EXIT INT TERM HUP PIPE
    exec dbus-daemon --session --nofork --address="unix:path=$TMP/$nom" --print-address=1
  ) >"$TMP/$nom.adresse" 2>"$TMP/$nom.log" &
  PIDS+=($!)
  attend_que "the bus $nom to listen" test -s "$TMP/$nom.adresse"
  BUS=$(head -n1 "$TMP/$nom.adresse")
}

# demarre_affichage: Xvfb on a display number it picks itself among the free ones, and
# writes once it accepts connections; DISPLAY and Qt's X11 platform exported then (whatever
# the suite runs the widget tests on). PID_X is the server.
demarre_affichage() {
  local numero=""
  mkfifo "$TMP/affichage"
  (
    trap - EXIT INT TERM HUP PIPE
    exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp
  ) 3>"$TMP/affichage" >"$TMP/xvfb.log" 2>&1 &
  PID_X=$!
  PIDS+=("$PID_X")
  read -r -t "$DELAI" numero <"$TMP/affichage"
  [[ $numero =~ ^[0-9]+$ ]] || {
    cat "$TMP/xvfb.log"
    echouer "Xvfb gave no display number within ${DELAI} s"
  }
  export DISPLAY=:$numero QT_QPA_PLATFORM=xcb
}

# au_repos PID: the main thread of process PID sleeps in poll or ppoll, twice in a row: its
# event loop waits, done with its first round. During its start the program never polls.
case $(uname -m) in
x86_64) APPELS_POLL=" 7 271 " ;;
aarch64) APPELS_POLL=" 73 " ;;
*) APPELS_POLL="" ;;
esac
dort_en_poll() {
  local appel stat
  read -r appel _ 2>/dev/null <"/proc/$1/syscall" || return 1
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" = S ] && [[ $APPELS_POLL == *" $appel "* ]]
}
au_repos() {
  [ -n "$APPELS_POLL" ] || passer "no way to tell a waiting event loop on $(uname -m)"
  dort_en_poll "$1" && pause 0.02 && dort_en_poll "$1"
}
