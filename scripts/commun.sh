# Shared by scripts/run, scripts/test and scripts/fuzz: installs what is
# missing and builds. Sourced, not run.
set -euo pipefail

RACINE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# desktop-file-utils and appstream validate the menu entry and the AppStream
# metadata in the tests; at-spi2-core and dbus-daemon give the screen reader's
# test its accessibility bus. ccache, Ninja and mold only make builds faster.
PAQUETS=(g++ cmake make pkg-config qt6-base-dev libgtest-dev libfluidsynth-dev
         timgm6mb-soundfont fonts-dejavu-core xvfb xauth xdotool libcap2-bin
         desktop-file-utils appstream qt6-l10n-tools qt6-translations-l10n at-spi2-core
         dbus-daemon ccache ninja-build mold)

# ccache (which CMake puts before the compiler when it is there) keys its
# entries on paths relative to the clone and not on the build directory, so
# that a clone elsewhere, or a build directory of another name, reuses what an
# earlier build compiled. A cache smaller than what one cycle of scripts/test
# fills would forget between two runs.
export CCACHE_BASEDIR="$RACINE"
export CCACHE_NOHASHDIR=1
# It keeps the hash of each file a compilation reads (by device, inode and
# times) for the compilations after it: each object of a target with a
# precompiled header would otherwise hash that header's 200 MB again.
export CCACHE_INODECACHE=1
taille_ccache() {
    local taille
    taille=$(ccache --get-config max_size 2>/dev/null) || return 0
    case $taille in
        *T | *Ti) ;;
        *G | *Gi) [ "${taille%%[.G]*}" -ge 2 ] || export CCACHE_MAXSIZE=2G ;;
        *) export CCACHE_MAXSIZE=2G ;;
    esac
}
[ -n "${CCACHE_MAXSIZE:-}" ] || taille_ccache

# mesurer NAME COMMAND...: runs COMMAND; when IROKAN_TEMPS names a file
# (scripts/test --temps), also prints the wall time and the processor time
# (user + system, of every process the command started) of that phase and
# appends them to the file for the summary.
mesurer() {
    local nom=$1
    shift
    if [ -z "${IROKAN_TEMPS:-}" ]; then
        "$@"
        return
    fi
    local TIMEFORMAT='%R %U %S' releve ligne
    releve=$(mktemp)
    # The command's own error output goes where it would; only the time
    # keyword's report goes to the file.
    # Under set -e a failure ends the script here; where the caller tests the
    # status, it is handed back after the report.
    { time "$@" 2>&5; } 5>&2 2>"$releve"
    local statut=$?
    ligne=$(awk -v nom="$nom" '{ printf "%-24s %7.1f s réels %7.1f s processeur (%.1f + %.1f)", nom, $1, $2 + $3, $2, $3 }' "$releve")
    rm -f "$releve"
    echo "== temps : $ligne"
    echo "$ligne" >>"$IROKAN_TEMPS"
    return "$statut"
}

en_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages given (or the project's list) that are not
# installed yet; does nothing, and needs no network, when all are there.
installer_paquets() {
    local voulus=("$@")
    [ ${#voulus[@]} -gt 0 ] || voulus=("${PAQUETS[@]}")
    local manquants=()
    for p in "${voulus[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            manquants+=("$p")
        fi
    done
    if [ ${#manquants[@]} -gt 0 ]; then
        echo "Installation des paquets manquants : ${manquants[*]}"
        en_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        en_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${manquants[@]}"
    fi
}

# The builds made here keep line tables only (-g1): enough for a sanitizer's
# report and a backtrace to name file and line, and full debug information
# made compiling and linking half as slow again. A build for gdb is configured
# by hand, without these.
LIGNES_SEULES=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

# construire DIR [cmake options...]: configures (once) and builds into DIR.
construire() {
    local dossier=$1
    shift
    # Ninja, when there, for a new build directory: it keeps both cores busy
    # across targets. A directory configured already keeps its generator.
    local generateur=()
    if [ ! -e "$RACINE/$dossier/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
        generateur=(-G Ninja)
    fi
    mesurer "configuration $dossier" cmake -S "$RACINE" -B "$RACINE/$dossier" "${generateur[@]}" \
        "${LIGNES_SEULES[@]}" "$@"
    mesurer "construction $dossier" cmake --build "$RACINE/$dossier" -j "$(nproc)"
}

# Network play binds the UDP ports 1001 and 1002, below 1024. For a user who
# is not root, give that right to the program and to the tests that bind
# them (never to the probe that checks the refusal).
droit_ports() {
    local dossier=$1
    [ "$(id -u)" -eq 0 ] && return 0
    command -v setcap >/dev/null 2>&1 || command -v /usr/sbin/setcap >/dev/null 2>&1 || return 0
    for f in irokan tests_lienpair tests_jeureseau; do
        [ -x "$RACINE/$dossier/$f" ] &&
            en_root setcap cap_net_bind_service=+ep "$RACINE/$dossier/$f" 2>/dev/null || true
    done
}
