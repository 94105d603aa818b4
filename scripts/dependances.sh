#!/usr/bin/env bash
# Installs from Debian what building and testing Vorlune needs, if anything is missing.
# Further package names given as arguments are installed the same way. VORLUNE_APT_A_JOUR=1
# skips reading the package lists again when the caller has just done it.
set -euo pipefail

paquets=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n
    liblua5.1-0-dev
    fonts-dejavu-core
    xvfb openbox xdotool x11-utils
    "$@"
)

manquants=()
for paquet in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed"; then
        manquants+=("$paquet")
    fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation de : ${manquants[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
if [ "${VORLUNE_APT_A_JOUR:-}" != 1 ]; then
    "${sudo[@]}" apt-get update -q
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${manquants[@]}"
