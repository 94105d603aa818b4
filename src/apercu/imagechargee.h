#pragma once

#include <QImage>
#include <QSize>

class QPixmap;

// What the console's screens can show of the form's picture: its top left part, no larger
// than a screen, taken again whenever the form shows another pixmap, so that a file chosen
// again after it changed is read anew. Nothing larger is kept beside the form's own copy.
class ImageChargee {
public:
    [[nodiscard]] const QImage &depuis(const QPixmap &vignette);
    // The whole picture's size.
    [[nodiscard]] QSize taille() const { return tailleEntiere; }

private:
    qint64 cle = 0;
    QImage debut;
    QSize tailleEntiere;
};
