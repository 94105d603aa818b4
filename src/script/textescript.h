#pragma once

#include "script/entree.h"

#include <QString>

#include <vector>

// Where a picture is loaded from on the console: `dossier`, one "/", then the file's name;
// the chosen path itself when no folder is set.
[[nodiscard]] QString cheminConsole(const QString &chemin, const QString &dossier);

// The entry's snippet exactly as "Générer" shows it (a block with an empty body), its picture
// taken from `dossier` on the console.
[[nodiscard]] QString codeEntree(const Entree &entree, const QString &dossier);

// The entry in the script at nesting depth `niveau`: its lines indented by four blanks per
// level (empty lines stay empty), its body inside it, ending with exactly one line feed.
[[nodiscard]] QString texteEntree(const Entree &entree, int niveau, const QString &dossier);

// The first line of a script whose pictures are on the console in `dossier`; nothing when
// no folder is set.
[[nodiscard]] QString ligneDossier(const QString &dossier);

// The whole script, as shown, copied and saved.
[[nodiscard]] QString texteScript(const Script &script);

// The lines of one entry in the whole text, from 0.
struct PlageEntree {
    Emplacement position;
    int premiere = 0;
    int nombre = 0;
};

// Every entry's lines, each block before the entries of its body.
[[nodiscard]] std::vector<PlageEntree> plagesEntrees(const Script &script);

// The whole script and, in `plages`, every entry's lines, written out once.
[[nodiscard]] QString texteEtPlages(const Script &script, std::vector<PlageEntree> &plages);

// The innermost entry that holds line `ligne`, or no entry.
[[nodiscard]] Emplacement entreeALigne(const std::vector<PlageEntree> &plages, int ligne);
