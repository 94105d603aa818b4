#!/usr/bin/env bash
# Takes the README's pictures from the real program, in a real X window under Xvfb with the
# openbox window manager, and writes them to docs/:
#   onglet-graphique.png   the "Genrateur graphique" tab with the Caneva form filled in
#   visionneuse-caneva.png the viewer showing that canvas snippet
#   onglet-evenement.png   the "Evenement" tab
# The buttons are pressed from the keyboard with xdotool, in the order a user tabs through
# the fields. Usage: scripts/captures.sh [build dir, default build-captures]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build-captures}"
"$racine/scripts/dependances.sh" xvfb openbox xdotool imagemagick x11-utils
# shellcheck source=x-virtuel.sh
source "$racine/scripts/x-virtuel.sh"

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$construction" --target vorlune

gestionnaire=
programme=
nettoyer() {
    for processus in $programme $gestionnaire; do
        kill "$processus" 2>/dev/null || true
    done
    arreter_x_virtuel
}
trap nettoyer EXIT

demarrer_x_virtuel 1200x900x24
openbox >/dev/null 2>&1 &
gestionnaire=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
"$construction/src/vorlune" >/dev/null 2>&1 &
programme=$!
principale="$(attendre_fenetre Vorlune)"
[ -n "$principale" ] || { echo "La fenêtre de Vorlune ne s'est pas ouverte" >&2; exit 1; }
xdotool windowactivate --sync "$principale"
sleep 1

pause() { sleep 0.4; }
taper() { xdotool type --delay 30 "$1"; }
touches() { xdotool key --delay 60 "$@"; }
mkdir -p "$racine/docs"
capturer() {
    local brut
    brut="$(mktemp --suffix=.png)"
    import -window "$1" "${@:3}" "$brut"
    # A 64-colour palette keeps the anti-aliased text sharp and the files small.
    convert "$brut" -strip -dither None -colors 64 "PNG8:$racine/docs/$2"
    rm -f "$brut"
    echo "docs/$2"
}

# The window starts on the first field of "dessin classique": its eight widgets lead to
# the "Caneva" form.
touches --repeat 8 Tab
taper fond
touches Tab
taper carre
touches Tab Down Tab Down Down Tab
taper 40
touches Tab
taper 30
touches Tab
taper 120
touches Tab
taper 80
touches Tab Tab
pause
capturer root onglet-graphique.png

touches space
for _ in $(seq 50); do
    visionneuse="$(xdotool getactivewindow)"
    [ "$visionneuse" != "$principale" ] && break
    sleep 0.1
done
[ "$visionneuse" != "$principale" ] || { echo "La visionneuse ne s'est pas ouverte" >&2; exit 1; }
sleep 1
capturer "$visionneuse" visionneuse-caneva.png -frame
touches Escape
pause

touches ctrl+Tab
pause
capturer root onglet-evenement.png
