# Sourced by the tests that run the real program in an X server of their own:
# a work directory $TRAVAIL, the processes listed in PIDS killed and the work
# directory removed on every exit, and demarrer_xvfb. On a failed exit,
# before anything is removed, montrer_journaux shows what the copies of the
# program said in $TRAVAIL/irokan-*.log (sanitizer reports among others); a
# script may define its own after sourcing this file.

for outil in Xvfb xdotool; do
    command -v "$outil" >/dev/null || { echo "$outil manquant"; exit 1; }
done

TRAVAIL=$(mktemp -d)
# The program keeps the user's choices and speaks the user's language: here
# it gets a configuration directory of its own, gone with the rest, and
# French, whatever the language of whoever runs the tests.
export XDG_CONFIG_HOME=$TRAVAIL/config LANGUAGE=fr
PIDS=()
montrer_journaux() {
    for f in "$TRAVAIL"/irokan-*.log; do
        [ -s "$f" ] && { echo "--- $f"; head -c 20000 "$f"; }
    done
}
nettoyer() {
    local etat=$?
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    if [ "$etat" -ne 0 ]; then montrer_journaux || true; fi
    wait 2>/dev/null || true
    rm -rf "$TRAVAIL"
}
trap nettoyer EXIT

# demarrer_xvfb FIRST LAST SCREEN: starts an Xvfb on the first free display
# numbered FIRST to LAST, with SCREEN (WxHxD), points DISPLAY and Qt at it and
# waits until it answers. Separate ranges keep tests that run at the same time
# apart; two tests of the same range (of two build trees run by one ctest,
# say) choose one after the other, under a lock of this user's: two servers
# started on one display at the same moment could break the one that kept it
# (a copy of the program lost its X connection that way). The server answering
# must still be the one started here, whose process number is in the
# display's lock file; else the next display is tried.
demarrer_xvfb() {
    local n pid verrou choix
    exec {choix}>"/tmp/.irokan-xvfb-$(id -u).lock"
    flock "$choix"
    for n in $(seq "$1" "$2"); do
        verrou=/tmp/.X$n-lock
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "$verrou" ] && continue
        # Without the choice's lock, which it would otherwise hold for its
        # whole life. An X server resets when its last client leaves, and a
        # client that connects meanwhile is turned away: the check below is
        # such a client, and the program started next was once turned away
        # ("could not connect to display"); -noreset keeps the server as is.
        Xvfb ":$n" -screen 0 "$3" -nolisten tcp -noreset >/dev/null 2>&1 {choix}>&- &
        pid=$!
        for _ in $(seq 300); do
            kill -0 "$pid" 2>/dev/null || break
            if [ "$(tr -d ' ' 2>/dev/null <"$verrou")" = "$pid" ] &&
                DISPLAY=:$n xdotool getmouselocation >/dev/null 2>&1; then
                PIDS+=("$pid")
                export DISPLAY=:$n QT_QPA_PLATFORM=xcb
                exec {choix}>&-
                return 0
            fi
            sleep 0.1
        done
        kill "$pid" 2>/dev/null && { echo "Xvfb :$n ne répond pas après 30 s"; exit 1; }
    done
    echo "aucun affichage libre de :$1 à :$2"
    exit 1
}

# chercher_fenetres ARGS...: the windows `xdotool search ARGS` finds, one per
# line, nothing when none matches. Xlib ends xdotool on any X error, and a
# window closed while xdotool reads its attributes (a menu, a box, a window
# the program makes and drops at start-up) is one, BadWindow: the search is
# then made again. xdotool also fails when it finds nothing, which costs only
# a few more quick searches.
chercher_fenetres() {
    local sortie
    for _ in 1 2 3; do
        if sortie=$(xdotool search "$@" 2>/dev/null); then
            printf '%s\n' "$sortie"
            return 0
        fi
    done
    return 0
}

# attendre_fenetre SECONDS ARGS...: prints the first window that
# chercher_fenetres ARGS finds within SECONDS; fails when none comes.
attendre_fenetre() {
    local fin=$((SECONDS + $1)) w
    shift
    while :; do
        w=$(chercher_fenetres "$@" | head -1)
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        [ "$SECONDS" -lt "$fin" ] || return 1
        sleep 0.1
    done
}

# ouvrir_menu PID X SECONDS: clicks the menu bar of that process's window at
# X (the window at the left of the screen) and waits until the menu is shown,
# a window more of that process; fails when none comes within SECONDS. A
# click on an item, or a key, given before would miss it: under load the
# menu can take more than a moment to open.
ouvrir_menu() {
    local avant n fin=$((SECONDS + $3))
    avant=$(chercher_fenetres --all --onlyvisible --pid "$1" | wc -l)
    xdotool mousemove "$2" 8 click 1
    while :; do
        n=$(chercher_fenetres --all --onlyvisible --pid "$1" | wc -l)
        [ "$n" -gt "$avant" ] && return 0
        [ "$SECONDS" -lt "$fin" ] || return 1
        sleep 0.1
    done
}
