#!/usr/bin/env bash
# Runs a command in a virtual X server of its own, under the openbox window manager, with Qt's
# xcb platform: the tests that move the real pointer. The screen's size comes first.
# Usage: scripts/sous-x.sh 1920x1080x24 COMMAND [ARGUMENTS...]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=x-virtuel.sh
source "$racine/scripts/x-virtuel.sh"
taille="$1"
shift
trap arreter_x_virtuel EXIT
trap 'exit 1' INT TERM HUP
demarrer_x_virtuel "$taille"
demarrer_gestionnaire
QT_QPA_PLATFORM=xcb "$@"
