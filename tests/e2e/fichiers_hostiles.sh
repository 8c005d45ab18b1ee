#!/usr/bin/env bash
# The real program started over damaged or strange files: each time it gets to wait in its
# event loop (a SIGTERM sent then is handled as a quit, status 0), says in French what it
# could not use, and leaves every file as it found it. A SIGTERM during the start ends it
# at once too. How fast it starts is measured by bench/empreinte.sh.
# Usage: fichiers_hostiles.sh HORAVOX [SECONDS]  (at most that long to get there, 120 by
# default: a bound for a stuck start, not a speed goal)
HORAVOX=$1 DEMARRAGE=${2:-120}
# shellcheck source=commun.sh
source "$(dirname "$0")/commun.sh"
# Each case's failure is counted and the next case goes on.
releve() { echo "ÉCHEC ($CAS) : $*"; ECHECS=$((ECHECS + 1)); }
ECHECS=0
RACINE=$TMP
chmod 755 "$RACINE"
export QT_QPA_PLATFORM=offscreen

# A fresh home: T, CONFIG (settings folder), DATA (history folder).
prepare() {
  CAS=$1
  T=$RACINE/$CAS
  mkdir -p "$T/config" "$T/data" "$T/run"
  chmod 700 "$T/run"
  CONFIG=$T/config/Horavox DATA=$T/data/Horavox
}

# The state of every file of the home: kind, size, time and, for small files, content (the
# program may add its own folders).
etat() {
  find "$T/config" "$T/data" ! -type d -printf '%p %y %s %T@ %l\n' 2>/dev/null | sort
  find "$T/config" "$T/data" -mindepth 2 -type d -name 'Horavox.*' 2>/dev/null | sort
  find "$T/config" "$T/data" -type f -size -10M -exec md5sum {} + 2>/dev/null | sort
}

# The process runs the program itself (its own code, not yet the one that started it).
programme() { [ "$(readlink "/proc/$1/exe")" = "$(readlink -f "$HORAVOX")" ]; }

# Starts the program; sends SIGTERM once it waits in its event loop (at most $DEMARRAGE
# seconds), or with "tot" as soon as it runs, and waits for its end. Leaves its status in
# STATUT (or "bloque" if it does not end within 30 s) and its messages in $T/sortie.
lance() {
  local qui=()
  [ -n "${UTILISATEUR:-}" ] && qui=(setpriv --reuid="$UTILISATEUR" --regid="$UTILISATEUR" --clear-groups)
  demarre "$CAS" env XDG_CONFIG_HOME="$T/config" XDG_DATA_HOME="$T/data" \
    XDG_RUNTIME_DIR="$T/run" HOME="$T" "${qui[@]}" "$HORAVOX"
  local pid=$DERNIER
  if [ "$1" = tot ]; then
    attend programme $pid || releve "the program did not start"
  else
    DELAI=$DEMARRAGE attend au_repos $pid || releve "not waiting in its event loop after $DEMARRAGE s"
  fi
  attend_fin $pid TERM || {
    attend_fin $pid KILL
    STATUT=bloque
  }
  cp "$TMP/$CAS.log" "$T/sortie"
}

# Starts, quits once it waits, and checks the quit was handled and nothing changed.
essaie() { # essaie "French words expected in its messages" (or "")
  local avant apres
  avant=$(etat)
  lance attente
  [ "$STATUT" = 0 ] || releve "not waiting in its event loop (status $STATUT): $(head -c 600 "$T/sortie")"
  [ -z "$1" ] || grep -q "$1" "$T/sortie" || releve "no French message « $1 »: $(head -c 600 "$T/sortie")"
  apres=$(etat)
  [ "$avant" = "$apres" ] || { releve "files changed"; diff <(echo "$avant") <(echo "$apres"); }
}

prepare reglages_aleatoires_200_Mo
mkdir -p "$CONFIG"
head -c 200M /dev/urandom >"$CONFIG/Horavox.ini"
somme=$(md5sum <"$CONFIG/Horavox.ini")
lance attente
[ "$STATUT" = 0 ] || releve "not waiting in its event loop (status $STATUT)"
grep -q "mis de côté sous le nom" "$T/sortie" || releve "no French message: $(head -c 600 "$T/sortie")"
[ "$(md5sum <"$CONFIG/Horavox.ini.trop-grand")" = "$somme" ] || releve "the set-aside file differs"

prepare signal_au_demarrage
mkdir -p "$CONFIG" "$DATA"
printf '[Options]\nOptTarif=2\n' >"$CONFIG/Horavox.ini"
head -c 720 /dev/urandom >"$DATA/Horavox.dat"
avant=$(etat)
lance tot
[ "$STATUT" != bloque ] || releve "SIGTERM during the start did not end it"
[ "$avant" = "$(etat)" ] || releve "files changed"

prepare historique_1_Go
mkdir -p "$DATA"
truncate -s 1G "$DATA/Horavox.dat"
essaie ""

prepare dossier_reglages_fichier
printf 'un fichier à la place du dossier\n' >"$CONFIG"
essaie "n'est pas un dossier"

for chose in fifo zero dossier; do
  prepare "reglages_$chose"
  mkdir -p "$CONFIG"
  case $chose in
    fifo) mkfifo "$CONFIG/Horavox.ini" ;;
    zero) ln -s /dev/zero "$CONFIG/Horavox.ini" ;;
    dossier) mkdir "$CONFIG/Horavox.ini" ;;
  esac
  essaie "n'est pas un fichier ordinaire"

  prepare "historique_$chose"
  mkdir -p "$DATA"
  case $chose in
    fifo) mkfifo "$DATA/Horavox.dat" ;;
    zero) ln -s /dev/zero "$DATA/Horavox.dat" ;;
    dossier) mkdir "$DATA/Horavox.dat" ;;
  esac
  essaie ""

  prepare "son_$chose"
  mkdir -p "$CONFIG"
  case $chose in
    fifo) mkfifo "$T/son.wav" ;;
    zero) ln -s /dev/zero "$T/son.wav" ;;
    dossier) mkdir "$T/son.wav" ;;
  esac
  printf '[Sons]\nSonDebut=1\nSonDebutPerso=%s\nSonFin=1\nSonFinPerso=%s\n' "$T/son.wav" \
    "$T/son.wav" >"$CONFIG/Horavox.ini"
  essaie ""
done

# In the place of a state file (the journal, the waiting records and their volumes): the
# start is not held and sets it aside as it stands (what it says goes to a window, checked
# by test_fichiers_hostiles).
for fichier in Horavox.journal Horavox.attente Horavox.attente.vol; do
  for chose in fifo zero dossier enorme; do
    prepare "etat_${fichier#Horavox.}_$chose"
    ETAT=$T/.local/state/Horavox
    mkdir -p "$ETAT"
    [ $fichier = Horavox.attente.vol ] && head -c 72 /dev/urandom >"$ETAT/Horavox.attente"
    case $chose in
      fifo) mkfifo "$ETAT/$fichier" ;;
      zero) ln -s /dev/zero "$ETAT/$fichier" ;;
      dossier) mkdir "$ETAT/$fichier" ;;
      enorme) truncate -s 1G "$ETAT/$fichier" ;;
    esac
    type=$(stat -c %F "$ETAT/$fichier")
    lance attente
    [ "$STATUT" = 0 ] || releve "not waiting in its event loop (status $STATUT): $(head -c 600 "$T/sortie")"
    [ "$(stat -c %F "$ETAT/$fichier.illisible" 2>/dev/null)" = "$type" ] ||
      releve "not set aside as it stood: $(ls -la "$ETAT")"
  done
done

# A journal no one may read, as a user without rights when run as root.
prepare etat_journal_illisible
ETAT=$T/.local/state/Horavox
mkdir -p "$ETAT"
printf 'Horavox journal 2\n' >"$ETAT/Horavox.journal"
chmod 000 "$ETAT/Horavox.journal"
if [ "$(id -u)" = 0 ]; then
  chown -R nobody "$T"
  UTILISATEUR=$(id -u nobody)
fi
lance attente
UTILISATEUR=""
[ "$STATUT" = 0 ] || releve "not waiting in its event loop (status $STATUT): $(head -c 600 "$T/sortie")"
[ -e "$ETAT/Horavox.journal.illisible" ] || releve "not set aside: $(ls -la "$ETAT")"

# A data folder the program may not write to (as a user without rights when run as root).
prepare donnees_lecture_seule
mkdir -p "$DATA"
head -c 720 /dev/urandom >"$DATA/Horavox.dat"
chmod 555 "$DATA"
if [ "$(id -u)" = 0 ]; then
  chown -R nobody "$T"
  UTILISATEUR=$(id -u nobody)
fi
essaie ""
UTILISATEUR=""

[ $ECHECS = 0 ] || { echo "$ECHECS échec(s)"; exit 1; }
echo "tous les fichiers hostiles sont passés"
