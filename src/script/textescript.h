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
// level (empty lines stay empty), its body inside it, ending with exactly one line end. The
// program's lines end with `finLigne`; a text entry's stand as they were read.
[[nodiscard]] QString texteEntree(
    const Entree &entree, int niveau, const QString &dossier, FinLigne finLigne = FinLigne::Lf);

// The first line of a script whose pictures are on the console in `dossier`; nothing when
// no folder is set.
[[nodiscard]] QString ligneDossier(const QString &dossier);

// The whole script as it is saved and copied, its byte-order mark first when it has one.
[[nodiscard]] QString texteScript(const Script &script);

// The text a plain text view shows for `texte`, a text of texteScript(): one block for each of
// its lines, whose line ends (a line feed, or `finLigne`) it leaves out. A byte-order mark
// first is left out; characters a view would take for a line end or not show (CR, U+2028,
// U+2029, NUL, and U+FDD0 and U+FDD1, which end a block of a QTextDocument) become a sign in
// their line.
[[nodiscard]] QString texteVue(const QString &texte, FinLigne finLigne);

// The lines of one entry in the whole text, from 0.
struct PlageEntree {
    Emplacement position;
    int premiere = 0;
    int nombre = 0;
};

// Every entry's lines, each block before the entries of its body.
[[nodiscard]] std::vector<PlageEntree> plagesEntrees(const Script &script);

// The lines of the entry at `position` among every entry's lines, or their end when it has none:
// in that order the positions are sorted, a block's before those of its body.
[[nodiscard]] std::vector<PlageEntree>::const_iterator plageDe(
    const std::vector<PlageEntree> &plages, const Emplacement &position);

// The whole script and, in `plages`, every entry's lines, written out once.
[[nodiscard]] QString texteEtPlages(const Script &script, std::vector<PlageEntree> &plages);

// A script's text, its view text and every entry's lines, kept up to date by rewriting only the
// entries a change touches: writing a long script out again at each change would take far
// longer than the change.
struct TexteEcrit {
    // texteScript(), texteVue() of it and plagesEntrees().
    QString texte;
    QString vue;
    std::vector<PlageEntree> plages;
    // Where each line starts in `texte` and in `vue`.
    std::vector<qsizetype> debutsTexte;
    std::vector<qsizetype> debutsVue;
};

[[nodiscard]] TexteEcrit ecrireTexte(const Script &script);

// What ecrireTexte() gives for a script whose text `texte`, the lines starting at `debutsTexte`
// in it and every entry's lines `plages` are known already: only the view's text is made.
[[nodiscard]] TexteEcrit texteEcrit(QString texte, std::vector<qsizetype> debutsTexte,
    std::vector<PlageEntree> plages, FinLigne finLigne);

// Lines [premiere, premiere + avant) of a text became [premiere, premiere + apres).
struct LignesChangees {
    int premiere = 0;
    int avant = 0;
    int apres = 0;
};

// Brings `ecrit`, written from a script, to `script`, where the entries [debut, debut + avant)
// of the level `parent` holds (its top level when empty) became [debut, debut + apres) and
// nothing else changed; gives the lines that changed.
LignesChangees recrireEntrees(
    TexteEcrit &ecrit, const Script &script, Emplacement parent, int debut, int avant, int apres);

// Brings `ecrit` to `script`, where only the head of the block at `position` changed (its
// keyword or its condition) and its body, not empty, stayed as it was; gives the lines that
// changed: the body is not written again.
LignesChangees recrireTete(TexteEcrit &ecrit, const Script &script, const Emplacement &position);

// The innermost entry that holds line `ligne`, or no entry.
[[nodiscard]] Emplacement entreeALigne(const std::vector<PlageEntree> &plages, int ligne);
