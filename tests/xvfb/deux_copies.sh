#!/usr/bin/env bash
# Two real copies of Irokan on one X display, set up through their own
# dialogs with the mouse and keyboard, play a whole network game against each
# other over loopback with no one touching them. Passes when both announce
# matching results.
#   deux_copies.sh IROKAN [SCREENSHOT.png]
set -euo pipefail

IROKAN=$(readlink -f "$1")
CAPTURE=${2:-}
source "$(dirname "${BASH_SOURCE[0]}")/../commun/xvfb.sh"

demarrer_xvfb 91 140 1280x720x24

fenetre() { # fenetre PID TITLE: waits for that process's window
    attendre_fenetre 20 --all --onlyvisible --pid "$1" --name "$2" ||
        { echo "pas de fenêtre « $2 » pour la copie $1" >&2; return 1; }
}

# lancer X: starts a copy with its window at X, prints its pid.
lancer() {
    (cd "$TRAVAIL" && exec "$IROKAN" >"$TRAVAIL/irokan-$1.log" 2>&1) &
    local pid=$!
    local w
    w=$(fenetre "$pid" '^Irokan$')
    xdotool windowmove "$w" "$1" 0
    sleep 0.5
    echo "$pid"
}

# regler PID X CHOICE_Y: network on, remote 127.0.0.1, who opens (the option
# button at CHOICE_Y in the dialog), OK.
regler() {
    local pid=$1 x=$2 choix=$3
    ouvrir_menu "$pid" $((x + 77)) 20 ||             # "&Options"
        { echo "le menu Options ne s'ouvre pas sur la copie $pid" >&2; return 1; }
    xdotool mousemove $((x + 114)) 28 click 1        # "&Paramètres"
    local d
    d=$(fenetre "$pid" 'Paramètres')
    sleep 0.3
    xdotool mousemove --window "$d" 26 "$choix" click 1
    xdotool mousemove --window "$d" 40 264 click 1   # "Je joue depuis le réseau"
    xdotool mousemove --window "$d" 180 297 click 1  # "Calculateur distant"
    xdotool key ctrl+a
    xdotool type --delay 20 "127.0.0.1"
    xdotool mousemove --window "$d" 76 384 click 1   # OK
    sleep 0.4
}

nouvelle_partie() { # the button "Démarrer une (nouvelle) partie"
    xdotool mousemove $(($1 + 300)) 422 click 1
}

A=$(lancer 0)
PIDS+=("$A")
B=$(lancer 640)
PIDS+=("$B")

regler "$A" 0 180     # "Je commence": waits on port 1001
regler "$B" 640 212   # "Irokan commence": opens from port 1002
nouvelle_partie 0
sleep 0.5
nouvelle_partie 640

# A result box is modal and the copy that shows it sends its last move only
# once it has been closed, as a player would: close each box as it appears.
RESULTATS='^(Irokan Gagne|Vous Gagnez|Partie nulle)$'
TA= TB=
for _ in $(seq 300); do
    for copie in A B; do
        pid=${!copie}
        titre_var=T$copie
        [ -n "${!titre_var}" ] && continue
        w=$(chercher_fenetres --all --onlyvisible --pid "$pid" --name "$RESULTATS" | head -1)
        [ -n "$w" ] || continue
        printf -v "$titre_var" '%s' "$(xdotool getwindowname "$w")"
        if [ -n "$CAPTURE" ] && command -v import >/dev/null; then import -window root "$CAPTURE"; fi
        eval "$(xdotool getwindowgeometry --shell "$w")"
        xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 24)) click 1   # OK
    done
    [ -n "$TA" ] && [ -n "$TB" ] && break
    sleep 0.1
done
echo "A : ${TA:-aucun résultat} / B : ${TB:-aucun résultat}"

case "$TA/$TB" in
    "Irokan Gagne/Vous Gagnez" | "Vous Gagnez/Irokan Gagne" | "Partie nulle/Partie nulle")
        echo "1 passed, 0 failed" ;;
    *)
        echo "0 passed, 1 failed"
        exit 1 ;;
esac
