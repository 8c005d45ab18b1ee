#!/bin/sh
# Makes the program's sound clips with espeak-ng and sox, into resources/sons/.
# Word clips: one trimmed French word, 16-bit stereo 22 050 Hz.
# Event sounds: a two-note chime then a short sentence, 16-bit stereo 44 100 Hz for the two
# connection sounds, 22 050 Hz for the others. "defaut" is the short sound played in place
# of a user's sound file that has gone missing.
# The WAV files it makes are committed, so a build needs neither tool.
# With clip names as arguments, only those are made: the others stay as committed (sox
# dithers, so a clip made again differs in its last bits).
# English clips are named EN_…, in a British voice.
set -eu
demandes=" $* "
veut() { [ "$demandes" = "  " ] || case "$demandes" in *" $1 "*) ;; *) return 1 ;; esac; }

ici=$(cd "$(dirname "$0")" && pwd)
sortie="$ici/sons"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
mkdir -p "$sortie"

VOIX="-v fr -s 180"
VOIX_EN="-v en-gb -s 175"

# Trims the silence at both ends of $1 and writes $2 at rate $3, 16-bit stereo.
rogne() {
    sox "$1" -b 16 -c 2 -r "$3" "$2" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -3
}

# A word clip: name, text said.
mot() {
    veut "$1" || return 0
    espeak-ng $VOIX -z -w "$travail/brut.wav" "$2"
    rogne "$travail/brut.wav" "$sortie/$1.wav" 22050
}

# The chime, at rate $1, into $2.
carillon() {
    sox -n -r "$1" -c 2 -b 16 "$travail/n1.wav" synth 0.18 sine 784 fade q 0.005 0.18 0.12 gain -8
    sox -n -r "$1" -c 2 -b 16 "$travail/n2.wav" synth 0.30 sine 1047 fade q 0.005 0.30 0.25 gain -8
    sox -n -r "$1" -c 2 -b 16 "$travail/blanc.wav" trim 0 0.12
    sox "$travail/n1.wav" "$travail/n2.wav" "$travail/blanc.wav" "$2"
}

# An event sound: name, sentence, rate.
evenement() {
    veut "$1" || return 0
    espeak-ng $VOIX -w "$travail/brut.wav" "$2"
    rogne "$travail/brut.wav" "$travail/phrase.wav" "$3"
    carillon "$3" "$travail/carillon.wav"
    sox "$travail/carillon.wav" "$travail/phrase.wav" "$sortie/$1.wav"
}

mot 00 "zéro"
mot 01 "un"
mot 02 "deux"
mot 03 "trois"
mot 04 "quatre"
mot 05 "cinq"
mot 06 "six"
mot 07 "sept"
mot 08 "huit"
mot 09 "neuf"
mot 10 "dix"
mot 11 "onze"
mot 12 "douze"
mot 13 "treize"
mot 14 "quatorze"
mot 15 "quinze"
mot 16 "seize"
mot 20 "vingt"
mot 30 "trente"
mot 40 "quarante"
mot 50 "cinquante"
mot 60 "soixante"
mot 80 "quatre-vingt"
mot 1E "une"
mot ET1 "et un"
mot ET1E "et une"
mot ET11 "et onze"
mot 100 "cent"
mot 1000 "mille"
mot 1000000 "million"
mot DE "de"
mot FRANCS "francs"
mot EUROS "euros"
mot DEUROS "d'euros"
mot LIVRES "livres"
mot DOLLARS "dollars"
mot HEURE "heures"
mot ZHEURE "zeure"
mot MINUTE "minutes"
mot VIRGULE "virgule"
mot OCTET "octet"
mot OCTETS "octets"
mot KILOOCTET "kilo-octet"
mot KILOOCTETS "kilo-octets"
mot MEGAOCTET "méga-octet"
mot MEGAOCTETS "méga-octets"
mot GIGAOCTET "giga-octet"
mot GIGAOCTETS "giga-octets"
mot DU_FORFAIT_DE_DONNEES "du forfait de données"
mot PREVU_CE_MOIS "prévu ce mois"
mot DU_BUDGET_MENSUEL "du budget mensuel"
mot PREMIER "premier"

evenement CONNECTION_ETABLIE "Connexion établie." 44100
evenement CONNECTION_TERMINEE "Connexion terminée." 44100
evenement DEPASSE "Votre forfait est épuisé." 22050
evenement HORLOGEBON "L'horloge est à l'heure." 22050
evenement HORLOGEPASBON "Mise à l'heure impossible." 22050
evenement ATTENTION_IL_RESTE "Attention, il reste" 22050
evenement FORFAIT_DONNEES_EPUISE "Attention, le forfait de données est épuisé." 22050
evenement BUDGET_MENSUEL_DEPASSE "Attention, le budget mensuel est dépassé." 22050
evenement BUDGET_DEPASSE_LE "Attention, à ce rythme, le budget du mois sera dépassé le" 22050

VOIX=$VOIX_EN
for n in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 30 40 50 60 70 80 90; do
    mot "EN_$n" "$n"
done
mot EN_HUNDRED "hundred"
mot EN_THOUSAND "thousand"
mot EN_MILLION "million"
mot EN_AND "and"
mot EN_POINT "point"
mot EN_FRANC "franc"
mot EN_FRANCS "francs"
mot EN_CENTIME "centime"
mot EN_CENTIMES "centimes"
mot EN_EURO "euro"
mot EN_EUROS "euros"
mot EN_CENT "cent"
mot EN_CENTS "cents"
mot EN_POUND "pound"
mot EN_POUNDS "pounds"
mot EN_PENNY "penny"
mot EN_PENCE "pence"
mot EN_DOLLAR "dollar"
mot EN_DOLLARS "dollars"
mot EN_HOUR "hour"
mot EN_HOURS "hours"
mot EN_MINUTE "minute"
mot EN_MINUTES "minutes"
mot EN_BYTE "byte"
mot EN_BYTES "bytes"
mot EN_KILOBYTE "kilobyte"
mot EN_KILOBYTES "kilobytes"
mot EN_MEGABYTE "megabyte"
mot EN_MEGABYTES "megabytes"
mot EN_GIGABYTE "gigabyte"
mot EN_GIGABYTES "gigabytes"
mot EN_DU_FORFAIT_DE_DONNEES "left of the data allowance"
mot EN_PREVU_CE_MOIS "expected this month"
mot EN_DU_BUDGET_MENSUEL "left of the monthly budget"

evenement EN_CONNECTION_ETABLIE "Connection established." 44100
evenement EN_CONNECTION_TERMINEE "Connection ended." 44100
evenement EN_DEPASSE "Your allowance is used up." 22050
evenement EN_HORLOGEBON "The clock is right." 22050
evenement EN_HORLOGEPASBON "The clock could not be set." 22050
evenement EN_ATTENTION_IL_RESTE "Warning, only" 22050
evenement EN_FORFAIT_DONNEES_EPUISE "Warning, the data allowance is used up." 22050
evenement EN_BUDGET_MENSUEL_DEPASSE "Warning, the monthly budget is exceeded." 22050
evenement EN_BUDGET_DEPASSE_LE "Warning, at this rate, the monthly budget runs out on day" 22050

veut defaut && carillon 22050 "$sortie/defaut.wav"

# The resource list, one alias per clip so that a clip is found by its bare name.
{
    echo '<RCC>'
    echo '  <qresource prefix="/sons">'
    for f in "$sortie"/*.wav; do
        n=$(basename "$f" .wav)
        echo "    <file alias=\"$n\">sons/$n.wav</file>"
    done
    echo '  </qresource>'
    echo '</RCC>'
} >"$ici/sons.qrc"
