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
    LuaConsole lua;
    QString erreur;
    const auto vrais = lua.pointsVrais(condition, &erreur);
    if (!vrais)
        return QStringLiteral("Lua: ") + erreur;
    const QRect tire(QPoint(std::min(debut.x(), fin.x()), std::min(debut.y(), fin.y())),
        QPoint(std::max(debut.x(), fin.x()), std::max(debut.y(), fin.y())));
    for (int i = 0; i < int(vrais->size()); ++i) {
        const QPoint p(i % largeurEcran, i / largeurEcran);
        const bool attendu = tire.contains(p) && p.x() >= 1 && p.y() >= 1;
        if (attendu != (vrais->at(i) == '1'))
            return QStringLiteral("point (%1, %2): Lua %3, expected %4")
                .arg(p.x())
                .arg(p.y())
                .arg(QLatin1Char(vrais->at(i)))
                .arg(QLatin1Char(attendu ? '1' : '0'));
    }
    return {};
}
