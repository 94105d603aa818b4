#pragma once

#include "script/entree.h"
#include "script/textescript.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The largest script file that is opened.
constexpr qsizetype tailleMaximaleScript = 1024 * 1024;

// Whether `condition` is made of terms the event tab writes, joined by " and " and " or ".
[[nodiscard]] bool estConditionConnue(const QString &condition);

// The script that the text of a saved script stands for: every snippet the forms write
// becomes the entry it came from, each block with its body; any other line or run of lines is
// kept as a text entry. texteScript() of the result gives `texte` back, a last line feed added
// when it had none.
[[nodiscard]] Script lireScript(const QString &texte);

// lireScript() of `texte` and ecrireTexte() of it, taken from the text read: every entry read
// writes back exactly the lines it was read from, so that the script need not be written again.
struct ScriptLu {
    Script script;
    TexteEcrit ecrit;
};
[[nodiscard]] ScriptLu lireScriptEtTexte(const QString &texte);

// The text of a script file, or the text of the Error box when it cannot be opened as one.
struct LectureFichier {
    QString texte;
    QString erreur;
};
[[nodiscard]] LectureFichier decoderFichierScript(const QByteArray &octets, const QString &nom);
