/*
 * Computes the pixels a drawn shape or a box condition should cover and compares them with what
 * Lua snippets really do. The expected side is an image for drawings and a point test for
 * conditions; the comparison itself is left to the console helpers, whose text is passed back.
 */
#include "common/traces.h"

#include "common/consoledessin.h"
#include "dessin/dessin.h"

#include <algorithm>

QPoint auBordDeLEcran(const QPoint &pixel)
{
    return { std::clamp(pixel.x(), 0, largeurEcran - 1),
        std::clamp(pixel.y(), 0, hauteurEcran - 1) };
}

QImage ecranAttendu(int typeForme, const QPoint &debut, const QPoint &fin)
{
    QImage ecran = ecranNoir();
    const QRgb blanc = qRgb(255, 255, 255);
    if (typeForme == 0) {
        tracerLigne(ecran, debut.x(), debut.y(), fin.x(), fin.y(), blanc);
        return ecran;
    }
    // The drag may go any way: from (9, 7) to (3, 2) gives columns 3 to 9 and rows 2 to 7, so 22
    // pixels for the outline and 42 for the whole area.
    const int gauche = std::min(debut.x(), fin.x());
    const int droite = std::max(debut.x(), fin.x());
    const int haut = std::min(debut.y(), fin.y());
    const int bas = std::max(debut.y(), fin.y());
    for (int y = haut; y <= bas; ++y) {
        for (int x = gauche; x <= droite; ++x) {
            const bool bord = x == gauche || x == droite || y == haut || y == bas;
            if (typeForme == 2 || bord)
                ecran.setPixel(x, y, blanc);
        }
    }
    return ecran;
}

QString differenceTrace(
    ConsoleDessin &lua, const QString &extrait, int ecran, const QImage &attendu)
{
    const QImage noir = ecranNoir();
    return ecran == 0 ? differenceExtrait(lua, extrait, attendu, noir)
                      : differenceExtrait(lua, extrait, noir, attendu);
}

QString differenceBoite(const QString &condition, const QPoint &debut, const QPoint &fin)
{
    // A QRect built from two points includes both. From (5, 5) to (0, 0) it holds 36 points, of
    // which 25 are expected once column 0 and row 0 are left out.
    const QRect tire(QPoint(std::min(debut.x(), fin.x()), std::min(debut.y(), fin.y())),
        QPoint(std::max(debut.x(), fin.x()), std::max(debut.y(), fin.y())));
    LuaConsole lua;
    return lua.differencePoints(
        condition, [&tire](int x, int y) { return tire.contains(x, y) && x >= 1 && y >= 1; },
        QStringLiteral("expected"));
}
