/*
 * Maps console pixels to widget coordinates and paints the selection's frame, then its handles, so
 * handles stay on top. The drawing never reads `marque.ecran`: the caller passes the `zone` that
 * goes with it.
 */
#include "widgets/surimpression.h"

#include <QPainter>
#include <QPen>

QPointF centrePixel(const QPoint &pixel, const QRect &zone, qreal pas)
{
    // The half step aims at the pixel's middle: with `zone.left()` 10 and `pas` 2, pixel 3 spans
    // 16 to 18 and gives 17.
    return QPointF(zone.left() + (pixel.x() + 0.5) * pas, zone.top() + (pixel.y() + 0.5) * pas);
}

void peindreSurimpression(
    QPainter &peintre, const Surimpression &marque, const QRect &zone, qreal pas)
{
    if (marque.cadre.isEmpty() && marque.poignees.empty())
        return;
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing, false);
    // Widened by half a handle, so that one centred on an edge pixel is not cut.
    peintre.setClipRect(zone.adjusted(-demiPoignee, -demiPoignee, demiPoignee, demiPoignee));
    if (!marque.cadre.isEmpty()) {
        // Just outside the pixels it outlines, white dashes over black: seen on any colour.
        const QRectF autour(zone.left() + marque.cadre.left() * pas - 1,
            zone.top() + marque.cadre.top() * pas - 1, marque.cadre.width() * pas + 1,
            marque.cadre.height() * pas + 1);
        peintre.setBrush(Qt::NoBrush);
        peintre.setPen(QPen(Qt::black, 1));
        peintre.drawRect(autour);
        QPen tirets(Qt::white, 1, Qt::DashLine);
        peintre.setPen(tirets);
        peintre.drawRect(autour);
    }
    peintre.setPen(QPen(Qt::black, 1));
    peintre.setBrush(Qt::white);
    for (const QPoint &p : marque.poignees) {
        const QPointF c = centrePixel(p, zone, pas);
        peintre.drawRect(
            QRectF(c.x() - demiPoignee, c.y() - demiPoignee, 2 * demiPoignee, 2 * demiPoignee));
    }
    peintre.restore();
}
