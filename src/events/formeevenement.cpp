/*
 * Builds a condition term by term, then wraps it in a block of code. ajouterTerme appends to
 * condition, asking for a joining operator from the second term on, and genereEvenement passes the
 * accumulated text to extraitBloc.
 */
#include "app/principale.h"
#include "app/sorties.h"
#include "lua/termes.h"
#include "widgets/erreur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>

void Principale::ajouterTerme(QCheckBox *negation, const Terme &terme)
{
    QString ajout;
    if (conditionCommencee) {
        bool confirme = false;
        const QString reponse
            = QInputDialog::getItem(this, QStringLiteral("Choisissez d'opérateur"),
                QStringLiteral(
                    "Choisissez l'opérateur qui séparera cette condition de la précédente :"),
                operateursJonction(), 0, true, &confirme);
        // A cancelled prompt cancels the term.
        if (!confirme)
            return;
        // The list is editable, so the answer can be any typed text. A refused one returns before
        // condition changes.
        const QString erreur = verifierOperateur(reponse);
        if (!erreur.isEmpty()) {
            afficherErreur(this, erreur);
            return;
        }
        ajout = jonction(reponse);
    }
    ajout += texteTerme(terme, negation->isChecked());
    condition += ajout;
    conditionCommencee = true;
}

void Principale::genereEvenement()
{
    const Extrait bloc = extraitBloc(typeBloc->currentText(), condition);
    if (!bloc.erreur.isEmpty()) {
        afficherErreur(this, bloc.erreur);
        // The code generated earlier stays in codeEvenement when the block is refused.
        return;
    }
    codeEvenement = bloc.code;
    montrerCode(this, codeEvenement);
}
