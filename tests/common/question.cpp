/*
 * Builds a handler from two functions: one recognises a question box, the other copies what it
 * shows into `lue` and answers it. `lue` is held by reference and must outlive the handler.
 */
#include "common/question.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

Reponse::Traitement question(QuestionLue &lue, const QString &reponse)
{
    return { [](const QWidget *w) {
                const auto *boite = qobject_cast<const QMessageBox *>(w);
                return boite && boite->icon() == QMessageBox::Question;
            },
        [&lue, reponse](QWidget *w) {
            auto *boite = static_cast<QMessageBox *>(w);
            lue.vue = true;
            lue.titre = boite->windowTitle();
            lue.texte = boite->text();
            lue.precision = boite->informativeText();
            if (boite->defaultButton())
                lue.boutonParDefaut = boite->defaultButton()->text();
            QAbstractButton *choisi = nullptr;
            for (QAbstractButton *b : boite->buttons()) {
                lue.boutons << b->text();
                if (b->text() == reponse)
                    choisi = b;
            }
            lue.boutons.sort();
            // Clicked last, once everything is read, as the click can close the box. With no
            // button of that text nothing is clicked, and `boutons` shows what was offered.
            if (choisi)
                choisi->click();
            return true;
        } };
}
