/*
 * Holds back the window's closing until the user has settled what becomes of unsaved changes. The
 * filter sits on the window itself and puts the question through laisserScript(), whose result
 * alone decides whether the close event goes on.
 */
#include "apercu/fermeture.h"

#include "apercu/fichiersscript.h"
#include "document/documentscript.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

FermetureScript::FermetureScript(QWidget *fenetre_, DocumentScript &document_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , document(document_)
{
    fenetre->installEventFilter(this);
}

bool FermetureScript::eventFilter(QObject *cible, QEvent *evenement)
{
    if (cible == fenetre && evenement->type() == QEvent::Close
        && !laisserScript(fenetre, document, Depart::Fermer)) {
        // Both are needed: ignoring the event tells Qt the close is refused, and returning true
        // keeps it from the window's own handler.
        evenement->ignore();
        return true;
    }
    return false;
}

bool laisserScript(QWidget *fenetre, DocumentScript &document, Depart depart)
{
    if (!document.aEnregistrer())
        return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Vorlune"),
        QStringLiteral("Le script a des changements qui ne sont pas enregistrés."),
        QMessageBox::NoButton, fenetre);
    question.setInformativeText(depart == Depart::Fermer
            ? QStringLiteral("Voulez-vous les enregistrer avant de fermer ?")
            : QStringLiteral("Voulez-vous les enregistrer avant d'ouvrir un autre script ?"));
    QPushButton *oui = question.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
    QPushButton *non
        = question.addButton(QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    QPushButton *annuler = question.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    question.setDefaultButton(oui);
    question.setEscapeButton(annuler);
    question.exec();
    if (question.clickedButton() == non)
        return true;
    // Saving asks for a file when the script has none; a cancelled dialog or a failed write gives
    // false, and the script is not left.
    if (question.clickedButton() == oui)
        return enregistrerScript(fenetre, document, false);
    return false;
}
