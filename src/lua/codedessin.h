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

// The shape kinds, from the forms' selectors to the pixels, in the order the selectors list
// them.
enum class TypeForme { Ligne, RectangleVide, RectanglePlein };

// Every kind, in that order.
inline constexpr TypeForme typesForme[]
    = { TypeForme::Ligne, TypeForme::RectangleVide, TypeForme::RectanglePlein };

// The kind at `index` of a shape kind selector. An index outside the selector gives a value
// that is none of the kinds: its snippet leaves the drawing call out and it draws nothing.
[[nodiscard]] constexpr TypeForme typeFormeAIndex(int index)
{
    return static_cast<TypeForme>(index);
}

// The end of the drawing call's name: "Line", "Rect" or "FillRect"; nothing for a value that
// is none of the kinds.
[[nodiscard]] QString suffixeAppelForme(TypeForme typeForme);

// "x, y, x + largeur, y + hauteur, " as the two corners that drawing calls take.
[[nodiscard]] QString coinsCadre(const Cadre &cadre);

// One drawing call.
[[nodiscard]] QString codeDessin(
    TypeForme typeForme, int indexEcran, const Cadre &cadre, const CouleurLua &couleur);
