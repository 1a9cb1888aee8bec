#!/usr/bin/env bash
# Drives irokan-bench --analyse line by line, as another program would through
# a pipe: each answer must come out before the next line is written and hold
# six fields for pits 6 to 11 ("-", or a signed value with "=" when exact); a
# bad line, or a finished game's, is named on stderr without stopping the
# rest; the tables a line needs are built when it comes, and only those.
# Argument: the irokan-bench executable.
set -uo pipefail
BANC=$1
ERREURS=$(mktemp)
trap 'rm -f "$ERREURS"' EXIT

echec() { echo "ÉCHEC : $*" >&2; cat "$ERREURS" >&2; exit 1; }

# The tables that come with the build are enough, and leave the cache alone.
coproc BANC_PROC { "$BANC" --analyse --finales 12 2>"$ERREURS"; }
# Its id, kept now: bash forgets it as soon as the process has ended,
# which it may have done before the wait below.
PID_BANC=$BANC_PROC_PID

# demander LIGNE: writes one line and reads its answer. The generous wait only
# tells a missing answer (an unflushed output) from a slow one.
demander() {
    printf '%s\n' "$1" >&"${BANC_PROC[1]}"
    IFS= read -r -t 540 reponse <&"${BANC_PROC[0]}" || echec "pas de réponse à « $1 »"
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

# A finished game is no line to analyse: refused with its reason, as other
# bad lines are (lines 5 to 9).
printf '%s\n' "1 2 3 0 0 1 0 0 0 0 0 0 20 21 M" >&"${BANC_PROC[1]}"
printf '%s\n' "0 0 1 0 0 0 0 0 4 0 0 0 25 18 M" >&"${BANC_PROC[1]}"
printf '%s\n' "0 0 1 0 0 0 0 0 4 0 0 0 18 25 M" >&"${BANC_PROC[1]}"
printf '%s\n' "0 0 0 0 0 0 1 0 0 0 0 0 23 24 M" >&"${BANC_PROC[1]}"
printf '%s\n' "0 0 1 0 0 0 0 0 4 0 0 0 20 23 M 50" >&"${BANC_PROC[1]}"

# And the lines after them are answered.
demander "1 0 0 0 0 0 1 0 0 0 0 1 0 0 M"
[ "$reponse" = "0= - - - - +1=" ] || echec "après les parties finies : « $reponse »"

# End of input: the tool ends, telling by its status that a line was bad.
eval "exec ${BANC_PROC[1]}>&-"
wait "$PID_BANC"
code=$?
[ "$code" -ne 0 ] || echec "statut de sortie 0 malgré une ligne invalide"
grep -q "ligne 2 " "$ERREURS" || echec "la ligne 2 n'est pas signalée"
for attendu in "ligne 5 ignorée : la partie est finie : le camp au trait n'a pas de graine" \
    "ligne 6 ignorée : la partie est finie : PrisesH dépasse 24" \
    "ligne 7 ignorée : la partie est finie : PrisesC dépasse 24" \
    "ligne 8 ignorée : la partie est finie : 47 graines prises" \
    "ligne 9 ignorée : la partie est finie : 50 coups sans prise"; do
    grep -q -F "$attendu" "$ERREURS" || echec "manque « $attendu »"
done
if grep -q -E "ligne (1|3|4|10) " "$ERREURS"; then echec "une ligne valide est signalée"; fi

# A new user's cache: a line of three seeds is answered from the small tables
# at once, before any of the big ones is built; a line of 13 seeds has that
# table built first, its progress on stderr, and no bigger one.
CACHE=$(mktemp -d)
trap 'rm -f "$ERREURS"; rm -rf "$CACHE"' EXIT
coproc BANC_PROC { XDG_CACHE_HOME="$CACHE" "$BANC" --analyse --finales 14 2>"$ERREURS"; }
# Its id, kept now: bash forgets it as soon as the process has ended,
# which it may have done before the wait below.
PID_BANC=$BANC_PROC_PID
demander "1 0 0 0 0 0 1 0 0 0 0 1 0 0 M"
[ "$reponse" = "0= - - - - +1=" ] || echec "cache neuf : « $reponse »"
if compgen -G "$CACHE/irokan/*-1[34].finales*" > /dev/null; then
    echec "des tables de 13 ou 14 graines construites pour une ligne de 3 graines"
fi
demander "1 1 1 1 1 1 2 1 1 1 1 1 11 24 M:100"
valeur='(0|[+-][1-9][0-9]*)=?'
[[ $reponse =~ ^$valeur\ $valeur\ $valeur\ $valeur\ $valeur\ $valeur$ ]] ||
    echec "treize graines : « $reponse »"
[ -f "$CACHE/irokan/comptes-13.finales" ] || echec "la table de 13 graines manque"
if compgen -G "$CACHE/irokan/*-14.finales*" > /dev/null; then
    echec "une table de 14 graines construite pour une ligne de 13 graines"
fi
grep -q "Tables de finales par décompte jusqu'à 13 graines : 100 %" "$ERREURS" ||
    echec "pas de progression pour la table de 13 graines"
eval "exec ${BANC_PROC[1]}>&-"
wait "$PID_BANC" || echec "statut de sortie non nul avec un cache neuf"
echo "irokan-bench --analyse : réponses ligne à ligne"
