#include "apercu/fichiersscript.h"

#include "document/documentscript.h"
#include "widgets/erreur.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString filtreScripts = QStringLiteral("Scripts Lua (*.lua)");

} // namespace

bool enregistrerScript(QWidget *fenetre, DocumentScript &document, bool demander)
{
    QString chemin = document.fichier();
    if (demander || chemin.isEmpty()) {
        chemin = QFileDialog::getSaveFileName(
            fenetre, QStringLiteral("Enregistrer le script"), chemin, filtreScripts);
        if (chemin.isEmpty())
            return false;
    }
    const QString erreur = document.enregistrer(chemin);
    if (!erreur.isEmpty()) {
        afficherErreur(fenetre, erreur);
        return false;
    }
    return true;
}

void ouvrirScript(QWidget *fenetre, DocumentScript &document)
{
    const QString chemin = QFileDialog::getOpenFileName(fenetre, QStringLiteral("Ouvrir un script"),
        QFileInfo(document.fichier()).path(), filtreScripts);
    if (chemin.isEmpty())
        return;
    const QString erreur = document.ouvrir(chemin);
    if (!erreur.isEmpty())
        afficherErreur(fenetre, erreur);
}
