#include "widgets/erreur.h"

#include <QMessageBox>
#include <QString>

void afficherErreur(QWidget *parent, const QString &texte)
{
    // critical() would make OK the default button, and the Error box has none.
    QMessageBox boite(
        QMessageBox::Critical, QStringLiteral("Erreur"), texte, QMessageBox::Ok, parent);
    // The text may quote what the user typed: show it as typed, never as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}
