#!/usr/bin/env bash
# Validates what the desktop reads about Irokan with the reference tools: the
# menu entry with desktop-file-validate, the AppStream metadata with
# appstreamcli, and the manual pages with groff when it is there. Exits 77,
# which ctest reports as skipped, when a validator is not installed.
#   valider_bureau.sh FICHIER.desktop FICHIER.metainfo.xml PAGE.6...
set -euo pipefail

for outil in desktop-file-validate appstreamcli; do
    command -v "$outil" >/dev/null || { echo "$outil manquant : validation sautée"; exit 77; }
done

echecs=0
# desktop-file-validate fails on errors only: its warnings count too.
if ! sortie=$(desktop-file-validate "$1" 2>&1) || [ -n "$sortie" ]; then
    echo "$sortie"
    echecs=$((echecs + 1))
fi
appstreamcli validate --no-net --explain "$2" || echecs=$((echecs + 1))

if command -v groff >/dev/null; then
    for page in "${@:3}"; do
        if ! sortie=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z "$page" 2>&1) ||
            [ -n "$sortie" ]; then
            echo "$page : $sortie"
            echecs=$((echecs + 1))
        fi
    done
else
    echo "groff manquant : page de manuel non vérifiée"
fi
[ "$echecs" -eq 0 ]
