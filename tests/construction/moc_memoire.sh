#!/usr/bin/env bash
# The memory of moc's outputs (cmake/moc_memoire.sh.in), run as AUTOMOC runs
# it, in two clones of a small project: the second clone gets the first one's
# output with its own paths and without running moc; a change to a header
# that the input includes runs moc again; an entry whose file is gone is not
# used; a build placed elsewhere from its clone gets an output whose include
# is right there. Arguments: the template, the real moc.
set -euo pipefail
MODELE=$1
VRAI_MOC=$2
TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT
export XDG_CACHE_HOME=$TEMP/cache
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# A moc that counts its runs.
cat >"$TEMP/moc" <<FIN
#!/usr/bin/env bash
echo >>"$TEMP/lancements"
exec "$VRAI_MOC" "\$@"
FIN
chmod +x "$TEMP/moc"
lancements() { [ -f "$TEMP/lancements" ] && wc -l <"$TEMP/lancements" || echo 0; }

# depot DIR [BUILD]: a clone of two headers and its configured wrapper, in
# BUILD (DIR/build unless given).
depot() {
    local d=$1 b=${2:-$1/build}
    mkdir -p "$d/src" "$b/gen"
    printf '#define NOM_SIGNAL premier\n' >"$d/src/nom.h"
    cat >"$d/src/objet.h" <<'FIN'
#include <QObject>
#include "nom.h"
class Objet : public QObject
{
    Q_OBJECT
signals:
    void NOM_SIGNAL();
};
FIN
    printf '#define PREDEF 1\n' >"$b/gen/predefs.h"
    sed -e "s|@IROKAN_MOC@|$TEMP/moc|" -e "s|@IROKAN_DEPOT@|$d|" -e "s|@CMAKE_BINARY_DIR@|$b|" \
        -e "s|@IROKAN_DEPOT_RELATIF@|$(realpath -m --relative-to="$b" "$d")|" \
        -e "s|@IROKAN_MEMOIRE@|$(dirname "$MODELE")/memoire.sh|" "$MODELE" >"$b/moc_memoire"
    chmod +x "$b/moc_memoire"
}
# moc_dans DIR [BUILD]: the wrapper of BUILD, with AUTOMOC's arguments.
moc_dans() {
    local d=$1 b=${2:-$1/build}
    "$b/moc_memoire" -DQT_CORE_LIB -I"$d/src" --include "$b/gen/predefs.h" \
        --output-dep-file -o "$b/gen/moc_objet.cpp" "$d/src/objet.h"
}

depot "$TEMP/un"
depot "$TEMP/deux"
moc_dans "$TEMP/un"
[ "$(lancements)" -eq 1 ] || echec "moc n'a pas tourné pour le premier clone"
grep -q '"premier"' "$TEMP/un/build/gen/moc_objet.cpp" || echec "sortie sans le signal"

moc_dans "$TEMP/deux"
[ "$(lancements)" -eq 1 ] || echec "moc a tourné de nouveau pour le second clone"
cmp "$TEMP/un/build/gen/moc_objet.cpp" "$TEMP/deux/build/gen/moc_objet.cpp" ||
    echec "les sorties des deux clones diffèrent"
grep -q "$TEMP/deux/src/nom.h" "$TEMP/deux/build/gen/moc_objet.cpp.d" ||
    echec "le fichier de dépendances ne nomme pas les en-têtes du second clone"
if grep -q "$TEMP/un" "$TEMP/deux/build/gen/moc_objet.cpp.d"; then
    echec "le fichier de dépendances du second clone nomme le premier"
fi

# A header that the input includes changes: moc runs, with the new name.
printf '#define NOM_SIGNAL deuxieme\n' >"$TEMP/deux/src/nom.h"
moc_dans "$TEMP/deux"
[ "$(lancements)" -eq 2 ] || echec "un en-tête inclus a changé sans que moc tourne"
grep -q '"deuxieme"' "$TEMP/deux/build/gen/moc_objet.cpp" || echec "sortie ancienne après le changement"

# The other predefined macros (another build's): another entry.
printf '#define PREDEF 2\n' >"$TEMP/un/build/gen/predefs.h"
moc_dans "$TEMP/un"
[ "$(lancements)" -eq 3 ] || echec "d'autres macros prédéfinies sans que moc tourne"

# A header that is gone: the entry is not used, and moc says what it says.
rm "$TEMP/deux/src/nom.h"
if moc_dans "$TEMP/deux" 2>/dev/null; then
    grep -q '"deuxieme"' "$TEMP/deux/build/gen/moc_objet.cpp" && echec "sortie ancienne sans l'en-tête"
fi
[ "$(lancements)" -eq 4 ] || echec "un en-tête disparu sans que moc tourne"

# A third clone built beside it rather than within: moc includes its input by
# a path relative to the output, which the first clone's entry would get
# wrong there. moc runs, and the include names the clone's header.
depot "$TEMP/trois" "$TEMP/trois-build/sous"
moc_dans "$TEMP/trois" "$TEMP/trois-build/sous"
[ "$(lancements)" -eq 5 ] || echec "une construction placée ailleurs a repris la sortie d'un autre clone"
inclus=$(sed -n 's/^#include "\(.*objet\.h\)"$/\1/p' "$TEMP/trois-build/sous/gen/moc_objet.cpp")
[ -n "$inclus" ] || echec "la sortie n'inclut pas objet.h"
case $inclus in
    /*) chemin=$inclus ;;
    *) chemin=$TEMP/trois-build/sous/gen/$inclus ;;
esac
[ "$(realpath -m "$chemin")" = "$TEMP/trois/src/objet.h" ] ||
    echec "la sortie inclut « $inclus », qui n'est pas l'en-tête du clone"
echo "mémoire de moc : sorties rendues, et refaites quand un fichier lu change"
