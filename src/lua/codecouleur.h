#pragma once

#include "lua/textelua.h"

// An 8-bit channel brought down to the 0..31 range of Color.new.
[[nodiscard]] double composanteCouleur(int canal);

// The colour kept for the snippet from a colour chosen with 8-bit channels.
[[nodiscard]] CouleurLua couleurLuaDe8Bits(int rouge, int vert, int bleu);
