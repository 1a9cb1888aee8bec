#!/bin/bash
# Runs a test program as a screen reader would find it: in an X server of its
# own, with a session bus and the accessibility bus, so that Qt's bridge to
# assistive technology is on and tells of every change.
# usage: [AFFICHAGES="FIRST LAST"] sous_atspi.sh PROGRAM [ARGS...]
# AFFICHAGES: the range of display numbers to take one from (191 to 240 by
# default); tests that may run at the same time take ranges of their own.
set -eu
source "$(dirname "$0")/../../commun/xvfb.sh"
for outil in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$outil" >/dev/null || { echo "$outil manquant"; exit 1; }
done
# shellcheck disable=SC2086
demarrer_xvfb ${AFFICHAGES:-191 240} 1024x768x24
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    lanceur=$!
    trap "kill $lanceur 2>/dev/null" EXIT
    "$@"' sous_atspi "$@" 2> >(grep -v "Failed to set fd limit" >&2)
