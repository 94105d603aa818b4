#pragma once

#include "common/hasard.h"
#include "lua/termes.h"

#include <QString>
#include <QStringList>

// A seeded condition of the event tab: one to `termesMax` terms of every kind (a button, the
// stylus, its position, a box up to `largeurMax` × `hauteurMax`), joined by `and` or `or`,
// some of them negated.
inline QString conditionAuHasard(Hasard &hasard, int termesMax, int largeurMax, int hauteurMax)
{
    static const QStringList operateurs { QStringLiteral("=="), QStringLiteral("~="),
        QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=") };
    QString texte;
    const int n = hasard.entre(1, termesMax);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            texte += jonction(hasard.pile(50) ? QStringLiteral("and") : QStringLiteral("or"));
        Terme terme;
        switch (hasard.entre(0, 3)) {
        case 0:
            terme = termeTouche(hasard.entre(0, 11), hasard.entre(0, 2));
            break;
        case 1:
            terme = termeStylet(hasard.entre(0, 2));
            break;
        case 2:
            terme = termePosStylet(
                hasard.parmi(operateurs), hasard.entre(0, 256), hasard.entre(0, 192));
            break;
        default:
            terme = termeBoite(hasard.entre(0, 256), hasard.entre(0, 192),
                hasard.entre(0, largeurMax), hasard.entre(0, hauteurMax));
            break;
        }
        texte += texteTerme(terme, hasard.pile(30));
    }
    return texte;
}
