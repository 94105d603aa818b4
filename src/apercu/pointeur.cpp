#include "apercu/pointeur.h"

#include "widgets/apercu.h"

#include <QMouseEvent>

#include <cmath>

QPoint pixelDuPointeur(const Apercu &apercu, const QMouseEvent &evenement)
{
    // Qt rounds the event's position in the widget to a whole logical pixel, while its position
    // in the window is the pointer's own; an event made for the widget alone (as QTest sends
    // them) has its position in the widget there instead.
    const QPointF dansLaFenetre = evenement.position() + apercu.mapTo(apercu.window(), QPointF());
    const QPointF ecart = evenement.scenePosition() - dansLaFenetre;
    const bool exacte = std::abs(ecart.x()) < 1 && std::abs(ecart.y()) < 1;
    return pixelDeFenetre(
        exacte ? evenement.scenePosition() : dansLaFenetre, apercu.devicePixelRatioF());
}

std::optional<PixelConsole> pixelConsoleDe(const Apercu &apercu, const QPoint &pixel)
{
    return pixelSous(pixel, apercu.ecranEnPixels(0), apercu.ecranEnPixels(1), apercu.echelle());
}

std::optional<PixelConsole> pixelSousPointeur(const Apercu &apercu, const QMouseEvent &evenement)
{
    return pixelConsoleDe(apercu, pixelDuPointeur(apercu, evenement));
}

QPoint pixelLibreSousPointeur(const Apercu &apercu, const QMouseEvent &evenement, int ecran)
{
    return pixelLibre(
        pixelDuPointeur(apercu, evenement), apercu.ecranEnPixels(ecran), apercu.echelle());
}
