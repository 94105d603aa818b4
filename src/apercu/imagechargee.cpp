#include "apercu/imagechargee.h"

const QImage &ImageChargee::depuis(const QString &chemin)
{
    if (chemin != cheminLu) {
        cheminLu = chemin;
        image = chemin.isEmpty() ? QImage() : QImage(chemin);
    }
    return image;
}
