#pragma once

#include "dessin/scene.h"
#include "lua/codedessin.h"

struct ChampsPlace;

// The position and size the fields hold now; 0 for a field the form has not.
[[nodiscard]] Cadre cadreDe(const ChampsPlace &champs);

// The shape the fields place, in the colour the window keeps for their form.
[[nodiscard]] Scene sceneDe(const ChampsPlace &champs, const CouleurLua &couleur);
