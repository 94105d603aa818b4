#include "dessin/lectureimage.h"

#include <QImage>
#include <QImageReader>
#include <QString>

QSize tailleHorsLimite(const QString &chemin)
{
    QImageReader lecteur(chemin);
    const QSize taille = lecteur.size();
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (!taille.isValid() || limite <= 0)
        return {};
    // The same count as Qt's: rows padded to 32 bits, at the depth the header announces.
    const QImage::Format format = lecteur.imageFormat();
    const qint64 profondeur
        = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 parLigne = (qint64(taille.width()) * profondeur + 31) / 32 * 4;
    return parLigne * taille.height() > limite ? taille : QSize();
}
