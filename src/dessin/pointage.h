#pragma once

#include "lua/codedessin.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>

// A pixel of one of the console's screens: 0 the top one, 1 the bottom one.
struct PixelConsole {
    int ecran = 0;
    int x = 0;
    int y = 0;
};
[[nodiscard]] bool operator==(const PixelConsole &a, const PixelConsole &b);

// The pixel of a window, in its own pixels, that a logical position in it lies on, at
// `ratio` of them to a logical pixel: a pointer on pixel p comes as p / ratio, which need not
// come back to p exactly once multiplied.
[[nodiscard]] QPoint pixelDeFenetre(const QPointF &position, qreal ratio);

// The console pixel under `position` for a screen drawn in `zone` at a whole scale, counted
// from the zone's top left corner and not cut at the screen's edges: at scale k, positions
// k·x .. k·x + k − 1 (and everything up to the next one) are pixel x.
[[nodiscard]] QPoint pixelLibre(const QPointF &position, const QRect &zone, int echelle);

// The pixel under `position` when it lies on one of the screens shown; an empty zone is a
// screen not shown. Nothing over the gap or the margins.
[[nodiscard]] std::optional<PixelConsole> pixelSous(
    const QPointF &position, const QRect &zoneHaut, const QRect &zoneBas, int echelle);

// The nearest pixel of the screen: a drag that leaves it stops at its edge.
[[nodiscard]] QPoint bornerAEcran(const QPoint &pixel);

// "écran inférieur : x 123, y 45", or nothing off the screens.
[[nodiscard]] QString texteCoordonnees(const std::optional<PixelConsole> &pixel);

// The x, y, width and height fields of a shape form or of a stylus box.
struct ValeursCadre {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
};
[[nodiscard]] bool operator==(const ValeursCadre &a, const ValeursCadre &b);

// The fields that draw a shape from the pixel pressed to the pixel under the mouse, both
// taken to the screen's edge. A rectangle (kinds 1 and 2) has them as opposite corners, both
// included. A line (kind 0) has them as its ends, swapped when drawn up or to the left, as
// the width and height cannot be negative; for the same reason a line rising to the right is
// laid along the longer of its two directions, from the pixel pressed.
[[nodiscard]] ValeursCadre cadreTrace(
    TypeForme typeForme, const QPoint &depart, const QPoint &courant);

// Where a picture at `positionDepart` when the mouse was pressed on `depart` goes with the
// mouse on `courant`, within the ranges of its fields (0..256, 0..192).
[[nodiscard]] QPoint positionDeplacee(
    const QPoint &positionDepart, const QPoint &depart, const QPoint &courant);

// The box of a "Stylus.X > x and Stylus.X < x + w ..." test that holds exactly on the pixels
// from `depart` to `courant`, both taken to the screen's edge. The comparisons being strict,
// the box starts one pixel before them: column 0 and row 0 can never be inside.
[[nodiscard]] ValeursCadre boiteTracee(const QPoint &depart, const QPoint &courant);
