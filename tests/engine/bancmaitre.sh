#!/usr/bin/env bash
# Drives irokan-bench --stdin with Maître line by line, as another program
# would through a pipe: each answer must come out before the next line is
# written, be a legal pit of the top row, and a bad line must be named on
# stderr without stopping the rest. Argument: the irokan-bench executable.
set -uo pipefail
BANC=$1
ERREURS=$(mktemp)
trap 'rm -f "$ERREURS"' EXIT

echec() { echo "ÉCHEC : $*" >&2; cat "$ERREURS" >&2; exit 1; }

# The tables that come with the build are enough, and leave the cache alone.
coproc BANC_PROC { "$BANC" --stdin --finales 12 2>"$ERREURS"; }
# Its id, kept now: bash forgets it as soon as the process has ended,
# which it may have done before the wait below.
PID_BANC=$BANC_PROC_PID

# demander LIGNE: writes one line and reads its answer. The generous wait only
# tells a missing answer (an unflushed output) from a slow one.
demander() {
    printf '%s\n' "$1" >&"${BANC_PROC[1]}"
    IFS= read -r -t 120 reponse <&"${BANC_PROC[0]}" || echec "pas de réponse à « $1 »"
}

# The opening position: any pit of the top row, some positions examined.
demander "4 4 4 4 4 4 4 4 4 4 4 4 0 0 M:100"
[[ $reponse =~ ^(6|7|8|9|10|11)\ [1-9][0-9]*$ ]] || echec "ouverture : « $reponse »"

# A bad time: named on stderr, no answer, and the next line still answered.
printf '%s\n' "4 4 4 4 4 4 4 4 4 4 4 4 0 0 M:0" >&"${BANC_PROC[1]}"

# Only pit 8 holds seeds on the top row: that is the move, with the moves
# since the last capture given as a 16th number.
demander "1 0 2 0 0 0 0 0 3 0 0 0 20 20 M:100 10"
[[ $reponse =~ ^8\ [0-9]+$ ]] || echec "coup forcé : « $reponse »"

# No move for the top side: said as the levels say it.
demander "1 2 3 0 0 1 0 0 0 0 0 0 20 21 M"
[ "$reponse" = "-1 0" ] || echec "sans coup : « $reponse »"

# End of input: the tool ends, telling by its status that a line was bad.
eval "exec ${BANC_PROC[1]}>&-"
wait "$PID_BANC"
code=$?
[ "$code" -ne 0 ] || echec "statut de sortie 0 malgré une ligne invalide"
grep -q "ligne 2 " "$ERREURS" || echec "la ligne 2 n'est pas signalée"
if grep -q -E "ligne (1|3|4) " "$ERREURS"; then echec "une ligne valide est signalée"; fi
echo "irokan-bench --stdin avec Maître : réponses ligne à ligne"
