/*
 * Converts mouse positions into console pixels, and drags into the values of the form fields.
 * Positions are scaled down from the corner of a screen's zone; the drag functions then take
 * pixels, already free of scale and zone, and bring their results within the screen's bounds.
 */
#include "dessin/pointage.h"

#include "dessin/dessin.h"
#include "dessin/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int pixelSurAxe(qreal position, int debut, int echelle)
{
    // floor() and not a plain cast: half a pixel left of the zone gives −1, which is off the
    // screen, where a cast would give 0.
    return int(std::floor((position - debut) / echelle));
}

bool surEcran(const QPoint &pixel)
{
    return pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < largeurEcran && pixel.y() < hauteurEcran;
}

} // namespace

bool operator==(const PixelConsole &a, const PixelConsole &b)
{
    return a.ecran == b.ecran && a.x == b.x && a.y == b.y;
}

bool operator==(const ValeursCadre &a, const ValeursCadre &b)
{
    return a.x == b.x && a.y == b.y && a.largeur == b.largeur && a.hauteur == b.hauteur;
}

QPoint pixelDeFenetre(const QPointF &position, qreal ratio)
{
    // The small addition makes up for rounding: a product of 2.9999999996 still gives pixel 3.
    const auto axe = [ratio](qreal p) { return int(std::floor(p * ratio + 1e-6)); };
    return { axe(position.x()), axe(position.y()) };
}

QPoint pixelLibre(const QPointF &position, const QRect &zone, int echelle)
{
    // A scale of 0 or less counts as 1, which also avoids a division by zero.
    const int e = std::max(1, echelle);
    return { pixelSurAxe(position.x(), zone.left(), e), pixelSurAxe(position.y(), zone.top(), e) };
}

std::optional<PixelConsole> pixelSous(
    const QPointF &position, const QRect &zoneHaut, const QRect &zoneBas, int echelle)
{
    const QRect zones[] = { zoneHaut, zoneBas };
    for (int ecran = 0; ecran < 2; ++ecran) {
        // pixelLibre() only looks at the zone's corner, so an empty zone would still seem to hold
        // pixels.
        if (zones[ecran].isEmpty())
            continue;
        const QPoint pixel = pixelLibre(position, zones[ecran], echelle);
        if (surEcran(pixel))
            return PixelConsole { ecran, pixel.x(), pixel.y() };
    }
    return std::nullopt;
}

QPoint bornerAEcran(const QPoint &pixel)
{
    return { std::clamp(pixel.x(), 0, largeurEcran - 1),
        std::clamp(pixel.y(), 0, hauteurEcran - 1) };
}

QString texteCoordonnees(const std::optional<PixelConsole> &pixel)
{
    if (!pixel)
        return {};
    return nomEcran(pixel->ecran) + QStringLiteral(" : x %1, y %2").arg(pixel->x).arg(pixel->y);
}

ValeursCadre cadreTrace(TypeForme typeForme, const QPoint &depart, const QPoint &courant)
{
    const QPoint a = bornerAEcran(depart);
    QPoint b = bornerAEcran(courant);
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    // Only these two directions cannot be written with a top left corner and sizes of 0 or more.
    // From (10, 50) to (30, 40), dx is 20 and dy −10: the end moves to (30, 50), giving x 10, y
    // 50, width 20, height 0. Equal lengths go horizontal.
    if (typeForme == TypeForme::Ligne && ((dx < 0 && dy > 0) || (dx > 0 && dy < 0))) {
        if (std::abs(dx) >= std::abs(dy))
            b.setY(a.y());
        else
            b.setX(a.x());
    }
    return { std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()),
        std::abs(b.y() - a.y()) };
}

QPoint positionDeplacee(const QPoint &positionDepart, const QPoint &depart, const QPoint &courant)
{
    const QPoint position = positionDepart + courant - depart;
    // The upper ends are included, one more than bornerAEcran() allows: at x 256 the picture is
    // just past the right edge.
    return { std::clamp(position.x(), 0, largeurEcran), std::clamp(position.y(), 0, hauteurEcran) };
}

ValeursCadre boiteTracee(const QPoint &depart, const QPoint &courant)
{
    const QPoint a = bornerAEcran(depart);
    const QPoint b = bornerAEcran(courant);
    // Inside on pixels premier..dernier: x > premier − 1 and x < premier − 1 + w.
    const auto axe = [](int premier, int dernier, int &debut, int &taille) {
        // Pixels 10 to 14 give start 9 and size 6, that is x > 9 and x < 15. From pixel 0 to 4 the
        // start stays at 0 and the size is 5, which holds on 1 to 4.
        debut = std::max(0, premier - 1);
        taille = dernier + 1 - debut;
    };
    ValeursCadre boite;
    // The two pixels may come in either order, so each axis is sorted first.
    axe(std::min(a.x(), b.x()), std::max(a.x(), b.x()), boite.x, boite.largeur);
    axe(std::min(a.y(), b.y()), std::max(a.y(), b.y()), boite.y, boite.hauteur);
    return boite;
}
