/*
 * Converts a colour into a triple of reduced components and a style sheet showing the full values.
 */
#include "graphics/codecouleur.h"

double composanteCouleur(int canal)
{
    // Integer division drops the remainder: 255 gives 31, 7 gives 0.
    return canal / 8;
}

CouleurChoisie convertirCouleur(int rouge, int vert, int bleu)
{
    CouleurChoisie choix;
    choix.triple = { composanteCouleur(rouge), composanteCouleur(vert), composanteCouleur(bleu) };
    choix.pastille = QStringLiteral("background-color: rgb(") + texteEntier(rouge)
        + QStringLiteral(", ") + texteEntier(vert) + QStringLiteral(", ") + texteEntier(bleu)
        + QStringLiteral(");");
    return choix;
}
