/*
 * Finds the previews by object name and compares their pictures with what Lua computes or draws
 * for the generated code, each difference being returned as text and agreement as an empty string.
 */
#include "common/apercus.h"

#include "app/principale.h"
#include "common/consoledessin.h"
#include "dessin/dessin.h"
#include "dessin/zonestylet.h"
#include "widgets/apercu.h"

#include <QLabel>

Apercu *apercuDe(const Principale &fenetre, const char *nom)
{
    // Null both when the name is unknown and when the widget is not an Apercu.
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
    // A condition draws nothing, so a plain console will do.
    return lua.differencePoints(
        condition, [&ecranBas](int x, int y) { return ecranBas.pixel(x, y) == couleurZone(); },
        QStringLiteral("shaded in the picture"));
}

bool ecransVides(const Apercu &apercu)
{
    return apercu.ecrans().haut == ecranNoir() && apercu.ecrans().bas == ecranNoir();
}
