#pragma once

#include "lua/textelua.h"

#include <QString>

// Position and size of a shape, in pixels.
struct Cadre {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
};

// The end of the drawing call's name, "Line", "Rect" or "FillRect", for shape kinds 0, 1
// and 2; nothing for any other kind.
[[nodiscard]] QString suffixeAppelForme(int typeForme);

// "x, y, x + largeur, y + hauteur, " as the two corners that drawing calls take.
[[nodiscard]] QString coinsCadre(const Cadre &cadre);

// One drawing call: kind 0 a line, 1 an empty rectangle, 2 a filled rectangle.
[[nodiscard]] QString codeDessin(
    int typeForme, int indexEcran, const Cadre &cadre, const CouleurLua &couleur);
