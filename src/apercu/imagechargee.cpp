#include "apercu/imagechargee.h"

#include "dessin/dessin.h"

#include <QPixmap>

#include <algorithm>

const QImage &ImageChargee::depuis(const QPixmap &vignette)
{
    if (vignette.cacheKey() != cle) {
        cle = vignette.cacheKey();
        tailleEntiere = vignette.size();
        // Placed at x, y >= 0, no more than a screen's size of it can show.
        debut = vignette.isNull() ? QImage()
                                  : vignette
                                        .copy(0, 0, std::min(vignette.width(), largeurEcran),
                                            std::min(vignette.height(), hauteurEcran))
                                        .toImage();
    }
    return debut;
}
