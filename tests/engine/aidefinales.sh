#!/usr/bin/env bash
# irokan-finales --decomptes as the window runs it: it stops within a second
# when its window goes, however the window goes; the next run removes what it
# left half-written; two copies at once build each table once, the second
# waiting for the first. Argument: the irokan-finales executable.
set -uo pipefail
AIDE=$1
DOSSIER=$(mktemp -d)
# What this test started is stopped with it, whatever the outcome.
enfants=()
trap 'kill -KILL "${enfants[@]}" 2> /dev/null; rm -rf "$DOSSIER"' EXIT

echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# vivant PID: whether the process runs (a zombie does not count).
vivant() { [ -d "/proc/$1" ] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }

for signal in TERM KILL; do
    rm -rf "${DOSSIER:?}"/*
    # A stand-in for the window: a shell that runs the helper as its child,
    # its own process id given as the window's, and writes the helper's.
    bash -c 'IROKAN_FENETRE=$$ "$1" --decomptes "$2" 12 > "$2/sortie" & echo $! > "$2/pid"; wait' \
        fenetre "$AIDE" "$DOSSIER" &
    fenetre=$!
    enfants+=("$fenetre")
    # Once it has begun writing a table.
    for _ in $(seq 600); do
        compgen -G "$DOSSIER/comptes-*.part" > /dev/null && break
        sleep 0.1
    done
    aide=$(cat "$DOSSIER/pid")
    enfants+=("$aide")
    compgen -G "$DOSSIER/comptes-*.part" > /dev/null || echec "$signal : aucune table commencée"
    grep -q '^progression [0-9]*$' "$DOSSIER/sortie" || echec "$signal : pas de progression"
    kill -"$signal" "$fenetre"
    wait "$fenetre" 2> /dev/null
    for _ in $(seq 10); do
        vivant "$aide" || break
        sleep 0.1
    done
    vivant "$aide" && { kill -KILL "$aide"; echec "$signal : l'aide survit à sa fenêtre"; }
    # A run that finds everything it is asked for clears what a dead
    # builder left, and only that.
    touch "$DOSSIER/comptes-03.finales.part"
    "$AIDE" --decomptes "$DOSSIER" 2 > /dev/null || echec "$signal : la relance échoue"
    [ "$(find "$DOSSIER" -name 'comptes-*.finales.*.part' | wc -l)" -eq 0 ] ||
        echec "$signal : un fichier à moitié écrit reste"
    [ -f "$DOSSIER/comptes-03.finales.part" ] || echec "$signal : un fichier d'un autre nom est retiré"
done

# Two copies at once: each table built once in all, both ending with all.
rm -rf "${DOSSIER:?}"/*
"$AIDE" --decomptes "$DOSSIER" 10 > "$DOSSIER/un" &
premier=$!
enfants+=("$premier")
"$AIDE" --decomptes "$DOSSIER" 10 > "$DOSSIER/deux" &
second=$!
enfants+=("$second")
wait "$premier" || echec "la première copie échoue"
wait "$second" || echec "la seconde copie échoue"
construites=0
for n in $(sed -n 's/.* \([0-9]*\) construites$/\1/p' "$DOSSIER/un" "$DOSSIER/deux"); do
    construites=$((construites + n))
done
[ "$construites" = 9 ] || echec "tables construites en tout : $construites au lieu de 9"
echo "irokan-finales --decomptes : suit sa fenêtre, une copie à la fois"
