#pragma once

#include "graphics/textelua.h"

#include <QString>

// An 8-bit channel brought down to the 0..31 range of Color.new.
[[nodiscard]] double composanteCouleur(int canal);

// What a colour chosen in the dialog becomes: the triple kept for the snippet and the
// style sheet that paints the form's colour button.
struct CouleurChoisie {
    Triple triple;
    QString pastille;
};

[[nodiscard]] CouleurChoisie convertirCouleur(int rouge, int vert, int bleu);
