#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

// What is drawn over the screens' picture in the widget's own pixels, never into the screens:
// the outline of what the selected entry draws and the handles that resize it.
struct Surimpression {
    // 0 the top screen, 1 the bottom one; any other draws nothing.
    int ecran = -1;
    // Console pixels, both edges included.
    QRect cadre;
    // Console pixels at the handles' centres.
    std::vector<QPoint> poignees;
};

// The half side of a handle, in logical pixels: a press this near its centre takes it.
constexpr int demiPoignee = 4;

// Paints `marque` over a screen drawn in `zone`, `pas` logical pixels a console pixel.
void peindreSurimpression(
    QPainter &peintre, const Surimpression &marque, const QRect &zone, qreal pas);

// The centre of console pixel `pixel`, in the same widget coordinates.
[[nodiscard]] QPointF centrePixel(const QPoint &pixel, const QRect &zone, qreal pas);
