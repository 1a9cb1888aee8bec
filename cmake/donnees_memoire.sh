#!/usr/bin/env bash
# Runs a tool of the build that writes data files (the endgame tables, the
# pictures, the music), with a memory of what it wrote, as ccache has of the
# compiler's objects: irokan_donnees_generees uses it when ccache is there.
# The files depend only on the tool and its arguments, and a new clone
# builds the same tool byte for byte from ccache's objects; the tables alone
# are a dozen seconds of a processor. The key is the program and every
# library it loads, by content, with its arguments and the files' names; the
# build directory's path is left out of it, so that another clone finds it.
#
# Usage: donnees_memoire.sh BUILD_DIR FILE... -- PROGRAM ARGUMENT...
set -euo pipefail
binaires=$1
shift
fichiers=()
while [ "$1" != -- ]; do
    fichiers+=("$1")
    shift
done
shift
programme=$1

source "$(dirname "${BASH_SOURCE[0]}")/memoire.sh"
memoire_preparer irokan-donnees || exec "$@"

neutres=()
for argument in "${@:2}" "${fichiers[@]}"; do
    neutres+=("${argument//"$binaires"/%BUILD%}")
done
bibliotheques=()
while read -r bibliotheque; do
    bibliotheques+=("$bibliotheque")
done < <(ldd "$programme" 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }')
cle=$({
    echo irokan-donnees-1
    sha256sum -- "$programme" "${bibliotheques[@]}" | cut -c1-64
    printf '%s\n' "${neutres[@]}"
} | sha256sum)
entree=$memoire/${cle:0:40}

if [ -f "$entree/complet" ]; then
    # One copy per directory: the pictures are some hundred and fifty files.
    declare -A par_dossier=()
    for f in "${fichiers[@]}"; do
        par_dossier[${f%/*}]+="$entree/${f##*/}"$'\n'
    done
    for dossier in "${!par_dossier[@]}"; do
        mapfile -t sources <<<"${par_dossier[$dossier]%$'\n'}"
        mkdir -p "$dossier"
        cp "${sources[@]}" "$dossier/"
    done
    touch "$entree"
    exit 0
fi

"$@"
# Kept only when the tool wrote every file it is said to make.
for f in "${fichiers[@]}"; do
    [ -f "$f" ] || exit 0
done
nouvelle=$(mktemp -d "$memoire/.entree.XXXXXX") || exit 0
if cp "${fichiers[@]}" "$nouvelle/" && touch "$nouvelle/complet"; then
    # Another run may have kept the same files meanwhile.
    mv -T "$nouvelle" "$entree" 2>/dev/null || true
fi
rm -rf "$nouvelle"
memoire_elaguer 1
