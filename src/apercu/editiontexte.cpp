/*
 * Keeps the Lua lines' editor of the linked panels in step with the document's selection, and
 * turns the lines typed into a text entry. Opening, closing and filling go through montrer(),
 * which gives the panels one shared state; suivre() chooses it from the selection, and
 * ouvrirNouveau() overrides that with an empty editor. Applying reads the clicked panel alone,
 * tries the result on a copy of the script, then changes the document.
 */
#include "apercu/editiontexte.h"

#include "document/documentscript.h"
#include "document/verificationlua.h"
#include "script/editionscript.h"
#include "script/textescript.h"
#include "widgets/erreur.h"
#include "widgets/panneauscript.h"

#include <QPlainTextEdit>
#include <QPushButton>

EditionTexte::EditionTexte(QWidget *fenetre_, DocumentScript &document_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , document(document_)
{
}

void EditionTexte::relier(PanneauScript *panneau)
{
    panneaux.push_back(panneau);
    connect(panneau->ajouterLua, &QPushButton::clicked, this,
        [this, panneau]() { ouvrirNouveau(panneau); });
    connect(panneau->appliquerLua, &QPushButton::clicked, this,
        [this, panneau]() { appliquer(panneau); });
    // A panel linked while the editor is open gets the lines last shown at once: montrer() reached
    // only the panels linked before it.
    if (ouvert)
        panneau->montrerLignesLua(true, lignesMontrees);
}

void EditionTexte::montrer(bool montrer_, const QString &lignes)
{
    ouvert = montrer_;
    lignesMontrees = lignes;
    for (PanneauScript *p : panneaux)
        p->montrerLignesLua(montrer_, lignes);
}

void EditionTexte::ouvrirNouveau(PanneauScript *panneau)
{
    nouveau = true;
    // Remembers where the selection stood, so that suivre() leaves the empty editor alone until it
    // moves.
    montree = document.selection();
    montrer(true, QString());
    panneau->lignesLua->setFocus(Qt::OtherFocusReason);
}

void EditionTexte::suivre()
{
    const Emplacement &selection = document.selection();
    if (nouveau && selection == montree)
        return;
    nouveau = false;
    const Entree *choisie = entreeA(document.script(), selection);
    if (!choisie || choisie->sorte != Entree::Sorte::Texte) {
        montree.clear();
        if (ouvert)
            montrer(false, QString());
        return;
    }
    // Filled again only when the entry is another one or changed: not under the keys typed.
    if (!ouvert || selection != montree || choisie->texte != lignesMontrees)
        montrer(true, choisie->texte);
    montree = selection;
}

void EditionTexte::appliquer(PanneauScript *panneau)
{
    QString lignes = panneau->lignesLua->toPlainText();
    if (lignes.trimmed().isEmpty()) {
        afficherErreur(fenetre, QStringLiteral("Écrivez au moins une ligne de Lua à appliquer."));
        return;
    }
    if (!lignes.endsWith(QLatin1Char('\n')))
        lignes += QLatin1Char('\n');
    // The entry's own first byte: inside the script, Lua would only call it a bad symbol.
    if (const auto refus = refusLua(lignes); refus && lignes.toUtf8().startsWith('\x1b')) {
        afficherErreur(fenetre, texteRefusLua(*refus));
        return;
    }
    const Emplacement selection = document.selection();
    const Entree *choisie = entreeA(document.script(), selection);
    const bool remplacer = !nouveau && choisie && choisie->sorte == Entree::Sorte::Texte;
    // Tried on a copy first, so that a refusal leaves the document and the lines typed as they
    // were.
    Script essai = document.script();
    if (remplacer) {
        retirerEntree(essai, selection);
        insererEntree(essai, selection, entreeTexte(lignes));
    } else
        insererEntree(essai, placeAjout(essai, selection), entreeTexte(lignes));
    if (const auto refus = refusLua(texteScript(essai))) {
        afficherErreur(fenetre, texteRefusLua(*refus));
        return;
    }
    // Cleared before the document changes: while it is set, suivre() returns early for an
    // unchanged selection and would not show the entry.
    nouveau = false;
    if (remplacer) {
        document.fermerModification();
        document.modifier(selection, entreeTexte(lignes));
    } else
        document.insererEntrees({ entreeTexte(lignes) });
}
