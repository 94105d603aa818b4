#pragma once

#include "script/lecturescript.h"

#include <QString>

// The text of the script file at `chemin`, or the text of the Error box when it cannot be
// read or opened as a script.
[[nodiscard]] LectureFichier lireFichierScript(const QString &chemin);

// Writes `texte` to `chemin` whole or not at all; the text of the Error box when it could not
// be written, nothing when it was.
[[nodiscard]] QString ecrireFichierScript(const QString &chemin, const QString &texte);
