#!/usr/bin/env bash
# Installs a built tree into a throw-away prefix, checks that every file lands in its place,
# validates the desktop entry and the metainfo, and starts the installed program in a virtual
# X server to see that its window carries the icon.
# Usage: scripts/verifier-installation.sh [build dir, default $VORLUNE_BUILD_DIR or build-tests]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${1:-${VORLUNE_BUILD_DIR:-$racine/build-tests}}")"
id="$(head -n 1 "$racine/data/identifiant")"
"$racine/scripts/dependances.sh" desktop-file-utils appstream xvfb xdotool x11-utils
# shellcheck source-path=SCRIPTDIR source=x-virtuel.sh
source "$racine/scripts/x-virtuel.sh"
# shellcheck source-path=SCRIPTDIR source=fichiers-installes.sh
source "$racine/scripts/fichiers-installes.sh"

prefixe="$(mktemp -d)"
# Each step runs even when an earlier one finds nothing left to stop.
nettoyer() {
    arreter_x_virtuel
    rm -rf "$prefixe"
}
trap nettoyer EXIT
trap 'exit 1' INT TERM HUP

cmake --install "$construction" --prefix "$prefixe"
verifier_fichiers_installes "$id" "$prefixe"

demarrer_x_virtuel 1024x768x24
verifier_fenetre_et_icone "$prefixe/bin/vorlune"
echo "Installation complète ; la fenêtre porte l'icône."
