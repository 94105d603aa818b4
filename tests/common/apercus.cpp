#include "common/apercus.h"

#include "apercu/apercu.h"
#include "app/principale.h"
#include "common/consoledessin.h"
#include "dessin/dessin.h"

#include <QLabel>

Apercu *apercuDe(const Principale &fenetre, const char *nom)
{
    return dynamic_cast<Apercu *>(fenetre.findChild<QWidget *>(QLatin1String(nom)));
}

QLabel *texteDe(const Principale &fenetre, const char *nom)
{
    return fenetre.findChild<QLabel *>(QLatin1String(nom));
}

QString differenceAvecLua(const QString &extrait, const Apercu &apercu)
{
    ConsoleDessin lua;
    return differenceAvecLua(lua, extrait, apercu);
}

QString differenceAvecLua(ConsoleDessin &lua, const QString &extrait, const Apercu &apercu)
{
    return differenceExtrait(lua, extrait, apercu.ecrans().haut, apercu.ecrans().bas);
}

QString differenceZone(const QString &condition, const QImage &ecranBas)
{
    LuaConsole lua;
    QString erreur;
    const auto vrais = lua.pointsVrais(condition, &erreur);
    if (!vrais)
        return QStringLiteral("Lua: ") + erreur;
    for (int i = 0; i < int(vrais->size()); ++i) {
        const int x = i % largeurEcran;
        const int y = i / largeurEcran;
        const bool ombre = ecranBas.pixel(x, y) != qRgb(0, 0, 0);
        if (ombre != (vrais->at(i) == '1'))
            return QStringLiteral("point (%1, %2): Lua %3, picture %4")
                .arg(x)
                .arg(y)
                .arg(QLatin1Char(vrais->at(i)))
                .arg(ombre ? QStringLiteral("shaded") : QStringLiteral("not shaded"));
    }
    return {};
}

bool ecransVides(const Apercu &apercu)
{
    return apercu.ecrans().haut == ecranNoir() && apercu.ecrans().bas == ecranNoir();
}
