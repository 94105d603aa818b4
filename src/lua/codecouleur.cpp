/*
 * Reduces 8-bit colour channels for Lua snippets.
 */
#include "lua/codecouleur.h"

double composanteCouleur(int canal)
{
    // The division is done on integers: 255 gives 31, 7 gives 0.
    return canal / 8;
}

CouleurLua couleurLuaDe8Bits(int rouge, int vert, int bleu)
{
    return { composanteCouleur(rouge), composanteCouleur(vert), composanteCouleur(bleu) };
}
