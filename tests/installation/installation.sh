#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user would with
# `cmake --install build --prefix P`, and checks what was installed: the
# files, the command line, and the program started from a directory without
# pictures in an Xvfb of its own, first where it was installed and then once
# the whole installation has been moved.
#   installation.sh BUILD VERIFICATEUR VERSION ID "TAILLES D'ICÔNES"
set -euo pipefail

CONSTRUCTION=$1
VERIFICATEUR=$(readlink -f "$2")
VERSION=$3
ID=$4
read -r -a TAILLES <<<"$5"
source "$(dirname "${BASH_SOURCE[0]}")/../commun/xvfb.sh"

echecs=0
echec() {
    echo "ECHEC : $*"
    echecs=$((echecs + 1))
}

PREFIXE=$TRAVAIL/prefixe
cmake --install "$CONSTRUCTION" --prefix "$PREFIXE" >"$TRAVAIL/install.log" ||
    { cat "$TRAVAIL/install.log"; exit 1; }

# --- The files, where a desktop looks for them.
for f in bin/irokan share/irokan/graine.BMP share/irokan/graine4.BMP share/irokan/graine150.BMP \
    share/irokan/graineb3.BMP share/irokan/fond.BMP share/irokan/fond_special.BMP \
    share/irokan/Arw02up.ico share/irokan/Arw02dn.ico share/irokan/africa.mid \
    share/irokan/Irokan.hlp share/irokan/Irokan_en.hlp share/irokan/finale-02.finales share/irokan/finale-12.finales \
    share/irokan/comptes-02.finales share/irokan/comptes-12.finales libexec/irokan/irokan-finales \
    "share/applications/$ID.desktop" "share/metainfo/$ID.metainfo.xml" \
    share/man/man6/irokan.6.gz share/man/fr/man6/irokan.6.gz share/doc/irokan/copyright \
    share/doc/irokan/changelog.gz; do
    [ -f "$PREFIXE/$f" ] || echec "$f n'est pas installé"
done
[ -x "$PREFIXE/bin/irokan" ] || echec "bin/irokan n'est pas exécutable"
# The helper that builds the analysis's big tables finds the installed ones
# sound and builds nothing they hold.
"$PREFIXE/libexec/irokan/irokan-finales" --decomptes "$TRAVAIL/cache" 12 "$PREFIXE/share/irokan" \
    >"$TRAVAIL/finales" 2>&1 ||
    echec "irokan-finales : $(cat "$TRAVAIL/finales")"
grep -q ': 11 lues, 0 construites$' "$TRAVAIL/finales" && [ ! -e "$TRAVAIL/cache/comptes-12.finales" ] ||
    echec "irokan-finales écrit « $(cat "$TRAVAIL/finales") »"
QT_QPA_PLATFORM=offscreen "$VERIFICATEUR" icones "$PREFIXE/share/icons/hicolor" "$ID" \
    "${TAILLES[@]}" || echec "icônes"
# Nothing that only the build or the tests use.
inattendus=$(cd "$PREFIXE" && find . -type f ! -path './bin/irokan' ! -path './share/irokan/*' \
    ! -path './libexec/irokan/irokan-finales' \
    ! -path './share/applications/*' ! -path './share/metainfo/*' ! -path './share/icons/*' \
    ! -path './share/man/*' ! -path './share/doc/irokan/*')
[ -z "$inattendus" ] || echec "fichiers inattendus : $inattendus"
# The changelog's latest entry is this version's.
entree=$(gzip -dc "$PREFIXE/share/doc/irokan/changelog.gz" 2>/dev/null | sed -n 1p) || true
case $entree in
"irokan ($VERSION) "*) ;;
*) echec "changelog.gz : la dernière entrée est « $entree », pas la version $VERSION" ;;
esac

# --- The command line needs no display: without one, a window would abort.
VIDE=$TRAVAIL/vide
mkdir -p "$VIDE" "$TRAVAIL/xdg-maison" "$TRAVAIL/xdg-systeme"
sans_affichage() {
    (cd "$VIDE" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
        timeout 20 "$@" >"$TRAVAIL/sortie" 2>"$TRAVAIL/erreurs")
}
statut=0
sans_affichage "$PREFIXE/bin/irokan" --version || statut=$?
[ "$statut" -eq 0 ] || echec "--version : code $statut"
[ "$(cat "$TRAVAIL/sortie")" = "$(printf 'Irokan %s\n%s' "$VERSION" \
    "Licence : GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)")" ] ||
    echec "--version écrit « $(cat "$TRAVAIL/sortie") »"
[ ! -s "$TRAVAIL/erreurs" ] || echec "--version écrit sur la sortie d'erreur"

statut=0
sans_affichage "$PREFIXE/bin/irokan" --help || statut=$?
[ "$statut" -eq 0 ] || echec "--help : code $statut"
grep -q -- '--version' "$TRAVAIL/sortie" && grep -q '^Utilisation : irokan' "$TRAVAIL/sortie" ||
    echec "--help écrit « $(cat "$TRAVAIL/sortie") »"
# The same in English, for a user whose language is not French.
statut=0
LANGUAGE=de:en sans_affichage "$PREFIXE/bin/irokan" --help || statut=$?
[ "$statut" -eq 0 ] && grep -q '^Usage: irokan \[OPTION\]\.\.\. \[FILE\]$' "$TRAVAIL/sortie" ||
    echec "--help en anglais écrit « $(cat "$TRAVAIL/sortie") »"

statut=0
sans_affichage "$PREFIXE/bin/irokan" --bidule || statut=$?
[ "$statut" -eq 2 ] || echec "option inconnue : code $statut au lieu de 2"
[ ! -s "$TRAVAIL/sortie" ] || echec "option inconnue : la sortie standard n'est pas vide"
grep -q 'irokan : option inconnue « --bidule »' "$TRAVAIL/erreurs" ||
    echec "option inconnue : « $(cat "$TRAVAIL/erreurs") »"

# --- The installed program on a display of its own. The XDG directories
# are empty ones, so only the installation itself can give the pictures.
demarrer_xvfb 141 190 1024x768x24
export XDG_DATA_HOME=$TRAVAIL/xdg-maison XDG_DATA_DIRS=$TRAVAIL/xdg-systeme

# lancer PREFIX: starts that installation's irokan from the empty directory
# and checks that its board shows the installed pictures.
lancer() {
    local prefixe=$1 journal=$TRAVAIL/irokan.log
    (cd "$VIDE" && exec "$prefixe/bin/irokan" >"$journal" 2>&1) &
    local pid=$!
    PIDS+=("$pid")
    local fenetre
    fenetre=$(attendre_fenetre 20 --all --onlyvisible --pid "$pid" --name '^Irokan$') || true
    if [ -z "$fenetre" ]; then
        echec "$prefixe : aucune fenêtre"
        cat "$journal"
    else
        "$VERIFICATEUR" fenetre "$fenetre" "$prefixe/share/irokan/graine4.BMP" ||
            echec "$prefixe : le plateau ne montre pas les images installées"
    fi
    ! grep -q 'ne trouve pas ses images' "$journal" || echec "$prefixe : images introuvables"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

lancer "$PREFIXE"
# A moved installation finds its data from where it now is.
mv "$PREFIXE" "$TRAVAIL/ailleurs"
lancer "$TRAVAIL/ailleurs"

if [ "$echecs" -eq 0 ]; then
    echo "installation : tout est en place"
else
    exit 1
fi
