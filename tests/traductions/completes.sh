#!/usr/bin/env bash
# Every translation complete: each .ts file, brought up to date with the
# sources as the irokan_lupdate target does (on a copy, the sources stay
# untouched), must hold no unfinished, obsolete or empty translation.
#   completes.sh LUPDATE SOURCES "OPTIONS" FICHIER.ts...
set -euo pipefail

LUPDATE=$1
SOURCES=$2
read -r -a OPTIONS <<<"$3"
shift 3

TRAVAIL=$(mktemp -d)
trap 'rm -rf "$TRAVAIL"' EXIT

echecs=0
for ts in "$@"; do
    nom=$(basename "$ts")
    copie=$TRAVAIL/$nom
    cp "$ts" "$copie"
    pluriels=()
    [ "$nom" = irokan_fr.ts ] && pluriels=(-pluralonly)
    "$LUPDATE" -silent "${OPTIONS[@]}" "${pluriels[@]}" "$SOURCES" -ts "$copie" ||
        { echo "$nom : lupdate a échoué"; echecs=$((echecs + 1)); continue; }
    # One message per line, so that each fault names its source text.
    python3 - "$copie" "$nom" <<'PY' || echecs=$((echecs + 1))
import sys, xml.etree.ElementTree as ET
chemin, nom = sys.argv[1], sys.argv[2]
fautes = []
messages = 0
for contexte in ET.parse(chemin).getroot().iter("context"):
    ctx = contexte.findtext("name")
    for m in contexte.iter("message"):
        messages += 1
        source = m.findtext("source")
        t = m.find("translation")
        genre = t.get("type")
        if genre in ("unfinished", "obsolete", "vanished"):
            fautes.append(f"{genre} : {ctx} : {source!r}")
            continue
        textes = [f.text or "" for f in t.iter("numerusform")] if m.get("numerus") == "yes" \
            else [t.text or ""]
        if any(not x for x in textes):
            fautes.append(f"vide : {ctx} : {source!r}")
for f in fautes:
    print(f"{nom} : {f}")
print(f"{nom} : {messages} textes, {len(fautes)} à traduire")
sys.exit(1 if fautes else 0)
PY
done
exit $((echecs > 0))
