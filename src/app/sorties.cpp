#include "app/sorties.h"

#include "app/fengenerer.h"
#include "lua/extrait.h"
#include "widgets/erreur.h"

#include <QString>

void montrerCode(QWidget *parent, const QString &code)
{
    auto *fenetre = new FenGenerer(code, parent);
    // A long session opens hundreds of viewers: none is kept once closed.
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->exec();
}

void montrerExtrait(QWidget *parent, const Extrait &extrait)
{
    if (!extrait.erreur.isEmpty())
        afficherErreur(parent, extrait.erreur);
    else
        montrerCode(parent, extrait.code);
}
