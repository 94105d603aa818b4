#!/usr/bin/env bash
# Takes the pictures of the manual and the README from the real program, in a real X window
# under Xvfb with the openbox window manager, and writes them to docs/. The driver in
# tools/captures/ (built here with -DVORLUNE_CAPTURES=ON) opens the window as the program does
# and plays the steps below: it fills each field by its object name, and takes a picture only
# when every value, the tab in front and the viewer's text still read as the steps say and the
# screen shows what the window paints. Any mismatch fails the run, and no picture in docs/
# changes. To add a picture, add its steps below, ending with "capturer ecran NAME.png" (the
# whole screen) or "capturer fenetre NAME.png" (the window in front with its frame); the steps
# are listed at the top of tools/captures/main.cpp. Relative paths in them start at the
# repository's root.
# Usage: scripts/captures.sh [build dir, default build-captures]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${1:-$racine/build-captures}")"
"$racine/scripts/dependances.sh" xvfb openbox imagemagick x11-utils
# shellcheck source-path=SCRIPTDIR source=x-virtuel.sh
source "$racine/scripts/x-virtuel.sh"

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVORLUNE_CAPTURES=ON
cmake --build "$construction" --target vorlune_captures

brut="$(mktemp -d)"
nettoyer() {
    arreter_x_virtuel
    rm -rf "$brut"
}
trap nettoyer EXIT
trap 'exit 1' INT TERM HUP

demarrer_x_virtuel 1366x768x24
demarrer_gestionnaire

# A home of its own: nothing from the user's settings shows in the pictures.
mkdir -m 700 "$brut/maison" "$brut/execution" "$brut/images"
export HOME="$brut/maison" XDG_CONFIG_HOME="$brut/maison/.config" \
    XDG_RUNTIME_DIR="$brut/execution"
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
cd "$racine"
timeout 300 "$construction/tools/captures/vorlune_captures" - "$brut/images" <<'ETAPES'
# onglet-graphique.png: the "Genrateur graphique" tab with the Caneva form filled in
onglet "Genrateur graphique"
saisir nomCaneva fond
saisir nomObjetCaneva carre
saisir ecranCaneva "ecran inferieur"
saisir typeCaneva "faire un rectangle plein"
saisir xCaneva 40
saisir yCaneva 30
saisir largeurCaneva 120
saisir hauteurCaneva 80
cliquer boutonCouleurCaneva
attendre QColorDialog
couleur 255 200 0

# dialogue-couleur.png: Qt's colour dialog, in French, on that colour
capturer fenetre dialogue-couleur.png
valider
attendre Principale
focaliser boutonGenererCaneva
capturer ecran onglet-graphique.png

# visionneuse-caneva.png: the viewer showing that canvas snippet
cliquer boutonGenererCaneva
attendre FenGenerer
texte "fond = Canvas.new()\ncarre = Canvas.newFillRect(40, 30, 160, 110, Color.new(31, 25, 0))\nCanvas.add(fond, carre);\nCanvas.draw(SCREEN_DOWN, fond, 0, 0)\nCanvas.destroy(fond)\nfond = nil\n"
capturer fenetre visionneuse-caneva.png
valider
attendre Principale

# dialogue-fichier.png: Qt's file dialog, in French, opened by "Choisir une image"
cliquer boutonChoixImage
attendre QFileDialog
dossier docs
capturer fenetre dialogue-fichier.png
annuler
attendre Principale

# onglet-evenement.png: the "Evenement" tab, a rectangle test added and its area shown
onglet Evenement
saisir xBoite 40
saisir yBoite 30
saisir largeurBoite 120
saisir hauteurBoite 80
cliquer boutonAjoutBoite
capturer ecran onglet-evenement.png

# dessin-souris.png: a filled rectangle drawn with the mouse on the bottom screen
onglet "Genrateur graphique"
saisir typeDessin "faire un rectangle plein"
cliquer boutonCouleurDessin
attendre QColorDialog
couleur 0 200 255
valider
attendre Principale
glisser apercuGraphique bas 40 30 200 150
propriete ecranDessin currentIndex 1
propriete xDessin value 40
propriete yDessin value 30
propriete largeurDessin value 160
propriete hauteurDessin value 120
propriete coordonneesGraphique text "écran inférieur : x 200, y 150"
capturer ecran dessin-souris.png

# script.png: that rectangle, the rectangle test's block and, in its body, the canvas, added to
# the script and drawn together under the canvas form's own part
cliquer boutonAjouterScriptGraphique
onglet Evenement
cliquer boutonAjouterScriptEvenement
onglet "Genrateur graphique"
saisir xCaneva 10
cliquer boutonAjouterScriptGraphique
saisir xCaneva 120
propriete coordonneesGraphique text ""
propriete legendeApercu text "Formulaire montré : Caneva"
capturer ecran script.png

# essai-stylet.png: the try of that script, the stylus dragged into the box: the block's
# header marked, its canvas drawn; Stylus.X and Stylus.Y keep the last pixel once it is up
cliquer boutonEssayerGraphique
glisser apercuGraphique bas 20 20 100 70
propriete coordonneesGraphique text "écran inférieur : x 100, y 70"
cliquer boutonPauseGraphique
propriete boutonPauseGraphique checked true
capturer ecran essai-stylet.png
cliquer boutonArreterGraphique

# edition-poignees.png: the rectangle taken by a press on its drawing, where no later entry
# draws, and moved by the drag: its form holds its new place, the screens outline it with its
# handles, and the line above them names the entry
glisser apercuGraphique bas 170 130 160 100
propriete xDessin value 30
propriete yDessin value 0
propriete coordonneesGraphique text "écran inférieur : x 160, y 100"
propriete legendeApercu text "Formulaire montré : dessin classique"
propriete boutonPauseGraphique checked false
propriete ligneEditionGraphique text "Modifie l'entrée 1 du script : dessin classique. Échap pour en préparer une nouvelle."
capturer ecran edition-poignees.png
# Every addition and the move undone: the window closes without asking about the script.
focaliser vueScriptGraphique
touche Ctrl+Z
touche Ctrl+Z
touche Ctrl+Z
touche Ctrl+Z
propriete vueScriptGraphique plainText ""
ETAPES

# A 64-colour palette keeps the anti-aliased text sharp and the files small. Every picture
# the README or the manual (docs/manuel.md) shows must have been taken, and each must come
# out at its size; the pictures of the Windows build (windows-*.png) come from
# scripts/windows.sh.
mkdir -p "$racine/docs"
mapfile -t montrees < <(grep -ohE '\]\((docs/)?[^)/]*\.png\)' "$racine/README.md" \
    "$racine/docs/manuel.md" | sed -E 's/^\]\((docs\/)?//; s/\)$//' | grep -v '^windows-' | sort -u)
for image in "${montrees[@]}"; do
    [ -f "$brut/images/$image" ] \
        || { echo "Le README ou le manuel montre docs/$image, que les étapes ne prennent pas" >&2
            exit 1; }
done
for chemin in "$brut/images"/*.png; do
    image="$(basename "$chemin")"
    convert "$chemin" -strip -dither None -colors 64 "PNG8:$brut/$image"
    taille="$(identify -format '%wx%h' "$chemin")"
    lu="$(identify -format '%wx%h %k' "$brut/$image")"
    if [ "${lu% *}" != "$taille" ] || [ "${lu#* }" -le 8 ]; then
        echo "docs/$image : $lu au lieu de $taille" >&2
        exit 1
    fi
done
for chemin in "$brut/images"/*.png; do
    mv "$brut/$(basename "$chemin")" "$racine/docs/"
    echo "docs/$(basename "$chemin")"
done
