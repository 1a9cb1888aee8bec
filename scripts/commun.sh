# Shared by scripts/run, scripts/test and scripts/fuzz: installs what is
# missing and builds. Sourced, not run.
set -euo pipefail

RACINE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# desktop-file-utils and appstream validate the menu entry and the AppStream
# metadata in the tests; at-spi2-core and dbus-daemon give the screen reader's
# test its accessibility bus.
PAQUETS=(g++ cmake make pkg-config qt6-base-dev libgtest-dev libfluidsynth-dev
         timgm6mb-soundfont fonts-dejavu-core xvfb xauth xdotool libcap2-bin
         desktop-file-utils appstream qt6-l10n-tools qt6-translations-l10n at-spi2-core
         dbus-daemon)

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

# construire DIR [cmake options...]: configures (once) and builds into DIR.
construire() {
    local dossier=$1
    shift
    cmake -S "$RACINE" -B "$RACINE/$dossier" "$@"
    cmake --build "$RACINE/$dossier" -j "$(nproc)"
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
