#!/usr/bin/env bash
# Installs from Debian what building and testing Vorlune needs, if anything is missing.
# Further package names given as arguments are installed the same way.
set -euo pipefail

paquets=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6svg6
    liblua5.1-0-dev
    fonts-dejavu-core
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
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${manquants[@]}"
