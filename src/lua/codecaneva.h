#pragma once

#include "lua/codedessin.h"
#include "lua/extrait.h"

#include <QString>

// The text of the Error box for these names, or an empty string when both are usable.
// The names are taken as they will be emitted, already trimmed.
[[nodiscard]] QString verifierNomsCaneva(const QString &nomCaneva, const QString &nomObjet);

// Six lines: create the canvas and its object, add, draw at (0, 0), destroy, forget.
[[nodiscard]] QString codeCaneva(const QString &nomCaneva, const QString &nomObjet,
    TypeForme typeForme, int indexEcran, const Cadre &cadre, const CouleurLua &couleur);

// What the canvas form's "Générer" gives for these names as typed: the blanks around them are
// not part of the names.
[[nodiscard]] Extrait extraitCaneva(const QString &nomCaneva, const QString &nomObjet,
    TypeForme typeForme, int indexEcran, const Cadre &cadre, const CouleurLua &couleur);
