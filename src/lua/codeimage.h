#pragma once

#include "lua/extrait.h"

#include <QString>

// The text of the Error box for this picture path and object name, or an empty string
// when both are usable. The name is taken as it will be emitted, already trimmed.
[[nodiscard]] QString verifierImage(const QString &chemin, const QString &nomObjet);

// The text of the Error box for a chosen file that does not load as a picture.
[[nodiscard]] QString messageImageIllisible(const QString &chemin);

// The text of the Error box for a chosen file that is never opened: `raison` says why.
[[nodiscard]] QString messageImageRefusee(const QString &chemin, const QString &raison);

// The text of the Error box for a well-formed picture of largeur × hauteur pixels that is too
// large to be opened.
[[nodiscard]] QString messageImageTropGrande(const QString &chemin, int largeur, int hauteur);

// Four lines: load the picture, blit it, destroy it, forget it; no line feed at the end.
[[nodiscard]] QString codeImage(
    const QString &nomObjet, const QString &chemin, int indexEcran, int x, int y);

// What the image form's "Générer" gives for this path and object name as typed: the blanks
// around the name are not part of it.
[[nodiscard]] Extrait extraitImage(
    const QString &chemin, const QString &nomObjet, int indexEcran, int x, int y);
