#include "apercu/fichiersscript.h"

#include "apercu/scriptsrecents.h"
#include "document/documentscript.h"
#include "widgets/erreur.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// A view: no destructor for the C library to keep until the exit.
const QLatin1String filtreScripts("Scripts Lua (*.lua)");

// The script's own folder, or that of the last script opened or saved.
QString depart(const DocumentScript &document)
{
    return document.fichier().isEmpty() ? dossierDernierScript()
                                        : QFileInfo(document.fichier()).path();
}

} // namespace

bool enregistrerScript(QWidget *fenetre, DocumentScript &document, bool demander)
{
    QString chemin = document.fichier();
    if (demander || chemin.isEmpty()) {
        // An instance, not getSaveFileName(): only its default suffix gives a name typed
        // without one its ".lua", and the question before replacing that file.
        QFileDialog dialogue(
            fenetre, QStringLiteral("Enregistrer le script"), depart(document), filtreScripts);
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setDefaultSuffix(QStringLiteral("lua"));
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return false;
        chemin = dialogue.selectedFiles().constFirst();
    }
    const QString erreur = document.enregistrer(chemin);
    if (!erreur.isEmpty()) {
        afficherErreur(fenetre, erreur);
        return false;
    }
    retenirScript(chemin);
    return true;
}

void ouvrirScript(QWidget *fenetre, DocumentScript &document)
{
    const QString chemin = QFileDialog::getOpenFileName(
        fenetre, QStringLiteral("Ouvrir un script"), depart(document), filtreScripts);
    if (chemin.isEmpty())
        return;
    ouvrirFichierScript(fenetre, document, chemin);
}

void ouvrirFichierScript(QWidget *fenetre, DocumentScript &document, const QString &chemin)
{
    const QString erreur = document.ouvrir(chemin, true);
    if (!erreur.isEmpty()) {
        afficherErreur(fenetre, erreur);
        return;
    }
    retenirScript(chemin);
}
