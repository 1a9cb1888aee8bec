#!/usr/bin/env bash
# The memory of the generated data (cmake/donnees_memoire.sh), around a small
# tool that writes two files into the directory it is given and counts its
# runs: a second build directory gets the same files without running it;
# another tool, or other arguments, run it again; a failing tool fails the
# step and leaves nothing to reuse. Argument: the script.
set -euo pipefail
MEMOIRE=$1
TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT
export XDG_CACHE_HOME=$TEMP/cache
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# outil NAME TEXT: a tool that writes TEXT and its argument's name.
outil() {
    cat >"$TEMP/$1" <<FIN
#!/usr/bin/env bash
echo >>"$TEMP/lancements"
[ "$2" != echoue ] || exit 3
mkdir -p "\$1"
echo "$2 \$2" >"\$1/a.dat"
echo "$2" >"\$1/b.dat"
FIN
    chmod +x "$TEMP/$1"
}
lancements() { [ -f "$TEMP/lancements" ] && wc -l <"$TEMP/lancements" || echo 0; }
# generer BUILD TOOL [ARG]: the step as the build runs it.
generer() {
    bash "$MEMOIRE" "$TEMP/$1" "$TEMP/$1/donnees/a.dat" "$TEMP/$1/donnees/b.dat" -- \
        "$TEMP/$2" "$TEMP/$1/donnees" ${3:+"$3"}
}

outil dessin rouge
generer un dessin
[ "$(lancements)" -eq 1 ] || echec "l'outil n'a pas tourné"
generer deux dessin
[ "$(lancements)" -eq 1 ] || echec "l'outil a tourné de nouveau pour un autre dossier de construction"
cmp "$TEMP/un/donnees/a.dat" "$TEMP/deux/donnees/a.dat" && cmp "$TEMP/un/donnees/b.dat" "$TEMP/deux/donnees/b.dat" ||
    echec "fichiers différents"

generer trois dessin 12
[ "$(lancements)" -eq 2 ] || echec "d'autres arguments sans que l'outil tourne"
[ "$(cat "$TEMP/trois/donnees/a.dat")" = "rouge 12" ] || echec "fichier d'autres arguments"

outil dessin bleu
generer quatre dessin
[ "$(lancements)" -eq 3 ] || echec "un autre outil sans qu'il tourne"
[ "$(cat "$TEMP/quatre/donnees/b.dat")" = bleu ] || echec "fichier de l'ancien outil"

outil dessin echoue
statut=0
generer cinq dessin || statut=$?
[ "$statut" -eq 3 ] || echec "l'échec de l'outil n'est pas rendu ($statut)"
generer cinq dessin || true
[ "$(lancements)" -eq 5 ] || echec "un échec gardé en mémoire"
echo "mémoire des données : fichiers rendus, et refaits pour un autre outil ou d'autres arguments"
