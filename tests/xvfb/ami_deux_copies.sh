#!/usr/bin/env bash
# Two real copies of Irokan on one X display play each other as two friends
# would, through --attendre and --rejoindre over loopback, each one clicking
# its own board: a move each way, a take-back asked and granted, a
# resignation, then one of them leaves. Passes when each copy shows what the
# other did, and no "Coup illégal" ever appears.
#   ami_deux_copies.sh IROKAN [SCREENSHOT_PREFIX]
set -euo pipefail

IROKAN=$(readlink -f "$1")
CAPTURE=${2:-}
source "$(dirname "${BASH_SOURCE[0]}")/../commun/xvfb.sh"

# The pauses let a move flow from one copy to the other (its animation, the
# link, the answer); a build with the sanitizers runs several times slower.
LENTEUR=1
[ -n "${ASAN_OPTIONS:-}" ] && LENTEUR=4
patienter() { sleep "$(awk -v s="$1" -v l="$LENTEUR" 'BEGIN { print s * l }')"; }

demarrer_xvfb 141 190 1280x720x24

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

fenetre() { # fenetre PID TITLE: waits for that process's window
    attendre_fenetre $((20 * LENTEUR)) --all --onlyvisible --pid "$1" --name "$2"
}

# lancer X NAME ARGS...: starts a copy with a configuration of its own, its
# window at X; prints its pid.
lancer() {
    local x=$1 nom=$2
    shift 2
    mkdir -p "$TRAVAIL/$nom"
    (cd "$TRAVAIL" && XDG_CONFIG_HOME="$TRAVAIL/$nom" exec "$IROKAN" --nom "$nom" "$@" \
        >"$TRAVAIL/irokan-$nom.log" 2>&1) &
    local pid=$!
    local w
    w=$(fenetre "$pid" '^Irokan$')
    xdotool windowmove "$w" "$x" 0
    echo "$pid $w"
}

echec() {
    echo "$1"
    [ -n "$CAPTURE" ] && import -window root "$CAPTURE-echec.png" || true
    echo "0 passed, 1 failed"
    exit 1
}

# attendre_boite PID TITLE: BOITE, the box of that title on that copy, or
# failure.
attendre_boite() {
    BOITE=$(attendre_fenetre $((10 * LENTEUR)) --all --onlyvisible --pid "$1" --name "$2") || true
    [ -n "$BOITE" ] || echec "pas de fenêtre « $2 » sur la copie $1"
}

pas_d_illegal() { # "Coup illégal" comes in a box titled as the main window
    local p n
    for p in "$A" "$B"; do
        n=$(chercher_fenetres --all --onlyvisible --pid "$p" --name '^Irokan$' | wc -l)
        [ "$n" -le 1 ] || echec "une boîte « Coup illégal » est apparue"
    done
}

# menu_partie PID X: opens the Partie menu of that copy, its window at X, and
# waits until it is shown: a key pressed before would go to the board.
menu_partie() {
    ouvrir_menu "$1" $(($2 + 26)) $((10 * LENTEUR)) ||
        echec "le menu Partie ne s'ouvre pas sur la copie $1"
}

case_bas() { # case_bas X PIT: a click on pit PIT (0 to 5) of the window at X
    xdotool mousemove $(($1 + 72 + 88 * $2)) 272 click 1
}

# A failure within lancer does not end this script: a missing window is
# told here.
read -r A WA < <(lancer 0 Awa --attendre "$PORT")
[ -n "$A" ] && PIDS+=("$A")
[ -n "${WA:-}" ] || echec "la fenêtre d'Awa ne s'ouvre pas"
read -r B WB < <(lancer 640 Bob --rejoindre "127.0.0.1:$PORT")
[ -n "$B" ] && PIDS+=("$B")
[ -n "${WB:-}" ] || echec "la fenêtre de Bob ne s'ouvre pas"
patienter 2

# Awa waits and, as first set, starts: her pit 2, Bob's pit 3 in reply.
case_bas 0 2
patienter 1.5
case_bas 640 3
patienter 1.5
pas_d_illegal
[ -n "$CAPTURE" ] && import -window root "$CAPTURE-partie.png"

# Awa takes back her move: Bob is asked, and grants it.
xdotool windowfocus --sync "$WA"
xdotool key ctrl+z
attendre_boite "$B" '^Reprendre un coup$'
[ -n "$CAPTURE" ] && import -window root "$CAPTURE-reprise.png"
eval "$(xdotool getwindowgeometry --shell "$BOITE")"
xdotool mousemove $((X + WIDTH - 140)) $((Y + HEIGHT - 24)) click 1   # "Oui"
patienter 1.5
# Both boards are back at the start, Awa to move: her pit 2 again is legal,
# and so is Bob's pit 2 after it.
case_bas 0 2
patienter 1.5
case_bas 640 2
patienter 1.5
pas_d_illegal

# Bob resigns from the Partie menu.
menu_partie "$B" 640
xdotool key b
attendre_boite "$B" '^Vous abandonnez$'
attendre_boite "$A" '^Bob abandonne$'
[ -n "$CAPTURE" ] && import -window root "$CAPTURE-abandon.png"
for copie in "$A" "$B"; do # each one closes its box
    BOITE=$(chercher_fenetres --all --onlyvisible --pid "$copie" --name 'abandon' | head -1)
    xdotool windowfocus --sync "$BOITE"
    xdotool key Return
done
patienter 1

# Bob leaves by Partie > Quitter: asked first, then Awa is told.
menu_partie "$B" 640
xdotool key q
attendre_boite "$B" '^Partie avec un ami$'
xdotool windowfocus --sync "$BOITE"
xdotool key alt+q
attendre_boite "$A" '^Partie avec un ami$'
for _ in $(seq $((50 * LENTEUR))); do kill -0 "$B" 2>/dev/null || break; sleep 0.1; done
kill -0 "$B" 2>/dev/null && echec "Bob n'a pas pu partir"

echo "1 passed, 0 failed"
