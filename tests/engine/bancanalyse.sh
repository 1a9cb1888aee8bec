#!/usr/bin/env bash
# Drives irokan-bench --analyse line by line, as another program would through
# a pipe: each answer must come out before the next line is written and hold
# six fields for pits 6 to 11 ("-", or a signed value with "=" when exact); a
# bad line is named on stderr without stopping the rest. Argument: the
# irokan-bench executable.
set -uo pipefail
BANC=$1
ERREURS=$(mktemp)
trap 'rm -f "$ERREURS"' EXIT

echec() { echo "ÉCHEC : $*" >&2; cat "$ERREURS" >&2; exit 1; }

# The tables that come with the build are enough, and leave the cache alone.
coproc BANC_PROC { "$BANC" --analyse --finales 12 2>"$ERREURS"; }

# demander LIGNE: writes one line and reads its answer. The generous wait only
# tells a missing answer (an unflushed output) from a slow one.
demander() {
    printf '%s\n' "$1" >&"${BANC_PROC[1]}"
    IFS= read -r -t 120 reponse <&"${BANC_PROC[0]}" || echec "pas de réponse à « $1 »"
}

# The opening: six playable pits, each valued, none known exactly yet.
demander "4 4 4 4 4 4 4 4 4 4 4 4 0 0 M:200"
champ='(0|[+-][1-9][0-9]*)'
[[ $reponse =~ ^$champ\ $champ\ $champ\ $champ\ $champ\ $champ$ ]] || echec "ouverture : « $reponse »"

# A level in place of M: the analysis is Maître's only. Named, not answered.
printf '%s\n' "4 4 4 4 4 4 4 4 4 4 4 4 0 0 5" >&"${BANC_PROC[1]}"

# Three seeds: pit 11 takes pit 0, and the seed left in pit 6 goes to the
# bottom side (2 to 1); pit 6 leads to a draw.
demander "1 0 0 0 0 0 1 0 0 0 0 1 0 0 M"
[ "$reponse" = "0= - - - - +1=" ] || echec "rangée vidée : « $reponse »"

# The fiftieth move without capture, given as a 16th number, ends the game
# 23 to 20.
demander "0 0 1 0 0 0 0 0 4 0 0 0 20 23 M:500 49"
[ "$reponse" = "- - +3= - - -" ] || echec "cinquante coups : « $reponse »"

# No move for the top side: six dashes.
demander "1 2 3 0 0 1 0 0 0 0 0 0 20 21 M"
[ "$reponse" = "- - - - - -" ] || echec "sans coup : « $reponse »"

# End of input: the tool ends, telling by its status that a line was bad.
eval "exec ${BANC_PROC[1]}>&-"
wait "$BANC_PROC_PID"
code=$?
[ "$code" -ne 0 ] || echec "statut de sortie 0 malgré une ligne invalide"
grep -q "ligne 2 " "$ERREURS" || echec "la ligne 2 n'est pas signalée"
if grep -q -E "ligne (1|3|4|5) " "$ERREURS"; then echec "une ligne valide est signalée"; fi
echo "irokan-bench --analyse : réponses ligne à ligne"
