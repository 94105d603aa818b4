#include "app/sorties.h"

#include "app/fengenerer.h"
#include "lua/extrait.h"

#include <QMessageBox>
#include <QString>

void montrerCode(QWidget *parent, const QString &code)
{
    auto *fenetre = new FenGenerer(code, parent);
    // A long session opens hundreds of viewers: none is kept once closed.
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->exec();
}

void afficherErreur(QWidget *parent, const QString &texte)
{
    // critical() would make OK the default button, and the Error box has none.
    QMessageBox boite(
        QMessageBox::Critical, QStringLiteral("Erreur"), texte, QMessageBox::Ok, parent);
    // The text may quote what the user typed: show it as typed, never as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

void montrerExtrait(QWidget *parent, const Extrait &extrait)
{
    if (!extrait.erreur.isEmpty())
        afficherErreur(parent, extrait.erreur);
    else
        montrerCode(parent, extrait.code);
}
