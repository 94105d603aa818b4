#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (no error, no warning), installs it with
# apt-get, checks the installed program and files, purges it and checks that nothing of it is
# left. Needs root, or sudo.
# Usage: scripts/verifier-paquet.sh [build dir, default build-deb]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
id="$(head -n 1 "$racine/data/identifiant")"
"$racine/scripts/dependances.sh" lintian desktop-file-utils appstream man-db xvfb xdotool \
    x11-utils
# shellcheck source-path=SCRIPTDIR source=x-virtuel.sh
source "$racine/scripts/x-virtuel.sh"
# shellcheck source-path=SCRIPTDIR source=fichiers-installes.sh
source "$racine/scripts/fichiers-installes.sh"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
# When another apt-get on the machine holds dpkg's lock, wait for it rather than fail.
export DEBIAN_FRONTEND=noninteractive
apt=("${sudo[@]}" apt-get -y -q -o DPkg::Lock::Timeout=600)

installe() { dpkg-query -W -f='${Status}' vorlune 2>/dev/null | grep -q "install ok installed"; }
if installe; then
    echo "vorlune est déjà installé : retirez-le avant la vérification" >&2
    exit 1
fi

paquet="$("$racine/scripts/paquet-debian.sh" "$@")"
echo "Paquet : $paquet ($(stat -c %s "$paquet") octets)"
dpkg-deb --field "$paquet" Depends Recommends Section
lintian --fail-on error,warning --display-info "$paquet"

pose=
nettoyer() {
    arreter_x_virtuel
    if [ -n "$pose" ] && installe; then
        "${apt[@]}" purge vorlune >/dev/null || true
    fi
}
trap nettoyer EXIT
trap 'exit 1' INT TERM HUP

pose=1
"${apt[@]}" install "$paquet"
installe || { echo "apt-get n'a pas installé vorlune" >&2; exit 1; }
mapfile -t fichiers < <(dpkg-query -L vorlune)
verifier_fichiers_installes "$id" /usr
page="$(man -w vorlune)"
[ "$page" = /usr/share/man/man1/vorlune.1.gz ] || { echo "man trouve $page" >&2; exit 1; }
demarrer_x_virtuel 1024x768x24
verifier_fenetre_et_icone /usr/bin/vorlune
arreter_x_virtuel

"${apt[@]}" purge vorlune
if dpkg-query -W -f='${Status}' vorlune 2>/dev/null | grep -qv "not-installed"; then
    echo "vorlune reste connu de dpkg : $(dpkg-query -W -f='${Status}' vorlune)" >&2
    exit 1
fi
# What is still there must be a folder that another package shares.
restes=()
for chemin in "${fichiers[@]}"; do
    [ "$chemin" = /. ] && continue
    if [ -e "$chemin" ] || [ -L "$chemin" ]; then
        if ! [ -d "$chemin" ] || ! dpkg-query -S "$chemin" >/dev/null 2>&1; then
            restes+=("$chemin")
        fi
    fi
done
if [ ${#restes[@]} -ne 0 ]; then
    printf 'Reste après la purge : %s\n' "${restes[@]}" >&2
    exit 1
fi
echo "Paquet installé, vérifié et purgé sans reste (${#fichiers[@]} chemins)."
