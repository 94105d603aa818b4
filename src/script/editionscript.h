#pragma once

#include "script/entree.h"

#include <optional>

// The entry at `position`, or null when there is none.
[[nodiscard]] const Entree *entreeA(const Script &script, const Emplacement &position);

// Where an entry added with `selection` selected goes: right after it at its level, at the end
// of its body when it is a block, at the end of the script when nothing is selected; but
// always before a text that ends its level with a `return` or `break`.
[[nodiscard]] Emplacement placeAjout(const Script &script, const Emplacement &selection);

// Puts `entree` at `position` (which may be one past the last entry of its level).
void insererEntree(Script &script, const Emplacement &position, Entree entree);

// Where the entry goes when moved one place up (sens -1) or down (sens +1) within its level;
// nullopt when it is already at that end, or when either is a text that stays where it is: one
// that ends its level with a `return` or `break` stays last, one whose first token would
// continue the entry before it (a "(") stays first.
[[nodiscard]] std::optional<Emplacement> placeDeplacement(
    const Script &script, const Emplacement &position, int sens);

// Swaps the entry with its neighbour; `position` must have one (placeDeplacement()).
void deplacerEntree(Script &script, const Emplacement &position, int sens);

// Takes the entry out of the script and gives it back.
Entree retirerEntree(Script &script, const Emplacement &position);
