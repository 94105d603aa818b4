#pragma once

#include "script/lecturescript.h"

#include <QString>

// The text of the script file at `chemin`, or the text of the Error box when it cannot be
// read or opened as a script. Only a regular file is opened: nothing the path names can
// block.
[[nodiscard]] LectureFichier lireFichierScript(const QString &chemin);

// Writes `texte` to `chemin` whole or not at all; the text of the Error box when it could not
// be written, nothing when it was. The earlier file stays as it was until the new text is all
// on the disk.
[[nodiscard]] QString ecrireFichierScript(const QString &chemin, const QString &texte);

// A save writes the file named `nom` first beside it, hidden, as this prefix and six letters;
// what a save cut short leaves is removed at the next save of that file.
[[nodiscard]] QString prefixeTemporaire(const QString &nom);
[[nodiscard]] bool estTemporaire(const QString &nomFichier, const QString &nom);
